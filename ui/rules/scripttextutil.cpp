/*
 * Converts between what a form field holds and the Sieve text it stands for. On the way out, typed
 * text is escaped, quoted and, where separators split it, joined into a list; on the way in,
 * strings from the XML become field text. isStringList is the hinge of both directions: what it
 * accepts is written unchanged, so loaders wrap any single value that it would mistake for a list.
 * No function keeps state between calls.
 */
#include "scripttextutil.h"

#include "sievestring.h"
#include "zlocalizedstring.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace ZSieveUi::ScriptTextUtil
{
// A lone dot on a line ends a multi-line string, so each line that starts with a dot gets a second
// one: ".x" is written as "..x". The closing dot and semicolon are part of the result, so callers
// must not add them.
QString multiLineText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.startsWith(QLatin1Char('.'))) {
            line.prepend(QLatin1Char('.'));
        }
    }
    return QStringLiteral("\n%1\n.\n;\n").arg(lines.join(QLatin1Char('\n')));
}

namespace
{
ZSieveCore::SieveString::Backslashes backslashes(bool escape)
{
    return escape ? ZSieveCore::SieveString::Backslashes::Escape : ZSieveCore::SieveString::Backslashes::Keep;
}
}

QString quoteString(const QString &text, bool escapeBackslashes)
{
    return ZSieveCore::SieveString::escaped(text, backslashes(escapeBackslashes));
}

QString escapeBackslashes(const QString &text)
{
    return ZSieveCore::SieveString::doubledBackslashes(text);
}

QString quotedList(const QStringList &list, bool appendSemicolon, bool escapeBackslashes)
{
    const QString result = ZSieveCore::SieveString::quotedList(list, ZSieveCore::SieveString::ListSpacing::Padded, backslashes(escapeBackslashes));
    return appendSemicolon ? result + QLatin1Char(';') : result;
}

QString listFromSeparated(const QString &text, QChar separator, bool appendSemicolon)
{
    // The parts are what the user typed: quotes and backslashes escaped, so each survives.
    const QStringList parts = text.trimmed().split(separator);
    if (parts.count() == 1) {
        return ZSieveCore::SieveString::quoted(parts.first());
    }
    return quotedList(parts, appendSemicolon, true);
}

QString normalizeListText(const QString &text, bool appendSemicolon)
{
    // Only a well-formed list is taken as one; other bracketed text is a typed value.
    if (isStringList(text)) {
        return text;
    }
    return listFromSeparated(text, QLatin1Char(';'), appendSemicolon);
}

// Cuts off the brackets and a directly following semicolon, then splits at comma plus blank: [
// "a", "b" ]; gives a and b. Text without the brackets gives an empty list.
QStringList listFromText(const QString &text)
{
    QString inner;
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1String("];"))) {
        inner = text.mid(1, text.size() - 3);
    } else if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))) {
        inner = text.mid(1, text.size() - 2);
    } else {
        return {};
    }
    QStringList result;
    const QStringList parts = inner.split(QStringLiteral(", "));
    for (QString part : parts) {
        result << part.remove(QLatin1Char('"')).trimmed();
    }
    return result;
}

// A single cursor, i, moves through the text, and each failure returns before items is written, so
// the caller's list changes only on success. At least one item is required: [] is refused, and so
// is a comma with no string after it.
bool isStringList(const QString &text, QStringList *items)
{
    // RFC 5228 string-list of quoted strings: "[" string *("," string) "]", white space between.
    QStringList found;
    qsizetype i = 0;
    const qsizetype size = text.size();
    const auto skipSpace = [&]() {
        while (i < size && text.at(i).isSpace()) {
            ++i;
        }
    };
    skipSpace();
    if (i >= size || text.at(i) != QLatin1Char('[')) {
        return false;
    }
    ++i;
    while (true) {
        skipSpace();
        if (i >= size || text.at(i) != QLatin1Char('"')) {
            return false;
        }
        ++i;
        QString item;
        bool closed = false;
        while (i < size) {
            const QChar c = text.at(i++);
            // A backslash makes the next character literal, so a\"b is read as a"b and that quote
            // does not close the item.
            if (c == QLatin1Char('\\') && i < size) {
                item += text.at(i++);
            } else if (c == QLatin1Char('"')) {
                closed = true;
                break;
            } else {
                item += c;
            }
        }
        if (!closed) {
            return false;
        }
        found << item;
        skipSpace();
        if (i < size && text.at(i) == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (i < size && text.at(i) == QLatin1Char(']')) {
            ++i;
            break;
        }
        return false;
    }
    skipSpace();
    // Only white space may follow the closing bracket, so [ "a" ]; with its semicolon does not
    // count as a list.
    if (i != size) {
        return false;
    }
    if (items) {
        *items = found;
    }
    return true;
}

QString quoteIfNotList(const QString &text)
{
    if (isStringList(text)) {
        return text;
    }
    return ZSieveCore::SieveString::quoted(text);
}

// A script string whose value is ["a"] becomes [ "[\"a\"]" ], which isStringList reads back as
// that one item rather than as the list it looks like.
QString fieldTextForString(const QString &value)
{
    return isStringList(value) ? quotedList({value}, false, true) : value;
}

QString notPrefix(bool negated)
{
    return negated ? QStringLiteral("not ") : QString();
}

QString negatableTag(const QString &tag, bool negated)
{
    return (negated ? QStringLiteral("[NOT]:") : QStringLiteral(":")) + tag;
}

QString tagText(const QString &tag)
{
    return QLatin1Char(':') + tag;
}

bool tagTakesArgument(const QString &tag)
{
    static const QStringList tags{QStringLiteral("comparator"), QStringLiteral("count"), QStringLiteral("value"), QStringLiteral("zone")};
    return tags.contains(tag);
}

// The reader must stand on the start of the list element. The loop ends at the matching end
// element, so the caller can go straight on to the next sibling.
QStringList readStrList(QXmlStreamReader &reader)
{
    QStringList result;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("str")) {
            result << reader.readElementText();
        } else {
            reader.skipCurrentElement();
        }
    }
    return result;
}

QString readStrListAsText(QXmlStreamReader &reader)
{
    // Backslashes escaped too: an item's "\" would otherwise be lost on the way back.
    return quotedList(readStrList(reader), false, true);
}

// Appends a line of its own, so several reports can collect in the same error text.
void reportItemNotFound(const QString &item, const QString &widgetName, QString &error)
{
    error += i18n("Cannot find item \"%1\" in widget \"%2\"", item, widgetName) + QLatin1Char('\n');
}

QString whatsThisWithLink(const QString &help, const QString &link)
{
    if (link.isEmpty()) {
        return help;
    }
    return QStringLiteral("<qt>") + help + QStringLiteral("<br><a href='%1'>%2</a></qt>").arg(link, i18n("More information"));
}

QString indentUnit()
{
    return QStringLiteral("    ");
}

QString commentLines(const QString &comment)
{
    if (comment.trimmed().isEmpty()) {
        return {};
    }
    QString result;
    const QStringList lines = comment.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // An empty line adds a line feed and the next line adds another before its hash, which
        // keeps the gap: a, an empty line and b give " #a", an empty line and " #b".
        if (line.isEmpty()) {
            result += QLatin1Char('\n');
            continue;
        }
        if (!result.isEmpty()) {
            result += QLatin1Char('\n');
        }
        result += QStringLiteral(" #") + line;
    }
    return result;
}

// The line feed goes in only between texts, so a first line is stored without one in front.
QString appendLine(const QString &text, const QString &line)
{
    return text.isEmpty() ? line : text + QLatin1Char('\n') + line;
}
}

namespace ZSieveUi::ScriptTextUtil
{
// Typing a@b; c@d gives [ "a@b", "c@d" ], while a@b alone becomes one quoted string.
QString separatedListArgument(const QString &text)
{
    if (isStringList(text)) {
        return text;
    }
    if (!text.contains(QLatin1Char(';'))) {
        return ZSieveCore::SieveString::quoted(text);
    }
    // "a@b; c@d" as typed: the blanks around a separator are no part of the values.
    QStringList parts = text.split(QLatin1Char(';'));
    for (QString &part : parts) {
        part = part.trimmed();
    }
    return quotedList(parts, false, true);
}

// separatedListArgument would split the value a;b in two, so the field gets [ "a;b" ], which that
// function passes through unchanged.
QString fieldTextForSeparatedString(const QString &value)
{
    if (value.contains(QLatin1Char(';'))) {
        return quotedList({value}, false, true);
    }
    return fieldTextForString(value);
}
}
