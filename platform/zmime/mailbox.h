#pragma once

#include "mailaddress.h"
#include "zmime_export.h"

#include <QString>

namespace ZMime
{
namespace Types
{
// A mailbox as a person writes it: an optional display name and an address, in any of the
// RFC 5322 forms ("Name <local@domain>", "local@domain (comment)", quoted names and local
// parts, encoded words in the name).
class ZMIME_EXPORT Mailbox
{
public:
    // Reads the first mailbox of text (of a group, its first member). When text holds none,
    // the mailbox becomes empty.
    void fromUnicodeString(const QString &text);

    QString name() const;
    AddrSpec addrSpec() const;
    bool hasAddress() const;

private:
    QString mName;
    AddrSpec mAddrSpec;
};
}
}
