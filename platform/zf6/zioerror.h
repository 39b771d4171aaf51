#pragma once

#include "zf6_export.h"

#include <QString>

namespace ZIO
{
enum Error {
    ErrorCannotAuthenticate = 146,
};

// The user-facing text of an error code, with the detail text the caller has.
ZF6_EXPORT QString buildErrorString(int errorCode, const QString &errorText);
}
