/*
 * Shows one message at a time, as either an error or a warning; a later call replaces the type and
 * text of the earlier one.
 */
#include "sievescriptdebuggerwarning.h"

namespace ZSieveUi
{
SieveScriptDebuggerWarning::SieveScriptDebuggerWarning(QWidget *parent)
    : ZMessageWidget(parent)
{
    setCloseButtonVisible(true);
    hide();
}

SieveScriptDebuggerWarning::~SieveScriptDebuggerWarning() = default;

void SieveScriptDebuggerWarning::setErrorMessage(const QString &text)
{
    setMessageType(Error);
    setText(text);
    animatedShow();
}

void SieveScriptDebuggerWarning::setWarningMessage(const QString &text)
{
    setMessageType(Warning);
    setText(text);
    animatedShow();
}
}
