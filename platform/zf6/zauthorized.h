#pragma once

#include "zf6_export.h"

#include <QString>

// Actions an administrator or user may switch off in group "Action Restrictions" of the
// configuration file "zf6-globalsrc" (an action named there with the value false is denied).
namespace ZAuthorized
{
ZF6_EXPORT bool authorizeAction(const QString &action);
}
