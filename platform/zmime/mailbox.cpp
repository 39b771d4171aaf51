/*
 * Extracts names and addresses from typed header text with GMime's address parser. Mailbox keeps
 * the first mailbox it finds and ignores the rest, while parseAddressList() accepts the whole list
 * or nothing. Both initialise the library, pass it UTF-8, hold the parsed list in a unique_ptr and
 * let splitAddress() turn GMime's address string into an AddrSpec.
 */
#include "mailbox.h"

#include <gmime/gmime.h>

#include <memory>

namespace ZMime
{
namespace Types
{
namespace
{
void initializeLibrary()
{
    // A function-local static runs g_mime_init() once, even when several threads arrive here
    // together.
    static const bool initialized = [] {
        g_mime_init();
        return true;
    }();
    Q_UNUSED(initialized)
}

struct ObjectUnref {
    void operator()(gpointer object) const
    {
        g_object_unref(object);
    }
};

// The result is borrowed from list and must not be used after the list is released. Null means
// that neither the top level nor a group holds a mailbox.
InternetAddressMailbox *firstMailbox(InternetAddressList *list)
{
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress *address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            return INTERNET_ADDRESS_MAILBOX(address);
        }
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            // Groups do not nest (RFC 5322), so one level is enough.
            InternetAddressList *members = internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address));
            const int memberCount = internet_address_list_length(members);
            for (int j = 0; j < memberCount; ++j) {
                InternetAddress *member = internet_address_list_get_address(members, j);
                if (INTERNET_ADDRESS_IS_MAILBOX(member)) {
                    return INTERNET_ADDRESS_MAILBOX(member);
                }
            }
        }
    }
    return nullptr;
}

// The library hands the address back as written in a message: a local part that is not a
// dot-atom keeps its quotes and escapes, which the AddrSpec holds resolved.
AddrSpec splitAddress(const QString &address)
{
    AddrSpec spec;
    qsizetype at = -1;
    if (address.startsWith(QLatin1Char('"'))) {
        qsizetype i = 1;
        // Drops the quotes and resolves escapes: the local part "a\"b" in quotes is stored as a"b.
        // After a backslash the next character is taken as it is, so an escaped quote does not end
        // the loop.
        for (; i < address.size() && address.at(i) != QLatin1Char('"'); ++i) {
            if (address.at(i) == QLatin1Char('\\') && i + 1 < address.size()) {
                ++i;
            }
            spec.localPart += address.at(i);
        }
        // The search starts at the closing quote, so an "@" inside the quotes is not taken for the
        // separator.
        at = address.indexOf(QLatin1Char('@'), i);
    } else {
        at = address.indexOf(QLatin1Char('@'));
        spec.localPart = at < 0 ? address : address.left(at);
    }
    if (at >= 0) {
        spec.domain = address.mid(at + 1);
    }
    return spec;
}
}

void Mailbox::fromUnicodeString(const QString &text)
{
    // Clearing first means that each early return below leaves an empty mailbox, not the previous
    // one.
    mName.clear();
    mAddrSpec = AddrSpec();
    initializeLibrary();
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<InternetAddressList, ObjectUnref> list(internet_address_list_parse(nullptr, utf8.constData()));
    if (!list) {
        return;
    }
    InternetAddressMailbox *mailbox = firstMailbox(list.get());
    if (!mailbox) {
        return;
    }
    // Without a display name GMime returns null, which fromUtf8 turns into a null QString.
    mName = QString::fromUtf8(internet_address_get_name(INTERNET_ADDRESS(mailbox)));
    mAddrSpec = splitAddress(QString::fromUtf8(internet_address_mailbox_get_addr(mailbox)));
}

QString Mailbox::name() const
{
    return mName;
}

AddrSpec Mailbox::addrSpec() const
{
    return mAddrSpec;
}

// A local part without a domain is enough here, whereas parseAddressList() insists on both.
bool Mailbox::hasAddress() const
{
    return !mAddrSpec.isEmpty();
}
}

namespace HeaderParsing
{
bool parseAddressList(const QString &text, QList<Types::AddrSpec> &specs)
{
    specs.clear();
    if (text.trimmed().isEmpty()) {
        return true;
    }
    Types::initializeLibrary();
    // UTF-8 keeps names and addresses outside Latin-1 intact.
    const QByteArray utf8 = text.toUtf8();
    const std::unique_ptr<InternetAddressList, Types::ObjectUnref> list(internet_address_list_parse(nullptr, utf8.constData()));
    if (!list) {
        return false;
    }
    QList<Types::AddrSpec> result;
    // Appends one mailbox to result, or returns false for an entry that is no mailbox or lacks a
    // local part or domain. A group inside a group fails here as well.
    auto take = [&result](InternetAddress *address) {
        if (!INTERNET_ADDRESS_IS_MAILBOX(address)) {
            return false;
        }
        const Types::AddrSpec spec = Types::splitAddress(QString::fromUtf8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address))));
        if (spec.localPart.isEmpty() || spec.domain.isEmpty()) {
            return false;
        }
        result.append(spec);
        return true;
    };
    const int count = internet_address_list_length(list.get());
    for (int i = 0; i < count; ++i) {
        InternetAddress *address = internet_address_list_get_address(list.get(), i);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            InternetAddressList *members = internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address));
            const int memberCount = internet_address_list_length(members);
            for (int j = 0; j < memberCount; ++j) {
                if (!take(internet_address_list_get_address(members, j))) {
                    return false;
                }
            }
        } else if (!take(address)) {
            return false;
        }
    }
    // Text that parses but holds no mailbox, such as a group without members, is refused; only
    // blank text counts as an empty list.
    if (result.isEmpty()) {
        return false;
    }
    // Assigned only after all entries have passed, so a failure part-way leaves specs empty.
    specs = result;
    return true;
}
}
}
