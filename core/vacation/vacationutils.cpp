/*
 * Supplies the values a new reply starts from, and small helpers for text, addresses and debug
 * output. Defaults that depend on settings or identities come in two forms, one taking them as an
 * argument and one reading the process-wide objects; currentDefaultSources() collects the values
 * of those objects for parseScript(). Dates are worked out at each call, so they move on at
 * midnight.
 */
#include "vacationutils.h"
#include "vacationsettings.h"
#include "vacationutils_p.h"
#include "zlocalizedstring.h"

#include <identitymanager.h>
#include <mailbox.h>

#include <QDebug>
#include <QLocale>

namespace ZSieveCore
{
namespace
{
QString tomorrow()
{
    // The system locale shapes the date, while i18n() chooses the language of the sentence around
    // it, so the two can differ.
    return QLocale::system().toString(QDate::currentDate().addDays(1), QLocale::LongFormat);
}
}

// A carriage return is a line break like a line feed: alone it would not even parse.
QString VacationUtils::lineFeedsOnly(QString text)
{
    // Pairs go first: the other way round, "a\r\nb" would turn into "a\n\nb" and gain an empty
    // line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

ZMime::Types::AddrSpec VacationUtils::addrSpecOf(const QString &text)
{
    ZMime::Types::Mailbox mailbox;
    mailbox.fromUnicodeString(text);
    return mailbox.addrSpec();
}

QDebug VacationUtils::operator<<(QDebug debug, const Vacation &vacation)
{
    // Puts the caller's spacing back on return, so nospace() stays local.
    QDebugStateSaver saver(debug);
    debug.nospace() << "Vacation(valid " << vacation.valid << ", active " << vacation.active << ", subject " << vacation.subject << ", message "
                    << vacation.messageText << ", aliases " << vacation.aliases << ", domain " << vacation.reactOnDomain << ", start " << vacation.startDate
                    << ' ' << vacation.startTime << ", end " << vacation.endDate << ' ' << vacation.endTime << ", days " << vacation.notificationInterval
                    << ", action " << int(vacation.mailAction) << ' ' << vacation.mailActionRecipient << ", spam " << vacation.sendForSpam << ')';
    return debug;
}

QString VacationUtils::defaultSubject()
{
    return i18n("Out of office till %1", tomorrow());
}

QString VacationUtils::mailAction(MailAction action)
{
    // There is no default branch, so compilers can warn about an action added without a label.
    switch (action) {
    case Discard:
        return i18n("Discard");
    case Redirect:
        return i18n("Redirect to");
    case CopyTo:
        return i18n("Copy to");
    case Keep:
        break;
    }
    return i18n("Keep");
}

// parseScript() names Keep itself for a blank script, so a new default has to be set there too.
VacationUtils::MailAction VacationUtils::defaultMailAction()
{
    return Keep;
}

QString VacationUtils::defaultMessageText()
{
    // The text ends in a line feed, which parseScript() trims from a message it reads back.
    return i18n(
        "I am out of office till %1.\n\nIn urgent cases, please contact Mrs. \"vacation replacement\"\n\nemail: \"email address of vacation replacement\"\n"
        "phone: +49 711 1111 11\nfax.:  +49 711 1111 12\n\nYours sincerely,\n-- \"enter your name and email address here\"\n",
        tomorrow());
}

int VacationUtils::defaultNotificationInterval()
{
    // A new reply waits 7 days, whereas a plain Vacation record starts with 1.
    return 7;
}

// Only an empty primary address is skipped; an address that two identities share appears twice.
QList<ZMime::Types::AddrSpec> VacationUtils::defaultMailAliases(const QList<ZIdentityManagementCore::Identity> &identities)
{
    QList<ZMime::Types::AddrSpec> aliases;
    for (const ZIdentityManagementCore::Identity &identity : identities) {
        if (!identity.primaryEmailAddress().isEmpty()) {
            aliases.append(VacationUtils::addrSpecOf(identity.primaryEmailAddress()));
        }
        const QStringList emailAliases = identity.emailAliases();
        for (const QString &alias : emailAliases) {
            aliases.append(VacationUtils::addrSpecOf(alias));
        }
    }
    return aliases;
}

QList<ZMime::Types::AddrSpec> VacationUtils::defaultMailAliases()
{
    return defaultMailAliases(ZIdentityManagementCore::IdentityManager::self()->identities());
}

bool VacationUtils::defaultSendForSpam(const DefaultSources &sources)
{
    return sources.reactToSpam;
}

bool VacationUtils::defaultSendForSpam()
{
    return VacationSettings::self()->outOfOfficeReactToSpam();
}

QString VacationUtils::defaultDomainName(const DefaultSources &sources)
{
    return sources.domain;
}

QString VacationUtils::defaultDomainName()
{
    return VacationSettings::self()->outOfOfficeDomain();
}

VacationUtils::DefaultSources VacationUtils::currentDefaultSources()
{
    const VacationSettings *settings = VacationSettings::self();
    // The order follows the fields of DefaultSources. The identities are copied, so later changes
    // do not show in the result.
    return {settings->outOfOfficeReactToSpam(), settings->outOfOfficeDomain(), ZIdentityManagementCore::IdentityManager::self()->identities()};
}

QDate VacationUtils::defaultStartDate()
{
    return QDate::currentDate();
}

QDate VacationUtils::defaultEndDate()
{
    // With the default start date, a reply set up on 1 July ends on 8 July.
    return QDate::currentDate().addDays(7);
}
}
