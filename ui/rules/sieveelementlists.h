#pragma once

#include "zsieveui_export.h"

#include <QList>
#include <QStringList>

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
// Only those a row offers where the server lists capabilities: each that checks no capability
// or whose capability is listed, in the same order, new and without a parent.
ZSIEVEUI_EXPORT QList<SieveCondition *> createOfferedConditions(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QStringList &capabilities);
ZSIEVEUI_EXPORT QList<SieveAction *> createOfferedActions(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QStringList &capabilities);
}
