#pragma once

#include "zsieveui_export.h"

#include <plaintexteditor.h>

namespace ZSieveUi
{
// What the debugging runs printed; its context menu clears it or saves it to a file.
class ZSIEVEUI_EXPORT SieveScriptDebuggerResultEditor : public ScribaEditor::PlainTextEditor
{
    Q_OBJECT
public:
    explicit SieveScriptDebuggerResultEditor(QWidget *parent = nullptr);
    ~SieveScriptDebuggerResultEditor() override;

protected:
    void addExtraMenuEntry(QMenu *menu, QPoint position) override;
};
}
