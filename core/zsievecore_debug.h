/*
 * Declares the logging category for the core library's debug messages.
 */
#pragma once

#include "zsievecore_export.h"

#include <QLoggingCategory>

ZSIEVECORE_TESTS_EXPORT Q_DECLARE_LOGGING_CATEGORY(ZSIEVECORE_LOG)
