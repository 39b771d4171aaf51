#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "zskip.h"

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

    // Empty when both tools can run here, else why not (for ZSIEVE_SKIP).
    static QString unavailableReason();

    // True when sievec compiles script; extensions as sievec's -x takes them ("+editheader").
    // Otherwise errors holds its messages.
    static bool compile(const QByteArray &script, const QStringList &extensions = {}, QString *errors = nullptr);

    // compile() for a script that includes others: each name of includedScripts exists, as a
    // script that keeps, in both the personal and the global storage sievec is given.
    static bool compileWithIncludes(const QByteArray &script, const QStringList &includedScripts, QString *errors = nullptr);

    // Empty when sievec can run here, else why not.
    static QString compilerUnavailableReason();

    enum class Element { Test, Action };
    // Compiles the text of one rule element as a script of its own: a require line for
    // requirements (when there are any), then "if <text> { stop; }" for a test or the action
    // statement alone. Each requirement is also switched on with -x, since sievec leaves some
    // extensions off. Empty when sievec accepts it, else sievec's words and the script.
    static QString elementErrors(const QString &text, const QStringList &requirements, Element element);

    // Runs script on mail. arguments go to sieve-test before the script (-f sender, -r recipient).
    static Run run(const QByteArray &script, const QByteArray &mail, const QStringList &arguments = {});
};
}

// Fails with sievec's words unless the element's text compiles; skips (or fails in CI) when
// sievec is missing. For the rule element tests: element is ZSieveTest::SieveTools::Element.
#define ZSIEVE_VERIFY_ELEMENT_COMPILES(text, requirements, element)                                                                                           \
    do {                                                                                                                                                       \
        const QString zsieveCompilerMissing = ZSieveTest::SieveTools::compilerUnavailableReason();                                                            \
        if (!zsieveCompilerMissing.isEmpty()) {                                                                                                                \
            ZSIEVE_SKIP(zsieveCompilerMissing);                                                                                                                \
        }                                                                                                                                                      \
        const QString zsieveElementErrors = ZSieveTest::SieveTools::elementErrors((text), (requirements), (element));                                        \
        QVERIFY2(zsieveElementErrors.isEmpty(), qPrintable(zsieveElementErrors));                                                                              \
    } while (false)
