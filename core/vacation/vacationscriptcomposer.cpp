/*
 * Writes a Vacation as the text of a Sieve script. Conditions, the vacation command with its mail
 * action, and the needed extensions are gathered separately and joined at the end, because the
 * require line comes first in the script but depends on what the other parts use. A reply that is
 * switched off is still written out in full, inside a block that never runs.
 */
#include "vacationscriptcomposer.h"
#include "sievestring.h"
#include "vacationutils_p.h"

#include <QRegularExpression>

namespace ZSieveCore
{
namespace
{
// A field of the reply as a Sieve string.
QString quoted(const QString &text)
{
    return SieveString::quoted(VacationUtils::lineFeedsOnly(text));
}

// Without a valid time the test compares whole days, so "le" still holds throughout the end date.
// With an end time of 12:00 it stops holding after 12:00:00 on that day.
QString dateCondition(const char *comparator, const QDate &date, const QTime &time)
{
    if (time.isValid()) {
        // Date and time written separately: a local time is never shifted by a clock change.
        const QString value = date.toString(u"yyyy-MM-dd") + u'T' + time.toString(u"HH:mm:ss");
        return QStringLiteral("currentdate :value \"%1\" \"iso8601\" \"%2\"").arg(QLatin1StringView(comparator), value);
    }
    return QStringLiteral("currentdate :value \"%1\" \"date\" \"%2\"").arg(QLatin1StringView(comparator), date.toString(u"yyyy-MM-dd"));
}

}

QString VacationUtils::composeScript(const Vacation &vacation)
{
    QStringList requirements{QStringLiteral("vacation")};
    if (vacation.startDate.isValid() || vacation.endDate.isValid()) {
        requirements << QStringLiteral("date") << QStringLiteral("relational");
    }

    // All of these must hold for the reply to be sent; an empty list means it depends on no test.
    QStringList conditions;
    if (vacation.startDate.isValid()) {
        conditions << dateCondition("ge", vacation.startDate, vacation.startTime);
    }
    if (vacation.endDate.isValid()) {
        conditions << dateCondition("le", vacation.endDate, vacation.endTime);
    }
    if (!vacation.sendForSpam) {
        conditions << QStringLiteral("not header :contains \"X-Spam-Flag\" \"YES\"");
    }
    // A domain holds no line break; one would end the hash comment that keeps the conditions
    // of a switched-off reply and turn the rest into live commands.
    QString domain = VacationUtils::lineFeedsOnly(vacation.reactOnDomain);
    domain.remove(QLatin1Char('\n'));
    // Tested after the line breaks are gone, so a domain made up only of them adds no condition.
    if (!domain.isEmpty()) {
        conditions << QStringLiteral("address :domain :contains \"from\" ") + quoted(domain);
    }

    QString command = QStringLiteral("vacation ");
    if (!vacation.aliases.isEmpty()) {
        QStringList addresses;
        for (const ZMime::Types::AddrSpec &alias : vacation.aliases) {
            addresses << quoted(alias.asString());
        }
        command += QStringLiteral(":addresses [ ") + addresses.join(QStringLiteral(", ")) + QStringLiteral(" ] ");
    }
    // Zero or a negative interval leaves :days out, and the server's own default applies.
    if (vacation.notificationInterval > 0) {
        command += QStringLiteral(":days %1 ").arg(vacation.notificationInterval);
    }
    if (!vacation.subject.trimmed().isEmpty()) {
        static const QRegularExpression lineBreaksAndTabs(QStringLiteral("[\n\t]+"));
        QString subject = VacationUtils::lineFeedsOnly(vacation.subject);
        // A subject has to stay on one line. A whole run becomes one space: "Away", line feed,
        // tab, "today" turns into "Away today".
        subject.replace(lineBreaksAndTabs, QStringLiteral(" "));
        command += QStringLiteral(":subject ") + SieveString::quoted(subject.trimmed()) + u' ';
    }
    QString body = VacationUtils::lineFeedsOnly(vacation.messageText.isEmpty() ? defaultMessageText() : vacation.messageText);
    // The text's own lines: the line break of "text:" after them ends the last one.
    if (body.endsWith(u'\n')) {
        body.chop(1);
    }
    // A line holding a single dot would end the "text:" block early, so leading dots are doubled.
    // The first line has no line feed before it and is handled separately below: the lines "." and
    // ".x" become ".." and "..x".
    body.replace(QStringLiteral("\n."), QStringLiteral("\n.."));
    if (body.startsWith(u'.')) {
        body.prepend(u'.');
    }
    command += QStringLiteral("text:\n") + body + QStringLiteral("\n.\n;");

    // The action is appended to the same command text, so it falls under the same conditions as
    // the reply. Keep adds nothing, as Sieve keeps a mail by default; a plain redirect or a
    // discard cancels that, while :copy preserves it.
    switch (vacation.mailAction) {
    case CopyTo:
        requirements << QStringLiteral("copy");
        command += QStringLiteral("\nredirect :copy ") + quoted(vacation.mailActionRecipient) + u';';
        break;
    case Redirect:
        command += QStringLiteral("\nredirect ") + quoted(vacation.mailActionRecipient) + u';';
        break;
    case Discard:
        command += QStringLiteral("\ndiscard;");
        break;
    case Keep:
        break;
    }

    QString script = QStringLiteral("require ") + SieveString::quotedList(requirements) + QStringLiteral(";\n\n");
    if (!conditions.isEmpty()) {
        // When switched off, the hash hides the conditions up to the line break, and "if false"
        // takes the block that follows. The conditions thus have to stay on this one line.
        script += (vacation.active ? QStringLiteral("if allof(") : QStringLiteral("if false # allof(")) + conditions.join(QStringLiteral(", ")) + QStringLiteral(")\n{\n\t") + command + QStringLiteral("\n}");
    } else if (vacation.active) {
        script += command;
    } else {
        script += QStringLiteral("if false\n{\n\t") + command + QStringLiteral("\n}");
    }
    return script + u'\n';
}

}
