#pragma once

#include "zsieveui_export.h"

#include <templatelistwidget.h>

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}

namespace ZSieveUi
{
// The template list of the script editor: the built-in Sieve templates, the user's own and the
// installed ones; a dragged template adapts to the server's flag extension.
class ZSIEVEUI_TESTS_EXPORT SieveTemplateListWidget : public MoskCommon::TemplateListWidget
{
    Q_OBJECT
public:
    explicit SieveTemplateListWidget(const QString &configName, QWidget *parent = nullptr);
    ~SieveTemplateListWidget() override;

    void setSieveCapabilities(const QStringList &capabilities);
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    QList<MoskCommon::TemplateEntry> builtInTemplates() override;
    bool createTemplate(QString &templateName, QString &templateScript) override;
    bool editTemplate(QString &templateName, QString &templateScript, bool defaultTemplate) override;

private:
    QStringList mCapabilities;
    MoskCommon::TemplateManager *mTemplateManager = nullptr;
    ScribaAutoGenerate::TextAutoGenerateManager *mTextAutoGenerateManager = nullptr;
};
}
