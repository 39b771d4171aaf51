#pragma once

#include "zsieveui_export.h"

#include <QDialog>

#include <memory>

namespace ZSieveUi
{
class SieveScriptDebuggerWidget;
class SieveScriptDebuggerDialogPrivate;

// Runs a copy of the script through sieve-test on a mail file and hands the changed copy
// back, once it holds no debug commands any more.
class ZSIEVEUI_EXPORT SieveScriptDebuggerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SieveScriptDebuggerDialog(QWidget *parent = nullptr);
    ~SieveScriptDebuggerDialog() override;

    void setScript(const QString &script);
    QString script() const;
    SieveScriptDebuggerWidget *debuggerWidget() const;

private:
    void slotAccepted();
    void updateButtons();

    std::unique_ptr<SieveScriptDebuggerDialogPrivate> const d;
};
}
