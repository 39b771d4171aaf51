#include "vacationfixtures.h"

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveCore::VacationUtils;

namespace VacationFixtures
{
namespace
{
ZMime::Types::AddrSpec address(const QString &localPart, const QString &domain)
{
    return {localPart, domain};
}

Vacation readBackOf(Vacation vacation)
{
    vacation.valid = true;
    return vacation;
}

template<typename Change>
Record record(const char *name, Change change)
{
    Vacation vacation = reply();
    change(vacation);
    return {name, vacation, readBackOf(vacation)};
}
}

Vacation reply()
{
    Vacation vacation;
    vacation.messageText = u"I am away until Monday.\nIn urgent cases call 555-0100."_s;
    vacation.subject = u"Out of office"_s;
    vacation.notificationInterval = 7;
    vacation.active = true;
    return vacation;
}

QList<Record> records()
{
    const QDate start(2030, 7, 1);
    const QDate end(2030, 7, 14);
    QList<Record> list = {
        record("plain reply", [](Vacation &) {}),
        record("plain reply, inactive", [](Vacation &v) {
            v.active = false;
        }),
        record("start and end dates", [&](Vacation &v) {
            v.startDate = start;
            v.endDate = end;
        }),
        record("dates with times", [&](Vacation &v) {
            v.startDate = start;
            v.startTime = QTime(8, 30);
            v.endDate = end;
            v.endTime = QTime(18, 0, 15);
        }),
        record("start date only", [&](Vacation &v) {
            v.startDate = start;
        }),
        record("end date and time only", [&](Vacation &v) {
            v.endDate = end;
            v.endTime = QTime(23, 59, 59);
        }),
        record("spam not answered", [](Vacation &v) {
            v.sendForSpam = false;
        }),
        record("senders of one domain", [](Vacation &v) {
            v.reactOnDomain = u"example.org"_s;
        }),
        record("every guard", [&](Vacation &v) {
            v.startDate = start;
            v.endDate = end;
            v.sendForSpam = false;
            v.reactOnDomain = u"example.org"_s;
        }),
        record("every guard, inactive", [&](Vacation &v) {
            v.startDate = start;
            v.startTime = QTime(9, 0);
            v.endDate = end;
            v.sendForSpam = false;
            v.reactOnDomain = u"example.org"_s;
            v.active = false;
        }),
        record("redirect", [](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = u"deputy@example.com"_s;
        }),
        record("copy to, with a guard", [&](Vacation &v) {
            v.mailAction = CopyTo;
            v.mailActionRecipient = u"deputy@example.com"_s;
            v.endDate = end;
        }),
        record("discard", [](Vacation &v) {
            v.mailAction = Discard;
        }),
        record("discard, inactive, with a guard", [](Vacation &v) {
            v.mailAction = Discard;
            v.sendForSpam = false;
            v.active = false;
        }),
        record("redirect, inactive", [](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = u"deputy@example.com"_s;
            v.active = false;
        }),
        record("aliases", [](Vacation &v) {
            v.aliases = {address(u"me"_s, u"example.com"_s), address(u"john doe"_s, u"example.com"_s), address(u"a\"b\\c"_s, u"example.com"_s)};
        }),
        record("subject with quotes and backslashes", [](Vacation &v) {
            v.subject = u"Away: \"gone fishing\" \\o/"_s;
        }),
        record("body with lines starting with a dot", [](Vacation &v) {
            v.messageText = u".hidden first line\n.\n..two dots\nlast ."_s;
        }),
        record("body that is only a dot", [](Vacation &v) {
            v.messageText = u"."_s;
        }),
        record("no interval", [](Vacation &v) {
            v.notificationInterval = 0;
        }),
        record("no subject", [](Vacation &v) {
            v.subject.clear();
        }),
        record("recipient and domain with quotes and backslashes", [](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = u"\"odd\\name\"@example.com"_s;
            v.reactOnDomain = u"ex\"am\\ple.org"_s;
        }),
        record("non-ASCII text", [](Vacation &v) {
            v.subject = u"Abwesend – zurück am Montag"_s;
            v.messageText = u"Ich bin bis Montag nicht im Büro. Grüße, Zoë"_s;
            v.aliases = {address(u"zoë"_s, u"exämple.org"_s)};
        }),
    };

    // The subject is written on one line.
    Record tabs = record("subject with tabs and line feeds", [](Vacation &v) {
        v.subject = u"\tBack\n\non\t\tMonday \n"_s;
    });
    tabs.readBack.subject = u"Back on Monday"_s;
    list << tabs;
    return list;
}

QList<ServerCopy> serverCopies()
{
    Vacation untilJanuary = reply();
    untilJanuary.messageText = u"Back on Monday."_s;
    untilJanuary.subject = u"Away"_s;
    untilJanuary.endDate = QDate(2030, 1, 8);
    const QString untilJanuaryBlock = u"if allof(currentdate :value \"le\" \"date\" \"2030-01-08\")\n{\n\tvacation :days 7 :subject \"Away\" text:\nBack on Monday.\n.\n;\n}"_s;

    Vacation redirecting = reply();
    redirecting.messageText = u"Back on Monday."_s;
    redirecting.subject.clear();
    redirecting.mailAction = Redirect;
    redirecting.mailActionRecipient = u"desk@example.com"_s;
    const QString redirectingBlock = u"vacation :days 7 text:\nBack on Monday.\n.\n;\nredirect \"desk@example.com\";"_s;

    Vacation keeping = redirecting;
    keeping.mailAction = Keep;
    keeping.mailActionRecipient.clear();

    QString crlfBlock = untilJanuaryBlock;
    crlfBlock.replace(u"\n"_s, u"\r\n"_s);

    return {
        {"CRLF line ends, an old reply after a fileinto rule",
         u"require [\"fileinto\", \"vacation\"];\r\n\r\nif header :contains \"subject\" \"[list]\"\r\n{\r\n\tfileinto \"Lists\";\r\n}\r\n\r\n"
         u"vacation :days 3 text:\r\nOld reply.\r\n.\r\n;\r\n# the end\r\n"_s,
         untilJanuary,
         u"require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\r\n\r\nif header :contains \"subject\" \"[list]\"\r\n{\r\n\tfileinto \"Lists\";\r\n}\r\n\r\n"_s
             + crlfBlock + u"\r\n# the end\r\n"_s},
        {"leading blank lines, no reply yet",
         u"\n\n# my rules\nrequire \"fileinto\";\nfileinto \"Archive\";\n"_s,
         untilJanuary,
         u"\n\n# my rules\nrequire [\"date\", \"fileinto\", \"relational\", \"vacation\"];\n"_s + untilJanuaryBlock + u"\nfileinto \"Archive\";\n"_s},
        {"two require commands, no reply yet",
         u"require \"fileinto\";\nrequire \"envelope\";\nif envelope :is \"from\" \"a@example.com\" { fileinto \"A\"; }\n"_s,
         untilJanuary,
         u"require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\nrequire \"envelope\";\n"_s + untilJanuaryBlock
             + u"\nif envelope :is \"from\" \"a@example.com\" { fileinto \"A\"; }\n"_s},
        {"leading blank lines, an old reply",
         u"\r\n\r\nrequire [\"vacation\"];\r\nkeep;\r\nvacation \"old\";\r\nstop;\r\n"_s,
         untilJanuary,
         u"\r\n\r\nrequire [\"date\", \"relational\", \"vacation\"];\r\nkeep;\r\n"_s + crlfBlock + u"\r\nstop;\r\n"_s},
        {"require and reply sharing lines with other commands",
         u"require [\"vacation\", \"fileinto\"]; fileinto \"Copies\";\nkeep; vacation :days 2 \"old\"; stop;\n"_s,
         redirecting,
         u"require [\"fileinto\", \"vacation\"]; fileinto \"Copies\";\nkeep; "_s + redirectingBlock + u" stop;\n"_s},
        {"an old guarded reply among fileinto rules",
         u"require [\"fileinto\", \"vacation\"];\n"
         u"if header :contains \"list-id\" \"dev\" { fileinto \"Lists.dev\"; stop; }\n"
         u"if not header :contains \"X-Spam-Flag\" \"YES\" {\n    vacation :subject \"Old\" \"Old reply.\";\n    discard;\n}\n"
         u"if header :contains \"from\" \"boss\" { fileinto \"Boss\"; }\n"
         u"fileinto \"INBOX.rest\";\n"_s,
         untilJanuary,
         u"require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\n"
         u"if header :contains \"list-id\" \"dev\" { fileinto \"Lists.dev\"; stop; }\n"_s
             + untilJanuaryBlock
             + u"\nif header :contains \"from\" \"boss\" { fileinto \"Boss\"; }\n"
               u"fileinto \"INBOX.rest\";\n"_s},
        {"the old reply's redirect goes with it",
         u"require \"vacation\";\nvacation \"old\";\nredirect \"desk@example.com\";\nkeep;\n"_s,
         keeping,
         u"require \"vacation\";\nvacation :days 7 text:\nBack on Monday.\n.\n;\nkeep;\n"_s},
        {"no require command, no reply", u"keep;\n"_s, redirecting, u"require \"vacation\";\n"_s + redirectingBlock + u"\nkeep;\n"_s},
    };
}
}
