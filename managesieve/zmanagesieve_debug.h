#pragma once

#include "zmanagesieve_export.h"

#include <QLoggingCategory>

ZMANAGESIEVE_TESTS_EXPORT Q_DECLARE_LOGGING_CATEGORY(ZMANAGESIEVE_LOG)
