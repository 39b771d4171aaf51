#include "util.h"
#include "moskcommonutil.h"
#include "message.h"
#include "sieveimapinstanceinterfacemanager.h"
#include "vacationsettings.h"
#include "zsievecore_debug.h"

#include <QDebug>

using namespace ZSieveCore;

bool Util::AccountInfo::operator==(const AccountInfo &other) const
{
    const bool equal = sieveImapAccountSettings == other.sieveImapAccountSettings && url == other.url;
    if (!equal) {
        qCDebug(ZSIEVECORE_LOG) << "actual :" << *this << "\n other :" << other;
    }
    return equal;
}

QList<SieveImapInstance> Util::sieveImapInstances()
{
    const QString mailType = ZMime::Message::mimeType();
    QList<SieveImapInstance> result;
    const QList<SieveImapInstance> instances = SieveImapInstanceInterfaceManager::self()->sieveImapInstanceList();
    for (const SieveImapInstance &instance : instances) {
        if (!instance.mimeTypes().contains(mailType)) {
            continue;
        }
        const QStringList capabilities = instance.capabilities();
        if (!capabilities.contains(QLatin1String("Resource")) || capabilities.contains(QLatin1String("Virtual"))) {
            continue;
        }
        if (MoskCommon::Util::isImapResource(instance.identifier())) {
            result.append(instance);
        }
    }
    return result;
}

QStringList Util::sieveImapResourceNames()
{
    QStringList names;
    const QList<SieveImapInstance> instances = sieveImapInstances();
    for (const SieveImapInstance &instance : instances) {
        names.append(instance.identifier());
    }
    return names;
}

bool Util::checkOutOfOfficeOnStartup()
{
    return VacationSettings::self()->checkOutOfOfficeOnStartup();
}

bool Util::allowOutOfOfficeSettings()
{
    return VacationSettings::self()->allowOutOfOfficeSettings();
}

QDebug operator<<(QDebug d, const Util::AccountInfo &info)
{
    const QDebugStateSaver saver(d);
    d.nospace() << "sieveImapAccountSettings " << info.sieveImapAccountSettings << " url " << info.url.toString(QUrl::RemovePassword);
    return d;
}
