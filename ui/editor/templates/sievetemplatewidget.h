/*
 * Declares a titled pane around the template list that forwards settings to the list and passes on
 * the text of a template to insert.
 */
#pragma once

#include "zsieveui_export.h"

#include <QWidget>

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}

namespace ZSieveUi
{
class SieveTemplateListWidget;

// The template pane beside the script editor: a title above the template list.
class ZSIEVEUI_TESTS_EXPORT SieveTemplateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SieveTemplateWidget(const QString &title, QWidget *parent = nullptr);
    ~SieveTemplateWidget() override;

    void setSieveCapabilities(const QStringList &capabilities);
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);

Q_SIGNALS:
    void insertTemplate(const QString &);

private:
    // Created with the pane as its parent, so it is there for the pane's whole life.
    SieveTemplateListWidget *const mListTemplate;
};
}
