#pragma once

#include "identity.h"
#include "zidentitymanagementcore_export.h"

#include <QList>

namespace ZIdentityManagementCore
{
// The user's identities, in the order the user keeps them. The host fills the list (from its
// own account settings); the libraries only read it.
class ZIDENTITYMANAGEMENTCORE_EXPORT IdentityManager
{
public:
    // The one manager of the process, empty until the host sets its identities.
    static IdentityManager *self();

    QList<Identity> identities() const;
    void setIdentities(const QList<Identity> &identities);

private:
    IdentityManager() = default;

    QList<Identity> mIdentities;
};
}
