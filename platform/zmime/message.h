#pragma once

#include "zmime_export.h"

#include <QString>

namespace ZMime
{
// A mail message; for now only the MIME type under which resources that hold mail list it.
class ZMIME_EXPORT Message
{
public:
    static QString mimeType();
};
}
