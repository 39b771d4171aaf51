#pragma once

#include "zf6_export.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>

// Every modal dialog of the platform layer asks here before it shows itself. Hosts install
// nothing and get the real dialogs; a test installs an answerer and so answers message boxes,
// password dialogs, TLS questions and input dialogs without blocking. An answerer that
// returns no answer keeps the question open in a real nested event loop, as a dialog's exec()
// would, until answer() is called.
class ZF6_EXPORT ZModalAnswerer
{
public:
    enum class Kind {
        MessageBox, // answer: the button code (int); no answer means cancel
        PasswordDialog, // answer: QVariantMap with "username", "password", "keep"; none means cancel
        SslErrorQuestion, // answer: the choice (int) the question documents; none means refuse
        InputDialog, // answer: the text (QString); none means cancel
        FileDialog, // answer: the chosen path (QString); none means cancel
        Dialog, // any other modal dialog: the dialog's result code (int)
    };

    struct Question {
        Kind kind = Kind::Dialog;
        QString title;
        QString text;
        QVariantMap details; // what the dialog offers: buttons, names, defaults
    };

    using Answerer = std::function<std::optional<QVariant>(const Question &question)>;

    static void install(Answerer answerer);
    static void uninstall();
    static bool isInstalled();

    // For the dialogs. Without an answerer: std::nullopt, and the dialog runs for real.
    // With one: its answer, or, when it gives none, whatever answer() delivers while the
    // nested event loop runs; an invalid QVariant when nothing came within maximumWait().
    static std::optional<QVariant> ask(const Question &question);

    // Ends the innermost waiting question with value. False when no question waits.
    static bool answer(const QVariant &value);
    static int waitingCount();

    // Bounds the nested event loop so that a forgotten answer cannot hang a test.
    static void setMaximumWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds maximumWait();
};
