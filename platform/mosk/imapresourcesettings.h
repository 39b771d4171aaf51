#pragma once

#include "moskcommon_export.h"

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QString>

// Proxy of the settings an IMAP resource publishes on D-Bus (interface
// "org.zorvelmosk.Storra.Imap.Settings"), shaped like a class that qdbusxml2cpp generates:
// creating it makes no call, and each method sends one call and returns its pending reply.
class MOSKCOMMON_EXPORT OrgZorvelmoskStorraImapSettingsInterface : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    static inline const char *staticInterfaceName()
    {
        return "org.zorvelmosk.Storra.Imap.Settings";
    }

    OrgZorvelmoskStorraImapSettingsInterface(const QString &service, const QString &path, const QDBusConnection &connection, QObject *parent = nullptr);
    ~OrgZorvelmoskStorraImapSettingsInterface() override;

public Q_SLOTS:
    inline QDBusPendingReply<bool> sieveSupport()
    {
        return asyncCallWithArgumentList(QStringLiteral("sieveSupport"), {});
    }
    inline QDBusPendingReply<bool> sieveReuseConfig()
    {
        return asyncCallWithArgumentList(QStringLiteral("sieveReuseConfig"), {});
    }
    inline QDBusPendingReply<QString> imapServer()
    {
        return asyncCallWithArgumentList(QStringLiteral("imapServer"), {});
    }
    inline QDBusPendingReply<QString> userName()
    {
        return asyncCallWithArgumentList(QStringLiteral("userName"), {});
    }
    inline QDBusPendingReply<int> sievePort()
    {
        return asyncCallWithArgumentList(QStringLiteral("sievePort"), {});
    }
    inline QDBusPendingReply<QString> sieveCustomUsername()
    {
        return asyncCallWithArgumentList(QStringLiteral("sieveCustomUsername"), {});
    }
    inline QDBusPendingReply<QString> sieveCustomAuthentification()
    {
        return asyncCallWithArgumentList(QStringLiteral("sieveCustomAuthentification"), {});
    }
    inline QDBusPendingReply<QString> sieveVacationFilename()
    {
        return asyncCallWithArgumentList(QStringLiteral("sieveVacationFilename"), {});
    }
    inline QDBusPendingReply<QString> safety()
    {
        return asyncCallWithArgumentList(QStringLiteral("safety"), {});
    }
    inline QDBusPendingReply<int> alternateAuthentication()
    {
        return asyncCallWithArgumentList(QStringLiteral("alternateAuthentication"), {});
    }
    inline QDBusPendingReply<int> authentication()
    {
        return asyncCallWithArgumentList(QStringLiteral("authentication"), {});
    }
    inline QDBusPendingReply<QString> sieveAlternateUrl()
    {
        return asyncCallWithArgumentList(QStringLiteral("sieveAlternateUrl"), {});
    }
    inline QDBusPendingReply<int> imapPort()
    {
        return asyncCallWithArgumentList(QStringLiteral("imapPort"), {});
    }
};
