#pragma once

#include "zsieveui_export.h"

#include <QString>
#include <QStringList>

class QWidget;
class QXmlStreamReader;

namespace ZSieveUi
{
class AbstractMoveImapFolderWidget;
class AbstractRegexpEditorLineEdit;
class AbstractSelectEmailLineEdit;

// The small rules of Sieve text that rule elements, the graphical editor and the out-of-office
// widgets share. A field that holds one Sieve string holds what the user means, unescaped:
// loaders put the parser's value into it and writers quote it with quoteString(text, true).
// A field may instead hold a whole string list in Sieve syntax ([ "a", "b" ]); isStringList()
// tells the two apart. All functions are pure.
namespace ScriptTextUtil
{
// The body of a multi-line string, from the line break after "text:" to the end of the
// statement, with dot-stuffing.
ZSIEVEUI_TESTS_EXPORT QString multiLineText(const QString &text);
// text with double quotes and, when escapeBackslashes, backslashes escaped; no quotes around.
ZSIEVEUI_TESTS_EXPORT QString quoteString(const QString &text, bool escapeBackslashes);
ZSIEVEUI_TESTS_EXPORT QString escapeBackslashes(const QString &text);
// [ "a", "b" ] with an optional ";"; each item's quotes escaped, backslashes when asked.
ZSIEVEUI_TESTS_EXPORT QString quotedList(const QStringList &list, bool appendSemicolon, bool escapeBackslashes);
// One part: the part as one quoted string; several: quotedList of the parts. Quotes and
// backslashes are escaped in both (the text is what the user typed).
ZSIEVEUI_TESTS_EXPORT QString listFromSeparated(const QString &text, QChar separator, bool appendSemicolon);
// text unchanged when it is a well-formed string list (isStringList), else listFromSeparated
// with ";".
ZSIEVEUI_TESTS_EXPORT QString normalizeListText(const QString &text, bool appendSemicolon);
// The items of a bracketed list text, quotes dropped (for items without ", " and quotes).
ZSIEVEUI_TESTS_EXPORT QStringList listFromText(const QString &text);

// True when text is one well-formed, non-empty Sieve string list ([ "a", "b\"c" ]); the
// unescaped items then go to items.
ZSIEVEUI_TESTS_EXPORT bool isStringList(const QString &text, QStringList *items = nullptr);
// The argument for a field: a well-formed string list unchanged, anything else as one quoted
// string (escaped), so the result is always valid Sieve.
ZSIEVEUI_TESTS_EXPORT QString quoteIfNotList(const QString &text);
// The field text for a string value read from a script: the value itself, or, when it would
// read as a string list, a list of that one value (the same in Sieve), so it stays one value.
ZSIEVEUI_TESTS_EXPORT QString fieldTextForString(const QString &value);

ZSIEVEUI_TESTS_EXPORT QString notPrefix(bool negated);
// ":tag", or "[NOT]:tag" when negated: the item data of the selectors that carry negation.
ZSIEVEUI_TESTS_EXPORT QString negatableTag(const QString &tag, bool negated);
ZSIEVEUI_TESTS_EXPORT QString tagText(const QString &tag);
// Whether a tag (without ":") is followed by an argument of its own (":comparator" by its
// name, ":count" and ":value" by the relation, ":zone" by the zone): a loader that does not
// keep the tag still consumes that argument, so it is never read as a positional value.
ZSIEVEUI_TESTS_EXPORT bool tagTakesArgument(const QString &tag);

// The texts of every str child of the current element; other children are skipped whole.
ZSIEVEUI_TESTS_EXPORT QStringList readStrList(QXmlStreamReader &reader);
// readStrList as a list text, quotes and backslashes escaped (reads back with isStringList).
ZSIEVEUI_TESTS_EXPORT QString readStrListAsText(QXmlStreamReader &reader);

ZSIEVEUI_TESTS_EXPORT void reportItemNotFound(const QString &item, const QString &widgetName, QString &error);
ZSIEVEUI_TESTS_EXPORT QString whatsThisWithLink(const QString &help, const QString &link);
ZSIEVEUI_TESTS_EXPORT QString indentUnit();
// Each non-empty line as " #line", joined by line feeds; empty for a blank comment.
ZSIEVEUI_TESTS_EXPORT QString commentLines(const QString &comment);
ZSIEVEUI_TESTS_EXPORT QString appendLine(const QString &text, const QString &line);

// The plug-in widgets, each new and owned by the caller: the installed plug-in when one loads
// and makes the right type, else the library's own line edit.
ZSIEVEUI_EXPORT AbstractMoveImapFolderWidget *makeFolderSelector();
ZSIEVEUI_EXPORT AbstractSelectEmailLineEdit *makeAddressEdit();
ZSIEVEUI_EXPORT AbstractRegexpEditorLineEdit *makeRegexpEdit(QWidget *parent);
}
}

namespace ZSieveUi::ScriptTextUtil
{
// The argument for a field of values separated by ";" (addresses, body keys): a well-formed
// string list unchanged, else each part (trimmed) quoted and escaped, several as a list. An
// empty field gives the empty string.
ZSIEVEUI_TESTS_EXPORT QString separatedListArgument(const QString &text);
// The field text for such a field from one string of a script: the value itself, or a list of
// that one value when it holds ";" or reads as a list, so it is written back as one value.
ZSIEVEUI_TESTS_EXPORT QString fieldTextForSeparatedString(const QString &value);
}
