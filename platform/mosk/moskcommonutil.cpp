#include "moskcommonutil.h"
#include "imapresourcesettings.h"

// The names under which the storage service runs its resources.
static const QLatin1String imapResourcePrefix("storra_imap_resource_");
static const QLatin1String resourceServicePrefix("org.zorvelmosk.Storra.Resource.");
static const QLatin1String settingsObjectPath("/Settings");

bool MoskCommon::Util::isImapResource(const QString &identifier)
{
    return identifier.size() > imapResourcePrefix.size() && identifier.startsWith(imapResourcePrefix);
}

OrgZorvelmoskStorraImapSettingsInterface *MoskCommon::Util::createImapSettingsInterface(const QString &identifier)
{
    return new OrgZorvelmoskStorraImapSettingsInterface(resourceServicePrefix + identifier, settingsObjectPath, QDBusConnection::sessionBus());
}
