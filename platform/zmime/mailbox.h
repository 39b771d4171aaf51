#pragma once

#include "mailaddress.h"
#include "zmime_export.h"

#include <QList>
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

// Reading address headers as a person types them.
namespace HeaderParsing
{
// The address specs of every mailbox in text, a comma-separated list of mailboxes and groups
// (members of a group in order). False, with specs empty, when an entry is not a mailbox with
// a local part and a domain. A blank text is an empty list.
ZMIME_EXPORT bool parseAddressList(const QString &text, QList<Types::AddrSpec> &specs);
}
}
