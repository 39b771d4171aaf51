/*
 * Declares the logging category to which the parser writes its syntax errors.
 */
#pragma once

#include "zsieveparser_export.h"

#include <QLoggingCategory>

ZSIEVEPARSER_TESTS_EXPORT Q_DECLARE_LOGGING_CATEGORY(ZSIEVEPARSER_LOG)
