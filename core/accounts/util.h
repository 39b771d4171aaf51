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
}
}

// Shows neither the settings' password nor the URL's.
ZSIEVECORE_EXPORT QDebug operator<<(QDebug d, const ZSieveCore::Util::AccountInfo &info);

Q_DECLARE_METATYPE(ZSieveCore::Util::AccountInfo)
