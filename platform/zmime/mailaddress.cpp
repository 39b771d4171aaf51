/*
 * Turns an address, held as a bare local part and a domain, into its written form. asString() asks
 * isDotAtom() whether the local part can stand as it is and otherwise quotes it. The debug
 * operator prints that same form.
 */
#include "mailaddress.h"

#include <QDebug>

namespace ZMime
{
namespace Types
{
namespace
{
// RFC 5322 atext; with RFC 6532 every non-ASCII character is one as well.
bool isAtext(QChar c)
{
    if (c.unicode() >= 0x80) {
        return true;
    }
    if (c.isLetterOrNumber()) {
        return true;
    }
    static constexpr QLatin1StringView specials("!#$%&'*+-/=?^_`{|}~");
    return specials.contains(c);
}

bool isDotAtom(const QString &text)
{
    // Dots may only separate non-empty runs of atext, so ".a", "a." and "a..b" all need quotes.
    if (text.isEmpty() || text.startsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('.')) || text.contains(QLatin1StringView(".."))) {
        return false;
    }
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('.') || isAtext(c);
    });
}
}

QString AddrSpec::asString() const
{
    if (isEmpty()) {
        return {};
    }
    QString local;
    if (isDotAtom(localPart)) {
        local = localPart;
    } else {
        QString escaped = localPart;
        // Backslashes are doubled first; in the other order the backslash added before a quote
        // would be doubled too.
        escaped.replace(QLatin1Char('\\'), QLatin1StringView("\\\\")).replace(QLatin1Char('"'), QLatin1StringView("\\\""));
        local = QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    if (domain.isEmpty()) {
        return local;
    }
    return local + QLatin1Char('@') + domain;
}

bool AddrSpec::isEmpty() const
{
    return localPart.isEmpty() && domain.isEmpty();
}

QDebug operator<<(QDebug debug, const AddrSpec &addrSpec)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "AddrSpec(" << addrSpec.asString() << ')';
    return debug;
}
}
}
