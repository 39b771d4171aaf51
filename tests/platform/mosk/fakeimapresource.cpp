/*
 * Wraps an ImapResourceSettingsService so that a test can choose its answers, make getters fail
 * and count calls. The constructor installs a hook in the service, which counts a member and
 * returns an error text if that member is marked as failing. The hook and the test's own thread
 * meet in the shared Calls object, under its mutex; the other methods pass straight on to the
 * service.
 */
#include "fakeimapresource.h"
#include "imapresourcesettingsservice.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace ZSieveTest
{
// Both containers are touched only with the mutex held.
struct FakeImapResource::Calls {
    mutable QMutex mutex;
    QSet<QString> failing;
    QHash<QString, int> counts;
};

QString FakeImapResource::uniqueIdentifier()
{
    // The process id keeps parallel test processes apart, the counter the calls within one:
    // process 4711 gets names ending in 4711_0, then 4711_1. Relaxed order is enough, as only the
    // number has to be unique.
    static QAtomicInt counter;
    return QStringLiteral("storra_imap_resource_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
}

QString FakeImapResource::unavailableReason()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        return {};
    }
    return QStringLiteral("no D-Bus session bus (scripts/test.sh runs the tests on a private one): %1").arg(bus.lastError().message());
}

QStringList FakeImapResource::getterNames()
{
    return MoskCommon::ImapResourceSettingsService::getterNames();
}

QVariantMap FakeImapResource::defaultValues()
{
    return MoskCommon::ImapResourceSettingsService::defaultValues();
}

// The hook holds its own shared pointer to the counts instead of this. The caller still has to
// call start().
FakeImapResource::FakeImapResource(const QString &identifier)
    : mCalls(std::make_shared<Calls>())
    , mService(std::make_unique<MoskCommon::ImapResourceSettingsService>(identifier))
{
    // The hook runs on the service's thread and may outlive nothing but the service.
    mService->setCallHook([calls = mCalls](const QString &member) {
        QMutexLocker locker(&calls->mutex);
        // A member seen for the first time starts at 0. Counting comes before the failure check,
        // so failing calls count too.
        ++calls->counts[member];
        return calls->failing.contains(member) ? QStringLiteral("failing on purpose") : QString();
    });
}

FakeImapResource::~FakeImapResource() = default;

QString FakeImapResource::identifier() const
{
    return mService->identifier();
}

QString FakeImapResource::serviceName() const
{
    return mService->serviceName();
}

void FakeImapResource::setValue(const QString &getter, const QVariant &value)
{
    mService->setValue(getter, value);
}

void FakeImapResource::setValues(const QVariantMap &values)
{
    mService->setValues(values);
}

void FakeImapResource::setFailing(const QString &getter, bool failing)
{
    QMutexLocker locker(&mCalls->mutex);
    if (failing) {
        mCalls->failing.insert(getter);
    } else {
        mCalls->failing.remove(getter);
    }
}

int FakeImapResource::callCount(const QString &getter) const
{
    QMutexLocker locker(&mCalls->mutex);
    // A getter that was never called gives 0.
    return mCalls->counts.value(getter);
}

int FakeImapResource::totalCallCount() const
{
    QMutexLocker locker(&mCalls->mutex);
    int total = 0;
    for (const int count : std::as_const(mCalls->counts)) {
        total += count;
    }
    return total;
}

bool FakeImapResource::start()
{
    return mService->start();
}

void FakeImapResource::stop()
{
    mService->stop();
}

bool FakeImapResource::isRunning() const
{
    return mService->isRunning();
}

QString FakeImapResource::errorString() const
{
    return mService->errorString();
}
}
