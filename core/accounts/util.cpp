/*
 * Picks the IMAP mail resources out of the host's registered instances and applies the KEP:14
 * naming rules to script lists. The instance functions ask the registered interface anew on each
 * call and cache nothing here. The KEP:14 functions work only on their arguments, and two of them
 * share a helper that reduces a script name to its base. The out-of-office switches come straight
 * from VacationSettings.
 */
#include "util.h"
#include "moskcommonutil.h"
#include "message.h"
#include "sieveimapinstanceinterfacemanager.h"
#include "vacationsettings.h"
#include "zsievecore_debug.h"

#include <QDebug>

#include <algorithm>

using namespace ZSieveCore;

bool Util::AccountInfo::operator==(const AccountInfo &other) const
{
    const bool equal = sieveImapAccountSettings == other.sieveImapAccountSettings && url == other.url;
    if (!equal) {
        // Two URLs that differ only in their password compare unequal but print alike here, since
        // the stream operator removes it.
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
        // An instance listing both Resource and Virtual is dropped, as is one listing neither.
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

namespace
{
// The part before the first ".", in lower case: USER.siv, user and User.sieve all give user.
QString kep14BaseName(const QString &name)
{
    return name.section(QLatin1Char('.'), 0, 0).toLower();
}
}

bool Util::hasKep14CapabilitySupport(const QStringList &capabilities)
{
    // The match is on the whole entry and case-sensitive: "include" counts, "Include" does not.
    return capabilities.contains(QLatin1String("include"));
}

bool Util::hasKep14Support(const QStringList &capabilities, const QStringList &availableScripts, const QString &activeScript)
{
    if (!hasKep14CapabilitySupport(capabilities) || activeScript.isEmpty()) {
        return false;
    }
    // Script names are case-sensitive on the server, and the jobs read and write "USER" by
    // that name: only a script of exactly that name makes the convention's USER script. A
    // site-wide script that includes it may be named MASTER in any form.
    const QString userScript = QStringLiteral("USER");
    // With USER listed, an active "Master.sieve" reduces to master and passes, while an active
    // "user" is neither exactly USER nor a master and gives false.
    if (activeScript != userScript && kep14BaseName(activeScript) != QLatin1String("master")) {
        return false;
    }
    return availableScripts.contains(userScript);
}

bool Util::isKep14ProtectedName(const QString &name)
{
    // "Management.old.siv" reduces to management and is protected; "user2" stays user2 and is not.
    const QString base = kep14BaseName(name);
    return base == QLatin1String("user") || base == QLatin1String("management") || base == QLatin1String("master");
}

QDebug operator<<(QDebug d, const Util::AccountInfo &info)
{
    // Without the saver, nospace() would stay in force for whatever the caller streams next.
    const QDebugStateSaver saver(d);
    d.nospace() << "sieveImapAccountSettings " << info.sieveImapAccountSettings << " url " << info.url.toString(QUrl::RemovePassword);
    return d;
}
