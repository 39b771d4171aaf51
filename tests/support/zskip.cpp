/*
 * Reads the variable afresh on each call; unset or 0 gives false.
 */
#include "zskip.h"

namespace ZSieveTest
{
bool skipsFail()
{
    return qEnvironmentVariable(kSkipFailsVariable) == QLatin1String("1");
}
}
