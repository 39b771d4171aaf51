#include "zsieveparser_debug.h"

// Silent unless a logging rule switches it on.
Q_LOGGING_CATEGORY(ZSIEVEPARSER_LOG, "zsieve.parser", QtCriticalMsg)
