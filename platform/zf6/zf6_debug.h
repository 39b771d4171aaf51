/*
 * Declares the logging category to which zdialogsupport.cpp writes its warning.
 */
#pragma once

#include "zf6_export.h"

#include <QLoggingCategory>

ZF6_TESTS_EXPORT Q_DECLARE_LOGGING_CATEGORY(ZF6_LOG)
