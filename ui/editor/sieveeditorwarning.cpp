/*
 * Builds two message bars about scripts that could not be parsed completely, and the dialog that
 * shows the details. The first bar has one fixed text; the other keeps the script and its errors
 * from setErrors() until its link is clicked, then hands both to a fresh dialog. Choosing the
 * other mode there emits a signal and hides the bar, and whoever is connected does the switching.
 */
#include "sieveeditorwarning.h"

#include <savetextas.h>
#include <zlocalizedstring.h>
#include <zmodaldialog.h>
#include <zwindowstatesaver.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ZSieveUi
{
SieveEditorWarning::SieveEditorWarning(QWidget *parent)
    : ZMessageWidget(parent)
{
    setVisible(false);
    setCloseButtonVisible(true);
    setMessageType(Error);
    setText(i18n("We cannot parse script. We cannot switch to graphical mode"));
    setWordWrap(true);
}

SieveEditorWarning::~SieveEditorWarning() = default;

// The side decides both labels and the signal: on the text side the actions read Switch to
// Graphical Mode and Stay in Text Mode, and the first emits switchToGraphicalMode().
SieveEditorParsingMissingFeatureWarning::SieveEditorParsingMissingFeatureWarning(SieveEditorWidget::EditorMode side, QWidget *parent)
    : ZMessageWidget(parent)
{
    setVisible(false);
    setCloseButtonVisible(false);
    setMessageType(Error);
    setText(i18n("Some errors were found during parsing. <a href=\"sieveerrordetails\">(Details…)</a>"));
    connect(this, &ZMessageWidget::linkActivated, this, &SieveEditorParsingMissingFeatureWarning::slotShowDetails);

    const bool textSide = side == TextMode;
    auto *switchMode = new QAction(textSide ? i18nc("@action", "Switch to Graphical Mode") : i18nc("@action", "Switch to Text Mode"), this);
    // textSide is captured by value because the lambda runs after the constructor's local is gone.
    connect(switchMode, &QAction::triggered, this, [this, textSide]() {
        if (textSide) {
            Q_EMIT switchToGraphicalMode();
        } else {
            Q_EMIT switchToTextMode();
        }
        setVisible(false);
    });
    addAction(switchMode);
    auto *stay = new QAction(textSide ? i18nc("@action", "Stay in Text Mode") : i18nc("@action", "Stay in Graphical Mode"), this);
    connect(stay, &QAction::triggered, this, [this]() {
        setVisible(false);
    });
    addAction(stay);
    setWordWrap(true);
}

SieveEditorParsingMissingFeatureWarning::~SieveEditorParsingMissingFeatureWarning() = default;

void SieveEditorParsingMissingFeatureWarning::setErrors(const QString &initialScript, const QString &errors)
{
    mScript = initialScript;
    mErrors = errors;
}

void SieveEditorParsingMissingFeatureWarning::slotShowDetails(const QString &link)
{
    // Must match the link target written into the text by the constructor; other links do nothing.
    if (link != QLatin1String("sieveerrordetails")) {
        return;
    }
    // exec() runs an event loop in which this bar, and the dialog as its child, can be destroyed.
    // The QPointer is null then, and deleting null does nothing.
    QPointer<SieveScriptParsingErrorDialog> dialog = new SieveScriptParsingErrorDialog(this);
    dialog->setError(mScript, mErrors);
    ZModalDialog::exec(dialog);
    delete dialog;
}

SieveScriptParsingErrorDialog::SieveScriptParsingErrorDialog(QWidget *parent)
    : QDialog(parent)
    , mTextEdit(new QTextEdit(this))
{
    mTextEdit->setObjectName(QStringLiteral("texteditor"));
    mTextEdit->setReadOnly(true);
    setWindowTitle(i18nc("@title:window", "Sieve Parsing Error"));
    auto *layout = new QVBoxLayout(this);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *saveAs = new QPushButton(i18n("Save As…"), this);
    saveAs->setObjectName(QStringLiteral("saveas"));
    // A button with ActionRole emits neither accepted nor rejected, so saving leaves the dialog
    // open; Close has the reject role and ends it.
    buttonBox->addButton(saveAs, QDialogButtonBox::ActionRole);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SieveScriptParsingErrorDialog::reject);
    connect(saveAs, &QPushButton::clicked, this, &SieveScriptParsingErrorDialog::slotSaveAs);
    new ZWindowStateSaver(this, QStringLiteral("SieveScriptParsingErrorDialog"), QSize(800, 600));
    layout->addWidget(mTextEdit);
    layout->addWidget(buttonBox);
}

SieveScriptParsingErrorDialog::~SieveScriptParsingErrorDialog() = default;

void SieveScriptParsingErrorDialog::setError(const QString &script, const QString &errors)
{
    // Both texts are plain: an address such as <a@b.org> must show, not vanish as a tag.
    const auto asHtml = [](const QString &text) {
        // Escaping comes first: done afterwards, it would turn the inserted line breaks into
        // visible tags.
        return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    };
    const QString html = QLatin1String("<b>") + i18n("Sieve script:") + QLatin1String("</b><br>") + asHtml(script) + QLatin1String("<br><br>")
        + QLatin1String("<b>") + i18n("Errors reported:") + QLatin1String("</b><br>") + asHtml(errors) + QLatin1String("<br>");
    mTextEdit->setHtml(html);
}

void SieveScriptParsingErrorDialog::slotSaveAs()
{
    // Saves the rendered text, so the file holds the headings, script and errors without tags or
    // escapes.
    MoskCommon::Util::saveTextAs(mTextEdit->toPlainText(), i18n("All Files (*)"), this, QUrl(), i18nc("@title:window", "Save Log To File"));
}
}
