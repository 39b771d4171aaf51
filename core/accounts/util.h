#pragma once

#include "sieveimapaccountsettings.h"
#include "sieveimapinstance.h"
#include "zsievecore_export.h"

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QUrl>

class QDebug;

namespace ZSieveCore
{
namespace Util
{
// An account's Sieve URL together with its IMAP settings.
struct ZSIEVECORE_EXPORT AccountInfo {
    SieveImapAccountSettings sieveImapAccountSettings;
    QUrl url;

    bool operator==(const AccountInfo &other) const;
};

// The host's instances that are IMAP resources holding mail, in the host's order.
ZSIEVECORE_EXPORT QList<SieveImapInstance> sieveImapInstances();
// The identifiers of sieveImapInstances().
ZSIEVECORE_EXPORT QStringList sieveImapResourceNames();

ZSIEVECORE_EXPORT bool checkOutOfOfficeOnStartup();
ZSIEVECORE_EXPORT bool allowOutOfOfficeSettings();

// KEP:14: a server whose active script is the generated "USER" (or a site-wide "MASTER" that
// includes it) activates the user's scripts by including them from "USER".
// Whether the server can include scripts at all ("include" in its SIEVE capability).
ZSIEVECORE_EXPORT bool hasKep14CapabilitySupport(const QStringList &capabilities);
// Whether the server works in KEP:14 mode, judged from its capabilities and its listing.
ZSIEVECORE_EXPORT bool hasKep14Support(const QStringList &capabilities, const QStringList &availableScripts, const QString &activeScript);
// Whether name is one of the convention's own scripts (user, management or master, in any
// case, with or without a suffix after the first "."), never a script of the user.
ZSIEVECORE_EXPORT bool isKep14ProtectedName(const QString &name);
}
}

// Shows neither the settings' password nor the URL's.
ZSIEVECORE_EXPORT QDebug operator<<(QDebug d, const ZSieveCore::Util::AccountInfo &info);

Q_DECLARE_METATYPE(ZSieveCore::Util::AccountInfo)
