#include "identity.h"

namespace ZIdentityManagementCore
{
Identity::Identity(const QString &primaryEmailAddress, const QStringList &emailAliases)
    : mPrimaryEmailAddress(primaryEmailAddress)
    , mEmailAliases(emailAliases)
{
}

QString Identity::primaryEmailAddress() const
{
    return mPrimaryEmailAddress;
}

void Identity::setPrimaryEmailAddress(const QString &address)
{
    mPrimaryEmailAddress = address;
}

QStringList Identity::emailAliases() const
{
    return mEmailAliases;
}

void Identity::setEmailAliases(const QStringList &aliases)
{
    mEmailAliases = aliases;
}
}
