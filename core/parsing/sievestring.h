#pragma once

#include "zsievecore_export.h"

#include <QString>
#include <QStringList>

namespace ZSieveCore
{
// The one writer of Sieve quoted strings (RFC 5228 2.4.2): every script text the libraries
// write quotes its strings here, so a backslash or a double quote in a value survives.
namespace SieveString
{
// Whether a text's backslashes are escaped too, or kept as escapes the text already holds.
enum class Backslashes {
    Escape,
    Keep,
};
// How a list sets its entries in the brackets: ["a", "b"] or [ "a", "b" ].
enum class ListSpacing {
    Tight,
    Padded,
};

// text with every double quote, and unless kept every backslash, preceded by a backslash,
// without quotes around.
ZSIEVECORE_EXPORT QString escaped(const QString &text, Backslashes backslashes = Backslashes::Escape);
// text with every backslash doubled and nothing else changed.
ZSIEVECORE_EXPORT QString doubledBackslashes(const QString &text);
// escaped(text) between double quotes.
ZSIEVECORE_EXPORT QString quoted(const QString &text);
// A string list: each entry escaped and between double quotes, joined by ", " in brackets.
ZSIEVECORE_EXPORT QString quotedList(const QStringList &list, ListSpacing spacing = ListSpacing::Tight, Backslashes backslashes = Backslashes::Escape);
}
}
