#include "zsievecore_debug.h"

// Silent unless a logging rule switches it on.
Q_LOGGING_CATEGORY(ZSIEVECORE_LOG, "zsieve.core", QtCriticalMsg)
