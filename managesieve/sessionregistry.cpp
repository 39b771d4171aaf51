/*
 * Maps each server URL, stripped of its path, to one shared session; a session that is closing
 * counts as missing, so the next request creates another.
 */
#include "sessionregistry.h"
#include "session.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace ZManageSieve
{
namespace SessionRegistry
{
namespace
{
QHash<QUrl, QPointer<Session>> &sessions()
{
    // A session that deletes itself leaves a null pointer here, which lookups treat as no session.
    static QHash<QUrl, QPointer<Session>> map;
    return map;
}

// Sessions end with the application, so that no worker thread outlives it.
void closeAllSessions()
{
    // Emptied first, so a lookup made while a session is being destroyed finds nothing and cannot
    // disturb the loop.
    const auto all = std::exchange(sessions(), {});
    for (const QPointer<Session> &session : all) {
        delete session.data();
    }
}

Session *liveSession(const QUrl &key)
{
    Session *session = sessions().value(key);
    return session && !session->isClosing() ? session : nullptr;
}
}

QUrl sessionKey(const QUrl &url)
{
    // User name and port stay in the key, so two users on one host get separate sessions.
    QUrl key = url;
    key.setPath(QString());
    return key;
}

Session *findSession(const QUrl &url)
{
    return liveSession(sessionKey(url));
}

Session *findOrCreateSession(const QUrl &url, const QHostAddress &localAddress)
{
    const QUrl key = sessionKey(url);
    if (Session *session = liveSession(key)) {
        if (session->disconnected()) {
            session->connectToHost(key);
        }
        return session;
    }
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        qAddPostRoutine(closeAllSessions);
        cleanupRegistered = true;
    }
    auto *session = new Session;
    session->setLocalAddress(localAddress);
    // Replaces any entry whose session is closing or gone.
    sessions().insert(key, session);
    session->connectToHost(key);
    return session;
}
}
}
