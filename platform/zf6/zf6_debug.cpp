#include "zf6_debug.h"

// Silent unless a logging rule switches it on.
Q_LOGGING_CATEGORY(ZF6_LOG, "zsieve.platform", QtCriticalMsg)
