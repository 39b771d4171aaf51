#pragma once

#include "zf6_export.h"

class QObject;

namespace ZLineEditEventHandler
{
// The line edit swallows Return and Enter, so pressing them in a field does not trigger the
// dialog's default button. The filter is a child of the line edit and goes with it.
ZF6_EXPORT void catchReturnKey(QObject *lineEdit);
}
