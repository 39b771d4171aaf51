#pragma once

#include "zsieveui_export.h"

#include <QList>

namespace ZSieveUi
{
class SieveAction;
class SieveCondition;
class SieveEditorGraphicalModeWidgetAbstract;

// Every condition and every action in the order the rows offer them, each new and without a
// parent: the caller owns them, applies the gate and deletes what it does not offer. Nothing
// is filtered here, and nothing is shared between calls.
ZSIEVEUI_EXPORT QList<SieveCondition *> createAllConditions(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget);
ZSIEVEUI_EXPORT QList<SieveAction *> createAllActions(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget);
}
