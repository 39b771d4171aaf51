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
// text with every backslash and double quote preceded by a backslash, without quotes around.
ZSIEVECORE_EXPORT QString escaped(const QString &text);
// escaped(text) between double quotes.
ZSIEVECORE_EXPORT QString quoted(const QString &text);
// A string list: each entry quoted, between brackets and joined by ", ".
ZSIEVECORE_EXPORT QString quotedList(const QStringList &list);
}
}
