#include "identitymanager.h"

namespace ZIdentityManagementCore
{
IdentityManager *IdentityManager::self()
{
    static IdentityManager manager;
    return &manager;
}

QList<Identity> IdentityManager::identities() const
{
    return mIdentities;
}

void IdentityManager::setIdentities(const QList<Identity> &identities)
{
    mIdentities = identities;
}
}
