#pragma once

#include "zf6_export.h"
#include "zguiitem.h"

#include <QFlags>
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
    PrimaryAction = 6,
    SecondaryAction = 7,
};

enum Option {
    NoOptions = 0,
    Notify = 1, // the box announces itself to the desktop's notification service
    Dangerous = 2, // the safe (secondary or cancel) button is the default
};
Q_DECLARE_FLAGS(Options, Option)

// Returns Continue or Cancel.
ZF6_EXPORT ButtonCode warningContinueCancel(QWidget *parent,
                                            const QString &text,
                                            const QString &title = {},
                                            const ZGuiItem &buttonContinue = ZStandardGuiItem::cont(),
                                            const ZGuiItem &buttonCancel = ZStandardGuiItem::cancel(),
                                            const QString &dontAskAgainName = {},
                                            Options options = Notify);
// Two named actions. Return PrimaryAction or SecondaryAction; closing the box is the
// secondary action. A don't-ask-again name remembers either answer.
ZF6_EXPORT ButtonCode questionTwoActions(QWidget *parent,
                                         const QString &text,
                                         const QString &title,
                                         const ZGuiItem &primaryAction,
                                         const ZGuiItem &secondaryAction,
                                         const QString &dontAskAgainName = {},
                                         Options options = Notify);
ZF6_EXPORT ButtonCode warningTwoActions(QWidget *parent,
                                        const QString &text,
                                        const QString &title,
                                        const ZGuiItem &primaryAction,
                                        const ZGuiItem &secondaryAction,
                                        const QString &dontAskAgainName = {},
                                        Options options = Options(Notify) | Dangerous);
ZF6_EXPORT void error(QWidget *parent, const QString &text, const QString &title = {}, Options options = Notify);
ZF6_EXPORT void information(QWidget *parent, const QString &text, const QString &title = {}, const QString &dontShowAgainName = {}, Options options = Notify);

// False when the user chose not to be asked again under this name.
ZF6_EXPORT bool shouldBeShownContinue(const QString &dontAskAgainName);
ZF6_EXPORT void saveDontShowAgainContinue(const QString &dontAskAgainName);
// Every question is asked again.
ZF6_EXPORT void enableAllMessages();
}

Q_DECLARE_OPERATORS_FOR_FLAGS(ZMessageBox::Options)
