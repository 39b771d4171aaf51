#include "zsieveui_debug.h"

// Silent unless a logging rule switches it on.
Q_LOGGING_CATEGORY(ZSIEVEUI_LOG, "zsieve.ui", QtCriticalMsg)
