/*
 * Declares the logging category that account pages write check results to.
 */
#pragma once

#include "zsieveui_export.h"

#include <QLoggingCategory>

ZSIEVEUI_TESTS_EXPORT Q_DECLARE_LOGGING_CATEGORY(ZSIEVEUI_LOG)
