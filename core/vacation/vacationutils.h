#pragma once

#include "zsievecore_export.h"

#include <mailaddress.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class QDebug;

namespace ZSieveCore
{
// What an out-of-office script looks like: the settings record, the defaults a new reply
// starts from, the script written from a record and read back into one, and the two edits
// that fit a new reply into the copy of a script already on the server.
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

// "Out of office till" tomorrow, in the system locale's long date format.
ZSIEVECORE_EXPORT QString defaultSubject();
// The translated label of an action ("Keep" for any unknown value).
ZSIEVECORE_EXPORT QString mailAction(MailAction action);
ZSIEVECORE_EXPORT MailAction defaultMailAction();
ZSIEVECORE_EXPORT QString defaultMessageText();
ZSIEVECORE_EXPORT int defaultNotificationInterval();
// The primary address and the aliases of every identity, in the identities' order.
ZSIEVECORE_EXPORT QList<ZMime::Types::AddrSpec> defaultMailAliases();
ZSIEVECORE_EXPORT bool defaultSendForSpam();
ZSIEVECORE_EXPORT QString defaultDomainName();
ZSIEVECORE_EXPORT QDate defaultStartDate();
ZSIEVECORE_EXPORT QDate defaultEndDate();

// The complete out-of-office script for vacation.
ZSIEVECORE_EXPORT QString composeScript(const Vacation &vacation);
// The record a script describes; valid is false when the script is no out-of-office script.
// An empty script gives the defaults of a new reply.
ZSIEVECORE_EXPORT Vacation parseScript(const QString &script);
// script with its first require command naming the requirements of both scripts (or, when it
// has none, with such a command in front). Nothing else of script changes.
ZSIEVECORE_EXPORT QString mergeRequireLine(const QString &script, const QString &otherScript);
// oldScript with its out-of-office reply replaced by that of newScript (or, when it has none,
// with the new reply after its require command). Nothing else of oldScript changes.
ZSIEVECORE_EXPORT QString updateVacationBlock(const QString &oldScript, const QString &newScript);
}
}
