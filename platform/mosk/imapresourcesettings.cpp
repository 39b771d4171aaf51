#include "imapresourcesettings.h"

OrgZorvelmoskStorraImapSettingsInterface::OrgZorvelmoskStorraImapSettingsInterface(const QString &service,
                                                                                   const QString &path,
                                                                                   const QDBusConnection &connection,
                                                                                   QObject *parent)
    : QDBusAbstractInterface(service, path, staticInterfaceName(), connection, parent)
{
}

OrgZorvelmoskStorraImapSettingsInterface::~OrgZorvelmoskStorraImapSettingsInterface() = default;
