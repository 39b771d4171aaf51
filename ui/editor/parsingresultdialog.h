#pragma once

#include "zsieveui_export.h"

#include <QDialog>

namespace ScribaEditor
{
class PlainTextEditorWidget;
}

namespace ZSieveUi
{
// Shows the XML form of a parsed script, highlighted and read-only, and saves it to a file.
class ZSIEVEUI_EXPORT ParsingResultDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ParsingResultDialog(QWidget *parent = nullptr);
    ~ParsingResultDialog() override;

    void setParsingResult(const QString &result);

private:
    void slotSaveAs();

    ScribaEditor::PlainTextEditorWidget *const mEditor;
};
}
