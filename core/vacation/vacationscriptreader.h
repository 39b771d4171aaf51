#pragma once

#include "vacationutils.h"
#include "zsievecore_export.h"

#include <QString>

namespace ZSieveCore
{
namespace VacationUtils
{
// The record a script describes; valid is false when the script is no out-of-office script.
// An empty script gives the defaults of a new reply, taken from sources.
ZSIEVECORE_EXPORT Vacation parseScript(const QString &script, const DefaultSources &sources);
// The same with the sources the process has (currentDefaultSources()).
ZSIEVECORE_EXPORT Vacation parseScript(const QString &script);
}
}
