#include "sievestring.h"

namespace ZSieveCore::SieveString
{
QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) {
            result += QLatin1Char('\\');
        }
        result += c;
    }
    return result;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + escaped(text) + QLatin1Char('"');
}

QString quotedList(const QStringList &list)
{
    QString result(QLatin1Char('['));
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) {
            result += QStringLiteral(", ");
        }
        result += quoted(list.at(i));
    }
    return result + QLatin1Char(']');
}
}
