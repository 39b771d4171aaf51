#pragma once

#include "zsievecore_export.h"

#include <QString>

namespace ZSieveCore
{
// The two edits that fit a new reply into the copy of a script already on the server. Both
// work on the script's bytes, so that what they do not replace stays as it was, byte for byte.
namespace VacationUtils
{
// script with its first require command naming the requirements of both scripts (or, when it
// has none, with such a command in front). Nothing else of script changes.
ZSIEVECORE_EXPORT QString mergeRequireLine(const QString &script, const QString &otherScript);
// oldScript with its out-of-office reply replaced by that of newScript (or, when it has none,
// with the new reply after its require command). Nothing else of oldScript changes.
ZSIEVECORE_EXPORT QString updateVacationBlock(const QString &oldScript, const QString &newScript);
}
}
