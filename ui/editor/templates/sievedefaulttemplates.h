#pragma once

#include "zsieveui_export.h"

#include <templatelistwidget.h>

namespace ZSieveUi
{
// The built-in script templates, in list order: names translated, scripts not.
ZSIEVEUI_TESTS_EXPORT QList<MoskCommon::TemplateEntry> defaultTemplates();
}
