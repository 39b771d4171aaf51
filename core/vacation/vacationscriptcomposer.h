#pragma once

#include "vacationutils.h"
#include "zsievecore_export.h"

#include <QString>

namespace ZSieveCore
{
namespace VacationUtils
{
// The complete out-of-office script for vacation.
ZSIEVECORE_EXPORT QString composeScript(const Vacation &vacation);
}
}
