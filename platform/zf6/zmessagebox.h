#pragma once

#include "zf6_export.h"
#include "zguiitem.h"

#include <QString>

class QWidget;

// Message boxes. Each asks ZModalAnswerer first and shows a real box only when no answerer
// is installed. A don't-ask-again name makes a question remember the user's "continue" in
// the user's configuration and not come back.
namespace ZMessageBox
{
enum ButtonCode {
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
    Continue = 5,
};

enum Option {
    NoOptions = 0,
    Notify = 1, // the box announces itself to the desktop's notification service
};

// Returns Continue or Cancel.
ZF6_EXPORT ButtonCode warningContinueCancel(QWidget *parent,
                                            const QString &text,
                                            const QString &title = {},
                                            const ZGuiItem &buttonContinue = ZStandardGuiItem::cont(),
                                            const ZGuiItem &buttonCancel = ZStandardGuiItem::cancel(),
                                            const QString &dontAskAgainName = {},
                                            Option options = Notify);
ZF6_EXPORT void error(QWidget *parent, const QString &text, const QString &title = {}, Option options = Notify);
ZF6_EXPORT void information(QWidget *parent, const QString &text, const QString &title = {}, const QString &dontShowAgainName = {}, Option options = Notify);

// False when the user chose not to be asked again under this name.
ZF6_EXPORT bool shouldBeShownContinue(const QString &dontAskAgainName);
ZF6_EXPORT void saveDontShowAgainContinue(const QString &dontAskAgainName);
// Every question is asked again.
ZF6_EXPORT void enableAllMessages();
}
