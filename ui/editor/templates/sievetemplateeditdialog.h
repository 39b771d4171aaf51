/*
 * Declares the dialog in which one template is edited or viewed; its accessors pass straight
 * through to the name line and the script editor, so the widgets are the only place the values
 * live.
 */
#pragma once

#include "zsieveui_export.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ScribaAutoGenerate
{
class TextAutoGenerateManager;
}

namespace ZSieveUi
{
class SieveTextEditWidget;

// Shows one template for editing, or read-only for a built-in one.
class ZSIEVEUI_TESTS_EXPORT SieveTemplateEditDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SieveTemplateEditDialog(QWidget *parent = nullptr, bool defaultTemplate = false);
    ~SieveTemplateEditDialog() override;

    void setTemplateName(const QString &name);
    QString templateName() const;
    void setScript(const QString &text);
    QString script() const;
    void setSieveCapabilities(const QStringList &capabilities);
    void setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager);

private:
    void slotTemplateChanged();

    SieveTextEditWidget *mTextEditWidget = nullptr;
    QLineEdit *mTemplateNameEdit = nullptr;
    // Null for a built-in template, whose dialog has no OK button.
    QPushButton *mOkButton = nullptr;
};
}
