/*
 * Feeds the base template list with what is specific to Sieve: the built-in scripts, the dialogs
 * that create and edit an entry, and the text a drag carries. The capabilities and the text
 * generator are only stored here and passed to each dialog as it is created. The capabilities also
 * decide which name of the flag extension a dragged script uses.
 */
#include "sievetemplatelistwidget.h"
#include "sievedefaulttemplates.h"
#include "sievetemplateeditdialog.h"

#include <zdialogs.h>

#include <QMimeData>
#include <QPointer>

namespace ZSieveUi
{
SieveTemplateListWidget::SieveTemplateListWidget(const QString &configName, QWidget *parent)
    : MoskCommon::TemplateListWidget(configName, parent)
{
    setZNewStuffConfigFile(QStringLiteral("zsieve_script.znsrc"));
    // From here, not the base: only now does the base reach this class's built-ins.
    loadTemplates();
    mTemplateManager = new MoskCommon::TemplateManager(QStringLiteral("sieve/scripts"), this);
}

SieveTemplateListWidget::~SieveTemplateListWidget() = default;

void SieveTemplateListWidget::setSieveCapabilities(const QStringList &capabilities)
{
    mCapabilities = capabilities;
}

void SieveTemplateListWidget::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    mTextAutoGenerateManager = manager;
}

// Hands over the first item only, as plain text in an object the caller owns. Without imap4flags
// among the capabilities, a script's require "imap4flags"; becomes require "imapflags"; in the
// dragged copy, while the stored template stays as it is. An empty capability list, as before the
// first setter call, has the same effect.
QMimeData *SieveTemplateListWidget::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty()) {
        return nullptr;
    }
    QString script = items.first()->data(TemplateListWidget::Text).toString();
    // Servers without the flag extension's final name know only its draft name.
    if (!mCapabilities.contains(QStringLiteral("imap4flags")) && script.contains(QStringLiteral("imap4flags"))) {
        script.replace(QStringLiteral("imap4flags"), QStringLiteral("imapflags"));
    }
    auto mime = new QMimeData;
    mime->setText(script);
    return mime;
}

QList<MoskCommon::TemplateEntry> SieveTemplateListWidget::builtInTemplates()
{
    return defaultTemplates();
}

bool SieveTemplateListWidget::createTemplate(QString &templateName, QString &templateScript)
{
    // The dialog can be destroyed with its parent while it runs. The QPointer is null then, so
    // nothing is read from it and the delete does nothing.
    QPointer<SieveTemplateEditDialog> dialog = new SieveTemplateEditDialog(this);
    dialog->setSieveCapabilities(mCapabilities);
    dialog->setTextAutoGenerateManager(mTextAutoGenerateManager);
    bool result = false;
    if (ZDialogRunner::exec(dialog) == QDialog::Accepted && dialog) {
        templateName = dialog->templateName();
        templateScript = dialog->script();
        result = true;
    }
    delete dialog;
    return result;
}

// The strings are both input and output: they fill the dialog and are overwritten only when an
// editable template was accepted.
bool SieveTemplateListWidget::editTemplate(QString &templateName, QString &templateScript, bool defaultTemplate)
{
    QPointer<SieveTemplateEditDialog> dialog = new SieveTemplateEditDialog(this, defaultTemplate);
    dialog->setTemplateName(templateName);
    dialog->setScript(templateScript);
    dialog->setTextAutoGenerateManager(mTextAutoGenerateManager);
    dialog->setSieveCapabilities(mCapabilities);
    bool result = false;
    if (ZDialogRunner::exec(dialog) == QDialog::Accepted && dialog) {
        if (!defaultTemplate) {
            templateName = dialog->templateName();
            templateScript = dialog->script();
        }
        result = true;
    }
    delete dialog;
    return result;
}
}
