/*
 * Looks an action up among the restrictions in a settings file; an empty or unlisted name is
 * allowed.
 */
#include "zauthorized.h"
#include "zdialogsupport_p.h"

namespace ZAuthorized
{
bool authorizeAction(const QString &action)
{
    if (action.isEmpty()) {
        return true;
    }
    const auto settings = ZF6Private::settingsFile(QStringLiteral("zf6-globalsrc"));
    settings->beginGroup(QStringLiteral("Action Restrictions"));
    return settings->value(action, true).toBool();
}
}
