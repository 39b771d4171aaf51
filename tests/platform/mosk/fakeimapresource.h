#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QThread;

namespace ZSieveTest
{
// An IMAP resource's settings service for tests: registered on the session bus under the
// names the platform layer uses for identifier, serving the thirteen getters from a table.
// It runs on a thread of its own, since a blocking call to an object served by the calling
// thread would wait for the D-Bus time-out. Stopped, and its name released, when it goes.
class FakeImapResource
{
public:
    // A fresh IMAP resource identifier, unique on the bus across test processes.
    static QString uniqueIdentifier();
    // Empty when the session bus is reachable, else why not (for ZSIEVE_SKIP).
    static QString unavailableReason();
    // The getters in their order, with a value of the type each answers.
    static QStringList getterNames();
    static QVariantMap defaultValues();

    explicit FakeImapResource(const QString &identifier = uniqueIdentifier());
    ~FakeImapResource();

    FakeImapResource(const FakeImapResource &) = delete;
    FakeImapResource &operator=(const FakeImapResource &) = delete;

    QString identifier() const;
    QString serviceName() const;

    // What a getter answers; a value of another type than the getter's is sent as it is.
    void setValue(const QString &getter, const QVariant &value);
    void setValues(const QVariantMap &values);
    // That getter answers with a D-Bus error from now on.
    void setFailing(const QString &getter, bool failing = true);
    // Calls received, by getter name; introspection counts as "Introspect".
    int callCount(const QString &getter) const;
    int totalCallCount() const;

    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const;

private:
    struct State;
    class Server;
    std::shared_ptr<State> mState;
    QString mIdentifier;
    QString mServiceName;
    QString mPath;
    QString mConnectionName;
    QString mError;
    std::unique_ptr<QThread> mThread;
    Server *mServer = nullptr;
};
}
