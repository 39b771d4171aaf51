#pragma once

#include "zidentitymanagementcore_export.h"

#include <QString>
#include <QStringList>

namespace ZIdentityManagementCore
{
// One of the user's identities: the address mail is sent from, and the other addresses that
// reach the same person.
class ZIDENTITYMANAGEMENTCORE_EXPORT Identity
{
public:
    Identity() = default;
    explicit Identity(const QString &primaryEmailAddress, const QStringList &emailAliases = {});

    QString primaryEmailAddress() const;
    void setPrimaryEmailAddress(const QString &address);

    QStringList emailAliases() const;
    void setEmailAliases(const QStringList &aliases);

    bool operator==(const Identity &) const = default;

private:
    QString mPrimaryEmailAddress;
    QStringList mEmailAliases;
};
}
