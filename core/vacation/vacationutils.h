#pragma once

#include "zsievecore_export.h"

#include <identity.h>
#include <mailaddress.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class QDebug;

namespace ZSieveCore
{
// What an out-of-office script looks like: the settings record and the defaults a new reply
// starts from. Writing a record as a script (vacationscriptcomposer.h), reading a script back
// (vacationscriptreader.h) and the byte-level edits of a script on the server
// (vacationscriptediting.h) have files of their own; this header brings them all.
namespace VacationUtils
{
// What happens to the incoming mail besides the reply.
enum MailAction : quint8 {
    Keep = 0,
    Discard = 1,
    Redirect = 2,
    CopyTo = 3,
};

struct Vacation {
    // Target of Redirect and CopyTo.
    QString mailActionRecipient;
    // The reply's body.
    QString messageText;
    QString subject;
    // The user's own addresses, written as the ":addresses" argument.
    QList<ZMime::Types::AddrSpec> aliases;
    // Answer only senders of this domain.
    QString reactOnDomain;
    QDate startDate;
    // Invalid: the reply starts with its start date.
    QTime startTime;
    QDate endDate;
    QTime endTime;
    // Days between two replies to one sender; 0 writes no ":days".
    int notificationInterval = 1;
    MailAction mailAction = Keep;
    // The script was recognised as an out-of-office script.
    bool valid = false;
    // The reply is switched on.
    bool active = false;
    // Also answer mail flagged as spam.
    bool sendForSpam = true;

    bool operator==(const Vacation &) const = default;
};

ZSIEVECORE_EXPORT QDebug operator<<(QDebug debug, const Vacation &vacation);

// What a new reply takes from outside the form: the administrator's settings and the user's
// identities. Tests and hosts that keep them elsewhere pass them in; the forms without this
// argument read them from VacationSettings::self() and IdentityManager::self().
struct DefaultSources {
    // Also answer mail flagged as spam ("OutOfOfficeReactToSpam").
    bool reactToSpam = false;
    // Answer only senders of this domain ("OutOfOfficeDomain").
    QString domain;
    QList<ZIdentityManagementCore::Identity> identities;
};
// The sources as the process has them.
ZSIEVECORE_EXPORT DefaultSources currentDefaultSources();

// "Out of office till" tomorrow, in the system locale's long date format.
ZSIEVECORE_EXPORT QString defaultSubject();
// The translated label of an action ("Keep" for any unknown value).
ZSIEVECORE_EXPORT QString mailAction(MailAction action);
ZSIEVECORE_EXPORT MailAction defaultMailAction();
ZSIEVECORE_EXPORT QString defaultMessageText();
ZSIEVECORE_EXPORT int defaultNotificationInterval();
// The primary address and the aliases of every identity, in the identities' order.
ZSIEVECORE_EXPORT QList<ZMime::Types::AddrSpec> defaultMailAliases(const QList<ZIdentityManagementCore::Identity> &identities);
ZSIEVECORE_EXPORT QList<ZMime::Types::AddrSpec> defaultMailAliases();
ZSIEVECORE_EXPORT bool defaultSendForSpam(const DefaultSources &sources);
ZSIEVECORE_EXPORT bool defaultSendForSpam();
ZSIEVECORE_EXPORT QString defaultDomainName(const DefaultSources &sources);
ZSIEVECORE_EXPORT QString defaultDomainName();
ZSIEVECORE_EXPORT QDate defaultStartDate();
ZSIEVECORE_EXPORT QDate defaultEndDate();
}
}

#include "vacationscriptcomposer.h"
#include "vacationscriptediting.h"
#include "vacationscriptreader.h"
