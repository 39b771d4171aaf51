#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ZSieveTest
{
// Pigeonhole's command-line tools as an independent judge of scripts: sievec compiles a
// script, sieve-test runs one on a mail and says what it would do. Each call works in a
// temporary directory of its own; as root, sieve-test runs as the user nobody.
class SieveTools
{
public:
    struct Run {
        bool ok = false;
        // The "Performed actions:" part of sieve-test's report, up to "Implicit keep:".
        QString actions;
        // What follows "Implicit keep:": "(none)" when the mail is not kept.
        QString implicitKeep;
        // The whole report, or why it failed.
        QString output;
    };

    // Empty when both tools can run here, else why not (for QSKIP).
    static QString unavailableReason();

    // True when sievec compiles script; extensions as sievec's -x takes them ("+editheader").
    // Otherwise errors holds its messages.
    static bool compile(const QByteArray &script, const QStringList &extensions = {}, QString *errors = nullptr);

    // Runs script on mail. arguments go to sieve-test before the script (-f sender, -r recipient).
    static Run run(const QByteArray &script, const QByteArray &mail, const QStringList &arguments = {});
};
}
