#pragma once

#include "sievetools.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

namespace ZSieveTest
{
// Runs script through the real parser into its XML form and hands the reader, standing on
// each top-level command (action or control) in turn, to load with the command's name. False
// when the parser refused the script.
bool forEachTopLevelCommand(const QString &script, const std::function<void(QXmlStreamReader &reader, const QString &name)> &load);

// "require [...];" for the names, or nothing for none.
QString requireLine(const QStringList &names);

// The extensions sievec has to be told to switch on for script, as its -x takes them
// ("+editheader").
QStringList switchedOnExtensions(const QString &script);

// Empty when sievec takes script (each extension it requires switched on; includedScripts
// exist as scripts of their own), else sievec's words and the script.
QString compileErrors(const QString &script, const QStringList &includedScripts);
}

// Fails with sievec's words unless script compiles; skips (or fails in CI) without sievec.
#define ZSIEVE_VERIFY_SCRIPT_COMPILES(script, includedScripts)                                                                                                 \
    do {                                                                                                                                                       \
        const QString zsieveCompilerMissing = ZSieveTest::SieveTools::compilerUnavailableReason();                                                            \
        if (!zsieveCompilerMissing.isEmpty()) {                                                                                                                \
            ZSIEVE_SKIP(zsieveCompilerMissing);                                                                                                                \
        }                                                                                                                                                      \
        const QString zsieveCompileErrors = ZSieveTest::compileErrors((script), (includedScripts));                                                           \
        QVERIFY2(zsieveCompileErrors.isEmpty(), qPrintable(zsieveCompileErrors));                                                                              \
    } while (false)
