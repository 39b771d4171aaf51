#include "imapresourcesettingsservice.h"
#include "imapresourcesettings.h"
#include "moskcommonutil.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>

namespace MoskCommon
{
struct ImapResourceSettingsService::State {
    mutable QMutex mutex;
    QVariantMap values = ImapResourceSettingsService::defaultValues();
    CallHook hook;
};

class ImapResourceSettingsService::Server : public QDBusVirtualObject
{
public:
    explicit Server(std::shared_ptr<State> state)
        : mState(std::move(state))
    {
    }

    QString introspect(const QString &) const override
    {
        if (mState->hook) {
            mState->hook(QStringLiteral("Introspect"));
        }
        QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(QLatin1String(OrgZorvelmoskStorraImapSettingsInterface::staticInterfaceName()));
        const QVariantMap defaults = ImapResourceSettingsService::defaultValues();
        for (const QString &getter : ImapResourceSettingsService::getterNames()) {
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
        const QString failure = mState->hook ? mState->hook(member) : QString();
        QDBusMessage reply;
        {
            QMutexLocker locker(&mState->mutex);
            if (!failure.isEmpty()) {
                reply = message.createErrorReply(QStringLiteral("org.zorvelmosk.Storra.Error.Failed"), failure);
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

QStringList ImapResourceSettingsService::getterNames()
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

QVariantMap ImapResourceSettingsService::defaultValues()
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

ImapResourceSettingsService::ImapResourceSettingsService(const QString &identifier)
    : mState(std::make_shared<State>())
    , mIdentifier(identifier)
    , mConnectionName(QStringLiteral("imap-resource-settings-") + identifier)
{
    // The names the settings proxy itself asks under.
    const std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> probe(Util::createImapSettingsInterface(identifier));
    mServiceName = probe->service();
    mPath = probe->path();
}

ImapResourceSettingsService::~ImapResourceSettingsService()
{
    stop();
}

QString ImapResourceSettingsService::identifier() const
{
    return mIdentifier;
}

QString ImapResourceSettingsService::serviceName() const
{
    return mServiceName;
}

void ImapResourceSettingsService::setValue(const QString &getter, const QVariant &value)
{
    QMutexLocker locker(&mState->mutex);
    mState->values.insert(getter, value);
}

void ImapResourceSettingsService::setValues(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        setValue(it.key(), it.value());
    }
}

void ImapResourceSettingsService::setCallHook(const CallHook &hook)
{
    mState->hook = hook;
}

bool ImapResourceSettingsService::start()
{
    if (isRunning()) {
        return true;
    }
    mThread = std::make_unique<QThread>();
    mThread->setObjectName(QStringLiteral("imap resource settings"));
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

void ImapResourceSettingsService::stop()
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

bool ImapResourceSettingsService::isRunning() const
{
    return mThread != nullptr;
}

QString ImapResourceSettingsService::errorString() const
{
    return mError;
}
}
