#pragma once

#include "zmanagesieve_export.h"

#include <QHostAddress>
#include <QUrl>

namespace ZManageSieve
{
class Session;

// The process-wide map from a server (a job's URL without its path) to its session.
namespace SessionRegistry
{
// The live session for url's server, reconnected when its connection had ended; a new one
// when there is none, whose connections bind to localAddress when that is not null.
ZMANAGESIEVE_TESTS_EXPORT Session *findOrCreateSession(const QUrl &url, const QHostAddress &localAddress = {});
// The live session for url's server, as it is: never connects, never creates.
ZMANAGESIEVE_TESTS_EXPORT Session *findSession(const QUrl &url);
ZMANAGESIEVE_TESTS_EXPORT QUrl sessionKey(const QUrl &url);
}
}
