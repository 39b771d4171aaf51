#pragma once

#include "sievetextedit.h"
#include "zsieveui_export.h"

namespace ZSieveUi
{
// The debugger's copy of the script; its context menu can insert a debug_log command.
class ZSIEVEUI_EXPORT SieveScriptDebuggerTextEdit : public SieveTextEdit
{
    Q_OBJECT
public:
    explicit SieveScriptDebuggerTextEdit(QWidget *parent = nullptr);
    ~SieveScriptDebuggerTextEdit() override;

    // Inserts a debug_log line at the cursor (replacing a selection) and the require line the
    // command needs at the top when the script has none; the cursor itself stays.
    void insertDebugLog();

protected:
    void addExtraMenuEntry(QMenu *menu, QPoint position) override;
};
}
