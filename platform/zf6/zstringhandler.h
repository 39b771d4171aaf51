#pragma once

#include "zf6_export.h"

#include <QString>

namespace ZStringHandler
{
// At most maxLength characters: a longer text loses its beginning to an ellipsis.
ZF6_EXPORT QString lsqueeze(const QString &text, int maxLength = 40);
}
