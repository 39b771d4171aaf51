#pragma once

#include "zsievecore_debug.h"

#include <zsieveerror.h>

namespace ZSieveCore
{
// The extractors only note a syntax error; their owners decide from the parse result.
inline void logParseError(const ZSieve::Error &error)
{
    qCDebug(ZSIEVECORE_LOG) << "parse error:" << error.asString() << "line" << error.line() << "column" << error.column();
}
}
