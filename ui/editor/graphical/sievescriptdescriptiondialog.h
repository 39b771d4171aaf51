#pragma once

#include "zsieveui_export.h"

#include <QDialog>

namespace ScribaEditor
{
class PlainTextEditorWidget;
}

namespace ZSieveUi
{
// The modal editor of a rule's description and of a row's comment.
class ZSIEVEUI_TESTS_EXPORT SieveScriptDescriptionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SieveScriptDescriptionDialog(QWidget *parent = nullptr);
    ~SieveScriptDescriptionDialog() override;

    QString description() const;
    void setDescription(const QString &description);

private:
    ScribaEditor::PlainTextEditorWidget *const mEdit;
};
}
