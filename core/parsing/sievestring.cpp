/*
 * Turns plain texts into Sieve string literals and lists; quoted and quotedList both rely on
 * escaped for the characters inside the quotes.
 */
#include "sievestring.h"

namespace ZSieveCore::SieveString
{
// For a"b\c, Escape gives a\"b\\c and Keep gives a\"b\c.
QString escaped(const QString &text, Backslashes backslashes)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || (c == QLatin1Char('\\') && backslashes == Backslashes::Escape)) {
            result += QLatin1Char('\\');
        }
        result += c;
    }
    return result;
}

QString doubledBackslashes(const QString &text)
{
    QString result = text;
    // replace works in place, hence the copy of the argument.
    return result.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + escaped(text) + QLatin1Char('"');
}

QString quotedList(const QStringList &list, ListSpacing spacing, Backslashes backslashes)
{
    const bool padded = spacing == ListSpacing::Padded;
    QString result(QLatin1Char('['));
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) {
            result += QLatin1Char(',');
        }
        // Padded also puts a space before the first entry. An empty list becomes "[ ]" when padded
        // and "[]" when tight.
        if (i > 0 || padded) {
            result += QLatin1Char(' ');
        }
        result += QLatin1Char('"') + escaped(list.at(i), backslashes) + QLatin1Char('"');
    }
    return result + (padded ? QStringLiteral(" ]") : QStringLiteral("]"));
}
}
