#include "vacationfixtures.h"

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
    vacation.messageText = QStringLiteral("I am away until Monday.\nIn urgent cases call 555-0100.");
    vacation.subject = QStringLiteral("Out of office");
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
            v.reactOnDomain = QStringLiteral("example.org");
        }),
        record("every guard", [&](Vacation &v) {
            v.startDate = start;
            v.endDate = end;
            v.sendForSpam = false;
            v.reactOnDomain = QStringLiteral("example.org");
        }),
        record("every guard, inactive", [&](Vacation &v) {
            v.startDate = start;
            v.startTime = QTime(9, 0);
            v.endDate = end;
            v.sendForSpam = false;
            v.reactOnDomain = QStringLiteral("example.org");
            v.active = false;
        }),
        record("redirect", [](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = QStringLiteral("deputy@example.com");
        }),
        record("copy to, with a guard", [&](Vacation &v) {
            v.mailAction = CopyTo;
            v.mailActionRecipient = QStringLiteral("deputy@example.com");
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
            v.mailActionRecipient = QStringLiteral("deputy@example.com");
            v.active = false;
        }),
        record("aliases", [](Vacation &v) {
            v.aliases = {address(QStringLiteral("me"), QStringLiteral("example.com")), address(QStringLiteral("john doe"), QStringLiteral("example.com")), address(QStringLiteral("a\"b\\c"), QStringLiteral("example.com"))};
        }),
        record("subject with quotes and backslashes", [](Vacation &v) {
            v.subject = QStringLiteral("Away: \"gone fishing\" \\o/");
        }),
        record("body with lines starting with a dot", [](Vacation &v) {
            v.messageText = QStringLiteral(".hidden first line\n.\n..two dots\nlast .");
        }),
        record("body that is only a dot", [](Vacation &v) {
            v.messageText = QStringLiteral(".");
        }),
        record("no interval", [](Vacation &v) {
            v.notificationInterval = 0;
        }),
        record("no subject", [](Vacation &v) {
            v.subject.clear();
        }),
        record("recipient and domain with quotes and backslashes", [](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = QStringLiteral("\"odd\\name\"@example.com");
            v.reactOnDomain = QStringLiteral("ex\"am\\ple.org");
        }),
        record("non-ASCII text", [](Vacation &v) {
            v.subject = QStringLiteral("Abwesend – zurück am Montag");
            v.messageText = QStringLiteral("Ich bin bis Montag nicht im Büro. Grüße, Zoë");
            v.aliases = {address(QStringLiteral("zoë"), QStringLiteral("exämple.org"))};
        }),
    };

    // The subject is written on one line.
    Record tabs = record("subject with tabs and line feeds", [](Vacation &v) {
        v.subject = QStringLiteral("\tBack\n\non\t\tMonday \n");
    });
    tabs.readBack.subject = QStringLiteral("Back on Monday");
    list << tabs;
    return list;
}

QList<ServerCopy> serverCopies()
{
    Vacation untilJanuary = reply();
    untilJanuary.messageText = QStringLiteral("Back on Monday.");
    untilJanuary.subject = QStringLiteral("Away");
    untilJanuary.endDate = QDate(2030, 1, 8);
    const QString untilJanuaryBlock = QStringLiteral("if allof(currentdate :value \"le\" \"date\" \"2030-01-08\")\n{\n\tvacation :days 7 :subject \"Away\" text:\nBack on Monday.\n.\n;\n}");

    Vacation redirecting = reply();
    redirecting.messageText = QStringLiteral("Back on Monday.");
    redirecting.subject.clear();
    redirecting.mailAction = Redirect;
    redirecting.mailActionRecipient = QStringLiteral("desk@example.com");
    const QString redirectingBlock = QStringLiteral("vacation :days 7 text:\nBack on Monday.\n.\n;\nredirect \"desk@example.com\";");

    Vacation keeping = redirecting;
    keeping.mailAction = Keep;
    keeping.mailActionRecipient.clear();

    QString crlfBlock = untilJanuaryBlock;
    crlfBlock.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));

    return {
        {"CRLF line ends, an old reply after a fileinto rule",
         QStringLiteral("require [\"fileinto\", \"vacation\"];\r\n\r\nif header :contains \"subject\" \"[list]\"\r\n{\r\n\tfileinto \"Lists\";\r\n}\r\n\r\n"
         "vacation :days 3 text:\r\nOld reply.\r\n.\r\n;\r\n# the end\r\n"),
         untilJanuary,
         QStringLiteral("require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\r\n\r\nif header :contains \"subject\" \"[list]\"\r\n{\r\n\tfileinto \"Lists\";\r\n}\r\n\r\n")
             + crlfBlock + QStringLiteral("\r\n# the end\r\n")},
        {"leading blank lines, no reply yet",
         QStringLiteral("\n\n# my rules\nrequire \"fileinto\";\nfileinto \"Archive\";\n"),
         untilJanuary,
         QStringLiteral("\n\n# my rules\nrequire [\"date\", \"fileinto\", \"relational\", \"vacation\"];\n") + untilJanuaryBlock + QStringLiteral("\nfileinto \"Archive\";\n")},
        {"two require commands, no reply yet",
         QStringLiteral("require \"fileinto\";\nrequire \"envelope\";\nif envelope :is \"from\" \"a@example.com\" { fileinto \"A\"; }\n"),
         untilJanuary,
         QStringLiteral("require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\nrequire \"envelope\";\n") + untilJanuaryBlock
             + QStringLiteral("\nif envelope :is \"from\" \"a@example.com\" { fileinto \"A\"; }\n")},
        {"leading blank lines, an old reply",
         QStringLiteral("\r\n\r\nrequire [\"vacation\"];\r\nkeep;\r\nvacation \"old\";\r\nstop;\r\n"),
         untilJanuary,
         QStringLiteral("\r\n\r\nrequire [\"date\", \"relational\", \"vacation\"];\r\nkeep;\r\n") + crlfBlock + QStringLiteral("\r\nstop;\r\n")},
        {"require and reply sharing lines with other commands",
         QStringLiteral("require [\"vacation\", \"fileinto\"]; fileinto \"Copies\";\nkeep; vacation :days 2 \"old\"; stop;\n"),
         redirecting,
         QStringLiteral("require [\"fileinto\", \"vacation\"]; fileinto \"Copies\";\nkeep; ") + redirectingBlock + QStringLiteral(" stop;\n")},
        {"an old guarded reply among fileinto rules",
         QStringLiteral("require [\"fileinto\", \"vacation\"];\n"
         "if header :contains \"list-id\" \"dev\" { fileinto \"Lists.dev\"; stop; }\n"
         "if not header :contains \"X-Spam-Flag\" \"YES\" {\n    vacation :subject \"Old\" \"Old reply.\";\n    discard;\n}\n"
         "if header :contains \"from\" \"boss\" { fileinto \"Boss\"; }\n"
         "fileinto \"INBOX.rest\";\n"),
         untilJanuary,
         QStringLiteral("require [\"date\", \"fileinto\", \"relational\", \"vacation\"];\n"
         "if header :contains \"list-id\" \"dev\" { fileinto \"Lists.dev\"; stop; }\n")
             + untilJanuaryBlock
             + QStringLiteral("\nif header :contains \"from\" \"boss\" { fileinto \"Boss\"; }\n"
               "fileinto \"INBOX.rest\";\n")},
        {"the old reply's redirect goes with it",
         QStringLiteral("require \"vacation\";\nvacation \"old\";\nredirect \"desk@example.com\";\nkeep;\n"),
         keeping,
         QStringLiteral("require \"vacation\";\nvacation :days 7 text:\nBack on Monday.\n.\n;\nkeep;\n")},
        {"no require command, no reply", QStringLiteral("keep;\n"), redirecting, QStringLiteral("require \"vacation\";\n") + redirectingBlock + QStringLiteral("\nkeep;\n")},
    };
}
}
