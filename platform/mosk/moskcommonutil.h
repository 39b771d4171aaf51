#pragma once

#include "moskcommon_export.h"

#include <QString>

class OrgZorvelmoskStorraImapSettingsInterface;

namespace MoskCommon
{
namespace Util
{
// Whether a resource identifier names an instance of the IMAP resource ("storra_imap_resource_0").
MOSKCOMMON_EXPORT bool isImapResource(const QString &identifier);

// A new proxy, owned by the caller, of the settings of the IMAP resource instance identifier:
// service "org.zorvelmosk.Storra.Resource.<identifier>", object "/Settings", on the session bus.
MOSKCOMMON_EXPORT OrgZorvelmoskStorraImapSettingsInterface *createImapSettingsInterface(const QString &identifier);
}
}
