/*
 * Gives an editor page local file handling and a place for its account settings. Saving and
 * importing work through two virtual methods, one that reads the page's script and one that
 * replaces it, so a page has to override just these. An import confirms, asks for a file, loads it
 * and hands the text over, in that order; a cancelled step or a file that cannot be opened leaves
 * the page as it was.
 */
#include "sieveeditorabstractwidget.h"

#include "savetextas.h"
#include "zdialogs.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTextStream>

namespace ZSieveUi
{
class SieveEditorAbstractWidgetPrivate
{
public:
    ZSieveCore::SieveImapAccountSettings mSettings;
};

SieveEditorAbstractWidget::SieveEditorAbstractWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<SieveEditorAbstractWidgetPrivate>())
{
}

SieveEditorAbstractWidget::~SieveEditorAbstractWidget() = default;

// With this default an import never asks for confirmation, as the page counts as empty.
QString SieveEditorAbstractWidget::currentScript() const
{
    return {};
}

void SieveEditorAbstractWidget::setImportScript(const QString &script)
{
    Q_UNUSED(script)
}

ZSieveCore::SieveImapAccountSettings SieveEditorAbstractWidget::sieveImapAccountSettings() const
{
    return d->mSettings;
}

void SieveEditorAbstractWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &settings)
{
    d->mSettings = settings;
}

void SieveEditorAbstractWidget::saveScriptAs(const QString &scriptName)
{
    const QString filter = i18n("Sieve Files (*.siv);;All Files (*)");
    MoskCommon::Util::saveTextAs(currentScript(), filter, this, QUrl::fromLocalFile(scriptName), i18nc("@title:window", "Save Script"));
}

void SieveEditorAbstractWidget::slotImport()
{
    if (!currentScript().isEmpty()) {
        // Cancel is the default: the text on the page is what would be lost.
        const int answer = ZMessageBox::warningTwoActions(this,
                                                           i18n("You will overwrite script. Do you want to continue?"),
                                                           i18nc("@title:window", "Import Script"),
                                                           ZStandardGuiItem::cont(),
                                                           ZStandardGuiItem::cancel(),
                                                           QString(),
                                                           ZMessageBox::Options(ZMessageBox::Notify) | ZMessageBox::Dangerous);
        if (answer != ZMessageBox::PrimaryAction) {
            return;
        }
    }
    QPointer<QFileDialog> dialog = new QFileDialog(this, i18nc("@title:window", "Import Script Sieve"), QString(), i18n("*.siv;;sieve files (*.siv);;all files (*)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The list is a value of its own and outlives the dialog deleted next.
    const QStringList files = ZFileDialog::exec(dialog);
    delete dialog;
    if (files.isEmpty()) {
        return;
    }
    const QString fileName = files.constFirst();
    QString errorText;
    if (!loadScriptFile(fileName, errorText)) {
        ZMessageBox::error(this,
                           i18n("Could not load the file %1:\n\"%2\" is the detailed error description.", fileName, errorText),
                           i18nc("@title:window", "Sieve Editor Error"));
    }
}

// Sets errorText only on failure. The lines "", "", "a", "", "b" give "a", a blank line and "b":
// the first two are dropped while script is still empty, the later one is kept. An empty file
// still reaches setImportScript(), with an empty text.
bool SieveEditorAbstractWidget::loadScriptFile(const QString &fileName, QString &errorText)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The file's own reason: errno may have been changed by anything since the open.
        errorText = file.errorString();
        return false;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    QString script;
    // readLine() returns a null string at the end but an empty, non-null one for a blank line. A
    // test with isEmpty() would stop at the first blank line.
    for (QString line = stream.readLine(); !line.isNull(); line = stream.readLine()) {
        // Leading empty lines are dropped; the last line gets no line end.
        if (script.isEmpty()) {
            script = line;
        } else {
            script += QLatin1Char('\n') + line;
        }
    }
    setImportScript(script);
    return true;
}
}
