#pragma once

#include "zsievecore_export.h"

#include <QString>

namespace ZSieveCore
{
namespace ParsingUtil
{
// The script XML form of script (see XMLPrintingScriptBuilder). result tells whether the
// script parsed; when it did not, the returned text is empty.
ZSIEVECORE_EXPORT QString parseScript(const QString &script, bool &result);
}
}
