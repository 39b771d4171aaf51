#pragma once

#include "zsieveui_export.h"

#include <zmessagewidget.h>

namespace ZSieveUi
{
// Tells the user why a debugging run did not start; hidden until a message comes.
class ZSIEVEUI_EXPORT SieveScriptDebuggerWarning : public ZMessageWidget
{
    Q_OBJECT
public:
    explicit SieveScriptDebuggerWarning(QWidget *parent = nullptr);
    ~SieveScriptDebuggerWarning() override;

    void setErrorMessage(const QString &text);
    void setWarningMessage(const QString &text);
};
}
