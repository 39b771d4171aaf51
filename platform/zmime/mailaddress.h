#pragma once

#include "zmime_export.h"

#include <QString>

class QDebug;

namespace ZMime
{
namespace Types
{
// The address part of a mailbox (RFC 5322 addr-spec): a local part, held without the
// quotes and escapes it may need, and a domain. Both may be empty.
class ZMIME_EXPORT AddrSpec
{
public:
    QString localPart;
    QString domain;

    // The address as it is written: the local part quoted and escaped where it is not a
    // dot-atom, then "@" and the domain (only the local part when there is no domain).
    QString asString() const;
    bool isEmpty() const;

    bool operator==(const AddrSpec &) const = default;
};

ZMIME_EXPORT QDebug operator<<(QDebug debug, const AddrSpec &addrSpec);
}
}
