#include "fakeimapresource.h"
#include "imapresourcesettings.h"
#include "moskcommonutil.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>

namespace ZSieveTest
{
struct FakeImapResource::State {
    mutable QMutex mutex;
    QVariantMap values = FakeImapResource::defaultValues();
    QSet<QString> failing;
    QHash<QString, int> calls;
};

class FakeImapResource::Server : public QDBusVirtualObject
{
public:
    explicit Server(std::shared_ptr<State> state)
        : mState(std::move(state))
    {
    }

    QString introspect(const QString &) const override
    {
        {
            QMutexLocker locker(&mState->mutex);
            ++mState->calls[QStringLiteral("Introspect")];
        }
        QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(QLatin1String(OrgZorvelmoskStorraImapSettingsInterface::staticInterfaceName()));
        const QVariantMap defaults = FakeImapResource::defaultValues();
        for (const QString &getter : FakeImapResource::getterNames()) {
            const QVariant value = defaults.value(getter);
            const char *signature = value.typeId() == QMetaType::Bool ? "b" : value.typeId() == QMetaType::Int ? "i" : "s";
            xml += QStringLiteral("  <method name=\"%1\"><arg type=\"%2\" direction=\"out\"/></method>\n").arg(getter, QLatin1String(signature));
        }
        return xml + QStringLiteral("</interface>\n");
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage) {
            return false;
        }
        const QString member = message.member();
        QDBusMessage reply;
        {
            QMutexLocker locker(&mState->mutex);
            ++mState->calls[member];
            if (mState->failing.contains(member)) {
                reply = message.createErrorReply(QStringLiteral("org.zorvelmosk.Storra.Error.Failed"), QStringLiteral("failing on purpose"));
            } else if (!message.arguments().isEmpty() || !mState->values.contains(member)) {
                reply = message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such getter: %1").arg(member));
            } else {
                reply = message.createReply(mState->values.value(member));
            }
        }
        connection.send(reply);
        return true;
    }

private:
    std::shared_ptr<State> mState;
};

QString FakeImapResource::uniqueIdentifier()
{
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
    return {
        QStringLiteral("sieveSupport"),
        QStringLiteral("sieveReuseConfig"),
        QStringLiteral("imapServer"),
        QStringLiteral("userName"),
        QStringLiteral("sievePort"),
        QStringLiteral("sieveCustomUsername"),
        QStringLiteral("sieveCustomAuthentification"),
        QStringLiteral("sieveVacationFilename"),
        QStringLiteral("safety"),
        QStringLiteral("alternateAuthentication"),
        QStringLiteral("authentication"),
        QStringLiteral("sieveAlternateUrl"),
        QStringLiteral("imapPort"),
    };
}

QVariantMap FakeImapResource::defaultValues()
{
    // What a freshly configured resource answers.
    return {
        {QStringLiteral("sieveSupport"), false},
        {QStringLiteral("sieveReuseConfig"), true},
        {QStringLiteral("imapServer"), QString()},
        {QStringLiteral("userName"), QString()},
        {QStringLiteral("sievePort"), 4190},
        {QStringLiteral("sieveCustomUsername"), QString()},
        {QStringLiteral("sieveCustomAuthentification"), QStringLiteral("ImapUserPassword")},
        {QStringLiteral("sieveVacationFilename"), QStringLiteral("vacation.siv")},
        {QStringLiteral("safety"), QStringLiteral("STARTTLS")},
        {QStringLiteral("alternateAuthentication"), 1},
        {QStringLiteral("authentication"), 1},
        {QStringLiteral("sieveAlternateUrl"), QString()},
        {QStringLiteral("imapPort"), 993},
    };
}

FakeImapResource::FakeImapResource(const QString &identifier)
    : mState(std::make_shared<State>())
    , mIdentifier(identifier)
    , mConnectionName(QStringLiteral("fake-imap-resource-") + identifier)
{
    // The names the library itself asks under.
    const std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> probe(MoskCommon::Util::createImapSettingsInterface(identifier));
    mServiceName = probe->service();
    mPath = probe->path();
}

FakeImapResource::~FakeImapResource()
{
    stop();
}

QString FakeImapResource::identifier() const
{
    return mIdentifier;
}

QString FakeImapResource::serviceName() const
{
    return mServiceName;
}

void FakeImapResource::setValue(const QString &getter, const QVariant &value)
{
    QMutexLocker locker(&mState->mutex);
    mState->values.insert(getter, value);
}

void FakeImapResource::setValues(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        setValue(it.key(), it.value());
    }
}

void FakeImapResource::setFailing(const QString &getter, bool failing)
{
    QMutexLocker locker(&mState->mutex);
    if (failing) {
        mState->failing.insert(getter);
    } else {
        mState->failing.remove(getter);
    }
}

int FakeImapResource::callCount(const QString &getter) const
{
    QMutexLocker locker(&mState->mutex);
    return mState->calls.value(getter);
}

int FakeImapResource::totalCallCount() const
{
    QMutexLocker locker(&mState->mutex);
    int total = 0;
    for (const int count : std::as_const(mState->calls)) {
        total += count;
    }
    return total;
}

bool FakeImapResource::start()
{
    if (isRunning()) {
        return true;
    }
    mThread = std::make_unique<QThread>();
    mThread->setObjectName(QStringLiteral("fake imap resource"));
    mServer = new Server(mState);
    mServer->moveToThread(mThread.get());
    mThread->start();

    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, mConnectionName);
    if (!connection.isConnected()) {
        mError = QStringLiteral("cannot connect to the session bus: %1").arg(connection.lastError().message());
        stop();
        return false;
    }
    if (!connection.registerVirtualObject(mPath, mServer, QDBusConnection::SingleNode)) {
        mError = QStringLiteral("cannot register %1").arg(mPath);
        stop();
        return false;
    }
    if (!connection.registerService(mServiceName)) {
        mError = QStringLiteral("cannot own %1: %2").arg(mServiceName, connection.lastError().message());
        stop();
        return false;
    }
    return true;
}

void FakeImapResource::stop()
{
    if (!mThread) {
        return;
    }
    {
        QDBusConnection connection(mConnectionName);
        if (connection.isConnected()) {
            connection.unregisterService(mServiceName);
            connection.unregisterObject(mPath);
        }
    }
    QDBusConnection::disconnectFromBus(mConnectionName);
    mServer->deleteLater();
    mServer = nullptr;
    mThread->quit();
    mThread->wait();
    mThread.reset();
}

bool FakeImapResource::isRunning() const
{
    return mThread != nullptr;
}

QString FakeImapResource::errorString() const
{
    return mError;
}
}
