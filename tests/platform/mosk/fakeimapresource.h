#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace MoskCommon
{
class ImapResourceSettingsService;
}

namespace ZSieveTest
{
// An IMAP resource's settings service for tests: the host's own settings object, with
// getters that fail on request and a count of the calls received.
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
    struct Calls;
    std::shared_ptr<Calls> mCalls;
    std::unique_ptr<MoskCommon::ImapResourceSettingsService> mService;
};
}
