#include "zmanagesieve_debug.h"

// Silent unless a logging rule switches it on.
Q_LOGGING_CATEGORY(ZMANAGESIEVE_LOG, "zsieve.managesieve", QtCriticalMsg)
