#pragma once

#include "zsievecore_export.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace ZSieve
{
class Parser;
class ScriptBuilder;
}

namespace ZSieveCore
{
namespace ParsingUtil
{
// The script XML form of script (see XMLPrintingScriptBuilder). result tells whether the
// script parsed; when it did not, the returned text is empty.
ZSIEVECORE_EXPORT QString parseScript(const QString &script, bool &result);
// Runs the parser over bytes into builder (none: only the syntax is checked); prepare, when
// set, sees the parser first, for builders that ask it for the bytes of what they saw. True
// when the script parsed.
ZSIEVECORE_EXPORT bool parseInto(const QByteArray &bytes,
                                 ZSieve::ScriptBuilder *builder,
                                 const std::function<void(const ZSieve::Parser *)> &prepare = {});
// Empty when bytes parse, else where and why they do not.
ZSIEVECORE_TESTS_EXPORT QString syntaxError(const QByteArray &bytes);
}
}
