#pragma once

#include "zsievecore_export.h"

#include <QString>
#include <QUrl>

namespace ZSieveCore
{
// Script URLs of one account: the account's URL with its last path segment naming the script.
// Names come from listings, from the "USER" script and from the user, so a name that would
// add a path segment or is not a name at all never becomes a URL.
namespace ScriptUrl
{
// Not empty, no "/" and no control characters.
ZSIEVECORE_TESTS_EXPORT bool isUsableName(const QString &name);
// url with its file name replaced by name, server, user and query unchanged; an empty URL
// when name is not usable.
ZSIEVECORE_TESTS_EXPORT QUrl forScript(const QUrl &url, const QString &name);
// The URL of the account's generated KEP:14 script, "USER".
ZSIEVECORE_TESTS_EXPORT QUrl userScript(const QUrl &url);
// The script name a URL addresses: its last path segment as the URL holds it, decoded
// afterwards, so that an encoded "/" stays part of the name (as the client reads it).
ZSIEVECORE_TESTS_EXPORT QString name(const QUrl &url);
}
}
