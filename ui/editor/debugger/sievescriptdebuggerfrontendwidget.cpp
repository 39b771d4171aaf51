/*
 * Lets the user edit a script copy and run sieve-test on it against a mail file, appending what it
 * prints to a result view. The debugScriptButtonClicked signal starts slotDebugScript(), which
 * checks the input, writes the script to a temporary file and starts the process; the read slots
 * pass on its output and slotDebugFinished() clears up. The shared state is mProcess: while it is
 * set, no second run starts and the Debug button stays off. Changes to the script or mail path
 * recompute that button's state in slotEmailChanged().
 */
#include "sievescriptdebuggerfrontendwidget.h"
#include "sievescriptdebuggerresulteditor.h"
#include "sievescriptdebuggertextedit.h"
#include "sievescriptdebuggerwarning.h"
#include "sievetexteditwidget.h"

#include <plaintexteditorwidget.h>
#include <texttospeechcontainerwidget.h>
#include <zlineediteventhandler.h>
#include <zlocalizedstring.h>
#include <zurlrequester.h>

#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QVBoxLayout>

namespace ZSieveUi
{
class SieveScriptDebuggerFrontEndWidgetPrivate
{
public:
    SieveTextEditWidget *mSieveTextEditWidget = nullptr;
    SieveScriptDebuggerWarning *mWarning = nullptr;
    ScribaEditor::PlainTextEditorWidget *mResult = nullptr;
    ZUrlRequester *mEmailPath = nullptr;
    // Set from the moment a run is prepared until slotDebugFinished() or the destructor clears it;
    // isRunning() reports just this.
    QProcess *mProcess = nullptr;
    // sieve-test writes a compiled copy beside the script, so each run gets a directory of its
    // own that goes away with the run.
    std::unique_ptr<QTemporaryDir> mRunDirectory;
    QLineEdit *mExtension = nullptr;
    QSplitter *mSplitter = nullptr;
    QString mProgram;

    void appendResult(const QString &text)
    {
        mResult->editor()->appendPlainText(text);
    }

    // Empty reads are dropped because appendPlainText() would add a blank paragraph for them;
    // slotDebugFinished() reads both channels even if nothing is left.
    void appendOutput(const QByteArray &output)
    {
        if (!output.isEmpty()) {
            appendResult(QString::fromLocal8Bit(output));
        }
    }
};

SieveScriptDebuggerFrontEndWidget::SieveScriptDebuggerFrontEndWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<SieveScriptDebuggerFrontEndWidgetPrivate>())
{
    auto mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins({});

    auto formLayout = new QFormLayout;
    mainLayout->addLayout(formLayout);
    auto emailLab = new QLabel(i18nc("@label:textbox", "Email path:"), this);
    emailLab->setObjectName(QStringLiteral("emaillab"));
    d->mEmailPath = new ZUrlRequester(this);
    d->mEmailPath->setObjectName(QStringLiteral("emailpath"));
    ZLineEditEventHandler::catchReturnKey(d->mEmailPath->lineEdit());
    d->mEmailPath->lineEdit()->setClearButtonEnabled(true);
    formLayout->addRow(emailLab, d->mEmailPath);

    auto extensionLab = new QLabel(i18nc("@label:textbox", "Extension:"), this);
    extensionLab->setObjectName(QStringLiteral("extensionlab"));
    d->mExtension = new QLineEdit(this);
    d->mExtension->setObjectName(QStringLiteral("extension"));
    d->mExtension->setClearButtonEnabled(true);
    ZLineEditEventHandler::catchReturnKey(d->mExtension);
    d->mExtension->setPlaceholderText(i18n("Activate extension with \"+<name of extension>\", deactivate it with \"-<name of extension>\""));
    formLayout->addRow(extensionLab, d->mExtension);

    d->mSplitter = new QSplitter(Qt::Vertical, this);
    d->mSplitter->setObjectName(QStringLiteral("splitter"));
    d->mSplitter->setChildrenCollapsible(false);
    mainLayout->addWidget(d->mSplitter);

    auto sieveEditorWidget = new QWidget(this);
    auto editorLayout = new QVBoxLayout(sieveEditorWidget);
    editorLayout->setContentsMargins({});
    auto textToSpeech = new ScribaSpeech::TextToSpeechContainerWidget(this);
    textToSpeech->setObjectName(QStringLiteral("texttospeechwidget"));
    editorLayout->addWidget(textToSpeech);
    d->mSieveTextEditWidget = new SieveTextEditWidget(new SieveScriptDebuggerTextEdit, this);
    d->mSieveTextEditWidget->setObjectName(QStringLiteral("sievetexteditwidget"));
    editorLayout->addWidget(d->mSieveTextEditWidget);
    connect(d->mSieveTextEditWidget->textEdit(), &SieveTextEdit::say, textToSpeech, &ScribaSpeech::TextToSpeechContainerWidget::say);
    // The editor is added first and the result second, so size lists are in that order: {100, 400}
    // means 100 for the editor.
    d->mSplitter->addWidget(sieveEditorWidget);

    d->mResult = new ScribaEditor::PlainTextEditorWidget(new SieveScriptDebuggerResultEditor, this);
    d->mResult->setObjectName(QStringLiteral("sievetextresult"));
    d->mResult->editor()->setPlaceholderText(i18n("Display check script result…"));
    d->mResult->setReadOnly(true);
    d->mSplitter->addWidget(d->mResult);

    d->mWarning = new SieveScriptDebuggerWarning(this);
    d->mWarning->setObjectName(QStringLiteral("sievescriptdebuggerwarning"));
    mainLayout->addWidget(d->mWarning);

    connect(d->mSieveTextEditWidget->textEdit(), &SieveTextEdit::textChanged, this, &SieveScriptDebuggerFrontEndWidget::slotScriptTextChanged);
    connect(d->mEmailPath, &ZUrlRequester::textChanged, this, &SieveScriptDebuggerFrontEndWidget::slotEmailChanged);
    // The enclosing widget forwards the dialog's click to this object's own signal, and this
    // connection turns it into a run.
    connect(this, &SieveScriptDebuggerFrontEndWidget::debugScriptButtonClicked, this, &SieveScriptDebuggerFrontEndWidget::slotDebugScript);
}

SieveScriptDebuggerFrontEndWidget::~SieveScriptDebuggerFrontEndWidget()
{
    // The text edit outlives d, since QWidget deletes children after the members are gone; a late
    // textChanged would make the slot use a destroyed d.
    disconnect(d->mSieveTextEditWidget->textEdit(), &SieveTextEdit::textChanged, this, &SieveScriptDebuggerFrontEndWidget::slotScriptTextChanged);
    if (d->mProcess) {
        // The process goes before its directory, and its end no longer reaches this widget.
        d->mProcess->disconnect(this);
        // Destroying a QProcess that still runs kills the program and waits for it to end; the
        // script file, its child, goes with it.
        delete d->mProcess;
        d->mProcess = nullptr;
    }
}

void SieveScriptDebuggerFrontEndWidget::setSieveTestProgram(const QString &program)
{
    d->mProgram = program;
}

bool SieveScriptDebuggerFrontEndWidget::isRunning() const
{
    return d->mProcess != nullptr;
}

void SieveScriptDebuggerFrontEndWidget::setScript(const QString &script)
{
    SieveTextEdit *edit = d->mSieveTextEditWidget->textEdit();
    edit->setPlainText(script);
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
}

QString SieveScriptDebuggerFrontEndWidget::script() const
{
    return d->mSieveTextEditWidget->textEdit()->toPlainText();
}

// The search is plain text, so leftovers count wherever they stand: with debug_log removed but the
// require line for vnd.dovecot.debug kept, the result is still false. Success hides a message
// shown by an earlier attempt.
bool SieveScriptDebuggerFrontEndWidget::canAccept() const
{
    const QString text = script();
    if (text.contains(QLatin1String("debug_log")) || text.contains(QLatin1String("vnd.dovecot.debug"))) {
        d->mWarning->setErrorMessage(i18n("Script still contains debug method. Remove it please."));
        return false;
    }
    d->mWarning->hide();
    return true;
}

QList<int> SieveScriptDebuggerFrontEndWidget::splitterSizes() const
{
    return d->mSplitter->sizes();
}

void SieveScriptDebuggerFrontEndWidget::setSplitterSizes(const QList<int> &sizes)
{
    d->mSplitter->setSizes(sizes);
}

void SieveScriptDebuggerFrontEndWidget::slotScriptTextChanged()
{
    slotEmailChanged(QString());
    Q_EMIT scriptTextChanged();
}

// The button is enabled when no run is active, the document has content and the mail path is more
// than blanks: a path of two spaces trims to nothing and keeps it off. A script of blanks alone
// passes here, but slotDebugScript() turns it down.
void SieveScriptDebuggerFrontEndWidget::slotEmailChanged(const QString &text)
{
    Q_UNUSED(text)
    // One run at a time: the button comes back when the running one ends.
    if (d->mProcess) {
        Q_EMIT debugButtonEnabled(false);
        return;
    }
    if (d->mSieveTextEditWidget->textEdit()->document()->isEmpty()) {
        Q_EMIT debugButtonEnabled(false);
        return;
    }
    Q_EMIT debugButtonEnabled(!d->mEmailPath->text().trimmed().isEmpty());
}

// Each check that shows a message returns before mProcess is set and before the button is
// disabled, so after a refusal the user can correct the input and try again.
void SieveScriptDebuggerFrontEndWidget::slotDebugScript()
{
    if (d->mProcess) {
        return;
    }
    const QString text = script();
    if (text.trimmed().isEmpty()) {
        d->mWarning->setErrorMessage(i18n("Script text is empty."));
        return;
    }
    const QUrl mail = d->mEmailPath->url();
    if (!mail.isLocalFile()) {
        d->mWarning->setWarningMessage(i18n("Email file must be installed locally."));
        return;
    }
    if (d->mProgram.isEmpty()) {
        d->mWarning->setErrorMessage(i18n("\"sieve-test\" was not found on system. Please install it. (See in Dovecot package)"));
        return;
    }
    auto directory = std::make_unique<QTemporaryDir>();
    // The directory is declared first so that on an early return the file is destroyed before it.
    // If the directory is invalid, the file object gets an empty template and the test below
    // returns without opening it.
    auto scriptFile = std::make_unique<QTemporaryFile>(directory->isValid() ? directory->filePath(QStringLiteral("script-XXXXXX")) : QString());
    if (!directory->isValid() || !scriptFile->open()) {
        d->mWarning->setErrorMessage(i18n("Failed to open temporary file."));
        return;
    }
    Q_EMIT debugButtonEnabled(false);
    {
        QTextStream stream(scriptFile.get());
        stream.setEncoding(QStringConverter::Utf8);
        stream << text;
        stream.flush();
    }
    scriptFile->flush();
    const QString scriptPath = scriptFile->fileName();
    // Closing keeps the file on disk; QTemporaryFile removes it when the object is destroyed, and
    // the process becomes its parent below so that it lasts for the run.
    scriptFile->close();

    d->mProcess = new QProcess(this);
    scriptFile.release()->setParent(d->mProcess);
    d->mRunDirectory = std::move(directory);
    QStringList arguments;
    const QString extensions = d->mExtension->text().trimmed();
    if (!extensions.isEmpty()) {
        // The field is passed as one argument: "+a -b" gives the two entries -x and "+a -b", with
        // no shell to split it at the blank.
        arguments << QStringLiteral("-x") << extensions;
    }
    // Absolute, so that a file name starting with a dash is not read as an option.
    arguments << scriptPath << QFileInfo(mail.toLocalFile()).absoluteFilePath();

    connect(d->mProcess, &QProcess::readyReadStandardOutput, this, &SieveScriptDebuggerFrontEndWidget::slotReadStandardOutput);
    connect(d->mProcess, &QProcess::readyReadStandardError, this, &SieveScriptDebuggerFrontEndWidget::slotReadErrorOutput);
    connect(d->mProcess, &QProcess::finished, this, &SieveScriptDebuggerFrontEndWidget::slotDebugFinished);
    // A program that cannot start never finishes: say why and end the run here.
    connect(d->mProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors are left alone here; a crash, for one, is followed by finished(), which
        // ends the run.
        if (error == QProcess::FailedToStart && d->mProcess) {
            // errorString() must be read before slotDebugFinished() sets mProcess to null.
            d->mWarning->setErrorMessage(i18n("sieve-test could not be started: %1", d->mProcess->errorString()));
            slotDebugFinished();
        }
    });
    d->appendResult(QStringLiteral("--------------------------------------"));
    d->appendResult(QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat));
    d->appendResult(QStringLiteral("\n"));
    // Comes last because a failed start can lead to slotDebugFinished(), after which mProcess is
    // null.
    d->mProcess->start(d->mProgram, arguments, QIODevice::ReadWrite);
}

void SieveScriptDebuggerFrontEndWidget::slotReadStandardOutput()
{
    if (d->mProcess) {
        d->appendOutput(d->mProcess->readAllStandardOutput());
    }
}

void SieveScriptDebuggerFrontEndWidget::slotReadErrorOutput()
{
    if (d->mProcess) {
        d->appendOutput(d->mProcess->readAllStandardError());
    }
}

// Reached from finished() or from a failed start; a second call finds mProcess null and does
// nothing. The exit status is not looked at, so a failing script shows only through its output.
void SieveScriptDebuggerFrontEndWidget::slotDebugFinished()
{
    if (!d->mProcess) {
        return;
    }
    // What is still buffered has to be read while mProcess is set, since both readers do nothing
    // without it.
    slotReadStandardOutput();
    slotReadErrorOutput();
    // Deleted later: this runs inside the process's own signal.
    d->mProcess->disconnect(this);
    d->mProcess->deleteLater();
    d->mProcess = nullptr;
    d->mRunDirectory.reset();
    Q_EMIT debugButtonEnabled(true);
}
}
