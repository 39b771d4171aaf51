/*
 * Runs the Sieve parser for three uses: conversion to XML text, feeding a given builder, and a
 * bare syntax check. All of them end in run, which owns the parser for the length of one call.
 */
#include "parsingutil.h"
#include "xmlprintingscriptbuilder.h"
#include "zsievecore_debug.h"

#include <zsieveerror.h>
#include <zsieveparser.h>

namespace ZSieveCore
{
QString ParsingUtil::parseScript(const QString &script, bool &result)
{
    XMLPrintingScriptBuilder builder;
    result = parseInto(script.toUtf8(), &builder);
    if (!result) {
        qCDebug(ZSIEVECORE_LOG) << "Impossible to parse file";
        return {};
    }
    return builder.result();
}

namespace
{
bool run(const QByteArray &bytes, ZSieve::ScriptBuilder *builder, const std::function<void(const ZSieve::Parser *)> &prepare, QString *errorText)
{
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    if (prepare) {
        // The parser lives on this stack frame, so a pointer that prepare stores is valid only
        // until run returns.
        prepare(&parser);
    }
    if (builder) {
        parser.setScriptBuilder(builder);
    }
    const bool parsed = parser.parse();
    if (!parsed && errorText) {
        *errorText = parser.error().asString();
    }
    return parsed;
}
}

bool ParsingUtil::parseInto(const QByteArray &bytes, ZSieve::ScriptBuilder *builder, const std::function<void(const ZSieve::Parser *)> &prepare)
{
    return run(bytes, builder, prepare, nullptr);
}

QString ParsingUtil::syntaxError(const QByteArray &bytes)
{
    // Stays empty on success, because run writes it only on failure.
    QString text;
    run(bytes, nullptr, {}, &text);
    return text;
}
}
