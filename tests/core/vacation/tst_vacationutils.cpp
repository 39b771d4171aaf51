/*
 * Pins down the exact results of the VacationUtils functions by comparing strings and records,
 * without running a Sieve program. composeScript turns a record into a script, mergeRequireLine
 * and updateVacationBlock fit that script into an existing one, and parseScript reads a record
 * back; the slots test these steps singly and then in a row. Tables of rows drive most of it, some
 * written here and some taken from the shared fixtures. Two slots change state that belongs to the
 * whole process, the identity manager and the settings singleton with its file, and each puts it
 * back at its end.
 */
#include "vacationcompare.h"
#include "vacationfixtures.h"
#include "vacationsettings.h"
#include "vacationutils.h"
#include "ztestmain.h"

#include <identitymanager.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

using namespace ZSieveCore::VacationUtils;
using ZMime::Types::AddrSpec;

// Vacation is a column type itself, the other two appear in columns as lists. Qt's meta-type
// system has to know them for addColumn and QFETCH.
Q_DECLARE_METATYPE(Vacation)
Q_DECLARE_METATYPE(ZIdentityManagementCore::Identity)
Q_DECLARE_METATYPE(AddrSpec)

namespace
{
// What parseScript must give for a script without a vacation command and for one that does not
// parse.
Vacation invalidRecord()
{
    return Vacation();
}

// The base for scripts that are read successfully. The interval starts at 0 because that is
// expected for a command without :days; rows whose script has the tag set their own value. change
// is called without a check, so it must not be empty.
Vacation validRecord(const std::function<void(Vacation &)> &change)
{
    Vacation vacation;
    vacation.valid = true;
    vacation.active = true;
    vacation.notificationInterval = 0;
    change(vacation);
    return vacation;
}
}

class VacationUtilsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        // Built with the system locale and the long format, so the expected text follows the
        // machine the test runs on.
        const QString tomorrow = QLocale::system().toString(QDate::currentDate().addDays(1), QLocale::LongFormat);
        QCOMPARE(defaultSubject(), QStringLiteral("Out of office till %1").arg(tomorrow));
        // Just the beginning and the end of the text are fixed here. The line break at the end
        // matters to the composer as well, which must not add another one after it.
        QVERIFY(defaultMessageText().startsWith(QStringLiteral("I am out of office till %1.\n\nIn urgent cases").arg(tomorrow)));
        QVERIFY(defaultMessageText().endsWith(QStringLiteral("-- \"enter your name and email address here\"\n")));
        QCOMPARE(defaultMailAction(), Keep);
        QCOMPARE(defaultNotificationInterval(), 7);
        QCOMPARE(defaultStartDate(), QDate::currentDate());
        QCOMPARE(defaultEndDate(), QDate::currentDate().addDays(7));
        QCOMPARE(mailAction(Keep), QStringLiteral("Keep"));
        QCOMPARE(mailAction(Discard), QStringLiteral("Discard"));
        QCOMPARE(mailAction(Redirect), QStringLiteral("Redirect to"));
        QCOMPARE(mailAction(CopyTo), QStringLiteral("Copy to"));
        // A number outside the enumeration gives the text for Keep instead of an empty string.
        QCOMPARE(mailAction(MailAction(9)), QStringLiteral("Keep"));
        QVERIFY(defaultMailAliases().isEmpty());
    }

    void defaultAliasesFollowTheIdentities()
    {
        using ZIdentityManagementCore::Identity;
        // Three shapes of identity: a primary address with aliases, aliases without a primary
        // address, and a primary address alone. One alias has a quoted local part, because it
        // contains a blank.
        const QList<Identity> identities{Identity(QStringLiteral("Me <me@work.example>"), {QStringLiteral("me@old.example"), QStringLiteral("\"my self\"@work.example")}),
                                         Identity(QString(), {QStringLiteral("home@home.example")}),
                                         Identity(QStringLiteral("second@work.example"))};
        // The order is part of the result: identity by identity, the primary address before its
        // aliases. An empty primary address adds no entry, the display name is dropped, and "\"my
        // self\"@work.example" loses its quotes and gives the local part "my self".
        const QList<AddrSpec> expected{{QStringLiteral("me"), QStringLiteral("work.example")},
                                       {QStringLiteral("me"), QStringLiteral("old.example")},
                                       {QStringLiteral("my self"), QStringLiteral("work.example")},
                                       {QStringLiteral("home"), QStringLiteral("home.example")},
                                       {QStringLiteral("second"), QStringLiteral("work.example")}};
        QCOMPARE(defaultMailAliases(identities), expected);
        QVERIFY(defaultMailAliases(QList<Identity>()).isEmpty());
        // The form without identities reads the process's identity manager.
        auto *manager = ZIdentityManagementCore::IdentityManager::self();
        // The same identities now go in through the manager, so both forms of the function must
        // give the same list.
        manager->setIdentities(identities);
        QCOMPARE(defaultMailAliases(), expected);
        QCOMPARE(currentDefaultSources().identities, identities);
        // The manager serves the whole process. Identities left in it would add aliases to the new
        // reply that defaultsFromTheSettings() expects to have none.
        manager->setIdentities({});
    }

    // A new reply takes the settings and identities it is given; no configuration file is read.
    void newReplyFromSources_data()
    {
        using ZIdentityManagementCore::Identity;
        // The first three columns are the sources handed in. The last is the alias list expected
        // from the identities, while flag and domain must arrive unchanged.
        QTest::addColumn<bool>("reactToSpam");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QList<Identity>>("identities");
        QTest::addColumn<QList<AddrSpec>>("aliases");
        QTest::newRow("nothing set") << false << QString() << QList<Identity>() << QList<AddrSpec>();
        QTest::newRow("spam and domain") << true << QStringLiteral("example.org") << QList<Identity>() << QList<AddrSpec>();
        QTest::newRow("identities") << false << QString() << QList<Identity>{Identity(QStringLiteral("Me <me@work.example>"), {QStringLiteral("me@old.example")})}
                                    << QList<AddrSpec>{{QStringLiteral("me"), QStringLiteral("work.example")}, {QStringLiteral("me"), QStringLiteral("old.example")}};
    }

    void newReplyFromSources()
    {
        using ZIdentityManagementCore::Identity;
        QFETCH(bool, reactToSpam);
        QFETCH(QString, domain);
        QFETCH(QList<Identity>, identities);
        QFETCH(QList<AddrSpec>, aliases);
        const DefaultSources sources{reactToSpam, domain, identities};
        QCOMPARE(defaultSendForSpam(sources), reactToSpam);
        QCOMPARE(defaultDomainName(sources), domain);
        // valid and active are not set, so a new reply is expected with whatever a default-made
        // record has there.
        Vacation expected;
        expected.messageText = defaultMessageText();
        expected.subject = defaultSubject();
        expected.notificationInterval = 7;
        expected.sendForSpam = reactToSpam;
        expected.reactOnDomain = domain;
        expected.aliases = aliases;
        // A script of nothing but white space counts as empty and leads to a new reply instead of
        // an invalid record.
        compareVacation(parseScript(QStringLiteral(" \n\t"), sources), expected);
        // The sources make no difference to a script that is there.
        const QString script = QStringLiteral("require \"vacation\";\nvacation :days 3 text:\nAway\n.\n;\n");
        // For an existing script the sources must not fill gaps. This one has neither subject nor
        // domain, and reading it with the row's sources has to give the same record as reading it
        // with empty ones.
        QCOMPARE(parseScript(script, sources), parseScript(script, DefaultSources()));
    }

    // The forms without sources read the administrator's file and the identity manager.
    void defaultsFromTheSettings()
    {
        // Checked before the file is written, so the values further down are known to come from
        // the file.
        QCOMPARE(defaultSendForSpam(), false);
        QCOMPARE(defaultDomainName(), QString());
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vacationsettingsrc");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[OutOfOffice]\nOutOfOfficeReactToSpam=true\nOutOfOfficeDomain=example.org\n");
        // Closed before read(), because written bytes may otherwise still be in the buffer of the
        // QFile.
        file.close();
        // The singleton may have been made long before this slot, so it has to be told to load the
        // new file.
        ZSieveCore::VacationSettings::self()->read();
        QCOMPARE(defaultSendForSpam(), true);
        QCOMPARE(defaultDomainName(), QStringLiteral("example.org"));
        QCOMPARE(currentDefaultSources().reactToSpam, true);
        QCOMPARE(currentDefaultSources().domain, QStringLiteral("example.org"));

        // An empty script starts a new reply from the defaults.
        Vacation expected;
        // Subject, text and interval come from the fixed defaults, the next two fields from the
        // file just written.
        expected.messageText = defaultMessageText();
        expected.subject = defaultSubject();
        expected.notificationInterval = 7;
        expected.sendForSpam = true;
        expected.reactOnDomain = QStringLiteral("example.org");
        compareVacation(parseScript(QStringLiteral(" \n\t")), expected);

        QVERIFY(QFile::remove(path));
        // The instance outlives this slot. Reading again with the file gone returns it to its
        // defaults.
        ZSieveCore::VacationSettings::self()->read();
    }

    void compose_data()
    {
        QTest::addColumn<Vacation>("vacation");
        QTest::addColumn<QString>("script");

        // The other records of this table are copies of this one with some fields changed. It has
        // no date, spam or domain condition, so the composer writes the command without an if
        // around it.
        Vacation plain;
        plain.messageText = QStringLiteral("I am away.");
        plain.subject = QStringLiteral("Away");
        plain.notificationInterval = 7;
        plain.active = true;
        QTest::newRow("no guards: the bare command")
            << plain << QStringLiteral("require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n");

        // With no conditions to remember, the block is a plain "if false". Conditions of an
        // inactive reply are written as a comment on that line, as the row with every guard shows.
        Vacation inactive = plain;
        inactive.active = false;
        QTest::newRow("no guards, inactive")
            << inactive << QStringLiteral("require [\"vacation\"];\n\nif false\n{\n\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n");

        // Even a single condition is wrapped in allof. currentdate belongs to the "date" extension
        // and :value to "relational", so one date adds two names to the require line.
        Vacation endOnly = plain;
        endOnly.endDate = QDate(2030, 1, 8);
        QTest::newRow("end date only")
            << endOnly
            << QStringLiteral("require [\"vacation\", \"date\", \"relational\"];\n\nif allof(currentdate :value \"le\" \"date\" \"2030-01-08\")\n{\n\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n");

        Vacation startWithTime = plain;
        startWithTime.startDate = QDate(2030, 1, 1);
        // Single digits on purpose: hour, minute and second must be padded to "07:05:09", as the
        // values are compared as text.
        startWithTime.startTime = QTime(7, 5, 9);
        startWithTime.endDate = QDate(2030, 1, 8);
        // An hour of 25 makes the QTime invalid, so the end is treated as a date without a time:
        // it is compared as "date", while the start, with its valid time, is compared as
        // "iso8601".
        startWithTime.endTime = QTime(25, 0);
        QTest::newRow("start with a time, end with an invalid time")
            << startWithTime
            << QStringLiteral("require [\"vacation\", \"date\", \"relational\"];\n\nif allof(currentdate :value \"ge\" \"iso8601\" \"2030-01-01T07:05:09\", "
               "currentdate :value \"le\" \"date\" \"2030-01-08\")\n{\n\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n");

        Vacation everything = plain;
        everything.startDate = QDate(2030, 1, 1);
        everything.sendForSpam = false;
        // The quote has to be escaped inside the Sieve string; otherwise it would end the string
        // after "exa".
        everything.reactOnDomain = QStringLiteral("exa\"mple.org");
        // A local part with a blank has to be quoted in the address, and those quotes are then
        // escaped for the Sieve string: john doe becomes \"john doe\"@example.org.
        everything.aliases = {{QStringLiteral("me"), QStringLiteral("example.org")}, {QStringLiteral("john doe"), QStringLiteral("example.org")}};
        everything.mailAction = CopyTo;
        // A backslash is the escape sign in Sieve strings, so one in the record is two in the
        // script. The copy also brings in :copy and with it the "copy" extension.
        everything.mailActionRecipient = QStringLiteral("a\\b@example.org");
        everything.active = false;
        QTest::newRow("every guard, aliases and copy, inactive")
            << everything
            << QStringLiteral("require [\"vacation\", \"date\", \"relational\", \"copy\"];\n\n"
               "if false # allof(currentdate :value \"ge\" \"date\" \"2030-01-01\", not header :contains \"X-Spam-Flag\" \"YES\", "
               "address :domain :contains \"from\" \"exa\\\"mple.org\")\n{\n"
               "\tvacation :addresses [ \"me@example.org\", \"\\\"john doe\\\"@example.org\" ] :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n"
               "redirect :copy \"a\\\\b@example.org\";\n}\n");

        // A line break in the domain would end the comment of a switched-off reply.
        Vacation brokenDomain = plain;
        // Only the line breaks are taken out, which leaves "x{}discard;if false #" on the comment
        // line. If they stayed, the second line would become the block of the if, and the discard
        // after it would run for every mail.
        brokenDomain.reactOnDomain = QStringLiteral("x\n{}\ndiscard;\r\nif false #");
        brokenDomain.active = false;
        QTest::newRow("line breaks in the domain of an inactive reply")
            << brokenDomain
            << QStringLiteral("require [\"vacation\"];\n\nif false # allof(address :domain :contains \"from\" \"x{}discard;if false #\")\n{\n"
               "\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n");

        // The action follows the reply as a command of its own. In a script without conditions it
        // is outside of any block, just like the reply.
        Vacation redirect = plain;
        redirect.mailAction = Redirect;
        redirect.mailActionRecipient = QStringLiteral("deputy@example.org");
        QTest::newRow("redirect after the command")
            << redirect << QStringLiteral("require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\nredirect \"deputy@example.org\";\n");

        Vacation discard = plain;
        discard.mailAction = Discard;
        // An interval of 0 leaves out :days, and a subject of white space alone leaves out
        // :subject, so the command shrinks to its text.
        discard.notificationInterval = 0;
        discard.subject = QStringLiteral("  \t ");
        QTest::newRow("discard, no interval, a blank subject")
            << discard << QStringLiteral("require [\"vacation\"];\n\nvacation text:\nI am away.\n.\n;\ndiscard;\n");

        Vacation subject = plain;
        subject.subject = QStringLiteral(" \"Away\"\t\t\\ back\n\nsoon ");
        QTest::newRow("subject on one line, escaped")
            << subject << QStringLiteral("require [\"vacation\"];\n\nvacation :days 7 :subject \"\\\"Away\\\" \\\\ back soon\" text:\nI am away.\n.\n;\n");

        Vacation dots = plain;
        // Just a dot at the start of a line is doubled: "." gives "..", ".x" gives "..x", and
        // "mid.dle" stays. The last line has no line break, so one is added before the dot that
        // closes the text.
        dots.messageText = QStringLiteral(".\n.x\nmid.dle\n.");
        QTest::newRow("dot-stuffed body") << dots << QStringLiteral("require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\n..\n..x\nmid.dle\n..\n.\n;\n");

        Vacation noBody = plain;
        noBody.messageText.clear();
        // The default text ends with a line break: no empty line is added before the dot.
        QVERIFY(defaultMessageText().endsWith(QStringLiteral("\n")));
        QTest::newRow("no body: the default text")
            << noBody << QStringLiteral("require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\n") + defaultMessageText() + QStringLiteral(".\n;\n");

        // Carriage returns are line breaks in every field; a body keeps its own lines only.
        Vacation returns = plain;
        returns.subject = QStringLiteral("Away\r\nuntil\rMonday");
        // CR LF counts as one break and a lone CR as one too, so this is three lines. The break at
        // the end closes the third line and gives no empty fourth one.
        returns.messageText = QStringLiteral("one\r\ntwo\rthree\r\n");
        // In the domain the break is dropped, so the condition compares with plain "example.org".
        returns.reactOnDomain = QStringLiteral("example.org\r");
        returns.mailAction = Redirect;
        returns.mailActionRecipient = QStringLiteral("deputy@example.org\r");
        QTest::newRow("carriage returns")
            << returns
            << QStringLiteral("require [\"vacation\"];\n\nif allof(address :domain :contains \"from\" \"example.org\")\n{\n\tvacation :days 7 :subject \"Away until Monday\" "
               "text:\none\ntwo\nthree\n.\n;\nredirect \"deputy@example.org\n\";\n}\n");
        Vacation ending = plain;
        // The first break ends the line and the second makes an empty line that belongs to the
        // text. Neither may be trimmed, and no third one is added.
        ending.messageText = QStringLiteral("I am away.\n\n");
        QTest::newRow("a body ending with line breaks")
            << ending << QStringLiteral("require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\nI am away.\n\n.\n;\n");
    }

    void compose()
    {
        QFETCH(Vacation, vacation);
        QFETCH(QString, script);
        QCOMPARE(composeScript(vacation), script);
    }

    void roundTrip_data()
    {
        // There is a column for the record read back because composing does not keep every field
        // as it was given: line breaks in a subject, for example, become blanks.
        QTest::addColumn<Vacation>("vacation");
        QTest::addColumn<Vacation>("readBack");
        for (const VacationFixtures::Record &record : VacationFixtures::records()) {
            QTest::newRow(record.name) << record.vacation << record.readBack;
        }
    }

    void roundTrip()
    {
        QFETCH(Vacation, vacation);
        QFETCH(Vacation, readBack);
        const QString script = composeScript(vacation);
        compareVacation(parseScript(script), readBack);
        // A failed comparison inside compareVacation returns to this slot as if nothing had
        // happened, so the result is asked for here. The script is then printed, and the second
        // reading is left out.
        if (QTest::currentTestFailed()) {
            qWarning().noquote() << script;
            return;
        }
        // Read from a server copy with CRLF line ends and blank lines around it, too.
        QString served = QStringLiteral("\r\n") + script;
        // The first replace also hits the "\r\n" put in front and makes it "\r\r\n"; the second
        // folds the doubled CR, so the whole script ends up with plain CRLF.
        served.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
        compareVacation(parseScript(served + QStringLiteral("\r\n\r\n")), readBack);
    }

    // Scripts of other tools read back correctly, or are not taken for out-of-office scripts.
    void otherTools_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Vacation>("expected");

        // The address in :from has no place in the expected record; its presence must simply not
        // disturb the reading of the other tags.
        QTest::newRow(":addresses and :from")
            << QStringLiteral("require [\"vacation\"];\nvacation :from \"me@example.com\" :addresses [\"me@example.com\", \"Me Too <me2@example.com>\"] "
               ":days 5 :subject \"Gone\" \"Back on Monday.\";\n")
            << validRecord([](Vacation &v) {
                   v.aliases = {{QStringLiteral("me"), QStringLiteral("example.com")}, {QStringLiteral("me2"), QStringLiteral("example.com")}};
                   v.notificationInterval = 5;
                   v.subject = QStringLiteral("Gone");
                   v.messageText = QStringLiteral("Back on Monday.");
               });
        // Sieve allows a list wherever a test takes several keys, so ["2030-01-01"] means the same
        // as the bare string and must be read as the same date.
        QTest::newRow("currentdate with one-item string lists")
            << QStringLiteral("require [\"vacation\", \"date\", \"relational\"];\n"
               "if allof(currentdate :value \"ge\" \"date\" [\"2030-01-01\"], currentdate :value \"le\" \"date\" [\"2030-01-08\"]) {\n"
               "  vacation :days 1 \"Away.\";\n}\n")
            << validRecord([](Vacation &v) {
                   v.startDate = QDate(2030, 1, 1);
                   v.endDate = QDate(2030, 1, 8);
                   v.notificationInterval = 1;
                   v.messageText = QStringLiteral("Away.");
               });
        // The date and the spam condition stand in an if that does not contain the reply. The
        // expected record therefore has neither a start date nor a spam guard, and the fileinto
        // rules around it do not make the script invalid.
        QTest::newRow("reply inside a larger script with fileinto rules and stop")
            << QStringLiteral("require [\"fileinto\", \"vacation\", \"date\", \"relational\"];\n"
               "# lists first\n"
               "if address :domain :contains \"from\" \"lists.example.org\" {\n  fileinto \"Lists\";\n  stop;\n}\n"
               "if allof(currentdate :value \"ge\" \"date\" \"2030-01-01\", not header :contains \"X-Spam-Flag\" \"YES\") {\n  fileinto \"Archive\";\n}\n"
               "vacation :days 2 :subject \"Away\" \"I am away.\";\n"
               "if header :contains \"to\" \"boss\" { fileinto \"Boss\"; }\n"
               "fileinto \"INBOX.rest\";\nstop;\n")
            << validRecord([](Vacation &v) {
                   v.notificationInterval = 2;
                   v.subject = QStringLiteral("Away");
                   v.messageText = QStringLiteral("I am away.");
               });
        // Four ifs, but only the one around the vacation command counts: its end date is taken
        // over, while the domain and the spam test of its neighbours are not.
        QTest::newRow("guards of other rules are not the reply's")
            << QStringLiteral("require [\"fileinto\", \"vacation\", \"date\", \"relational\"];\n"
               "if address :domain :contains \"from\" \"lists.example.org\" { fileinto \"Lists\"; }\n"
               "if not header :contains \"X-Spam-Flag\" \"YES\" { fileinto \"Clean\"; }\n"
               "if allof(currentdate :value \"le\" \"date\" \"2030-02-01\") {\n  vacation \"Away.\";\n}\n"
               "if header :contains \"to\" \"boss\" { discard; }\n")
            << validRecord([](Vacation &v) {
                   v.endDate = QDate(2030, 2, 1);
                   v.messageText = QStringLiteral("Away.");
               });
        // With a stop beside it the if is the user's rule, and its date the user's condition.
        QTest::newRow("the guards of a rule that also stops are the user's")
            << QStringLiteral("require [\"vacation\", \"date\", \"relational\"];\n"
               "if allof(currentdate :value \"le\" \"date\" \"2030-02-01\") {\n  vacation \"Away.\";\n  stop;\n}\n")
            << validRecord([](Vacation &v) {
                   v.messageText = QStringLiteral("Away.");
               });
        // Sieve identifiers and tags are case-insensitive, so commands, tests and tags must be
        // recognised in mixed case. The expected record is valid although the require line does
        // not name "copy", so reading does not depend on that.
        QTest::newRow("identifiers in capitals")
            << QStringLiteral("REQUIRE [\"vacation\", \"date\", \"relational\"];\nIF AllOf(CurrentDate :Value \"le\" \"date\" \"2030-02-01\") {\n  Vacation :Days 3 :Subject \"S\" \"Away.\";\n  Redirect :Copy \"b@example.org\";\n}\n")
            << validRecord([](Vacation &v) {
                   v.endDate = QDate(2030, 2, 1);
                   v.messageText = QStringLiteral("Away.");
                   v.subject = QStringLiteral("S");
                   v.notificationInterval = 3;
                   v.mailAction = CopyTo;
                   v.mailActionRecipient = QStringLiteral("b@example.org");
               });
        // The composer keeps the conditions of an inactive reply in the comment behind "if false",
        // so that comment is looked at when reading. Ordinary words in it must neither add a
        // condition nor make the record invalid.
        QTest::newRow("inactive by hand, a comment that holds no conditions")
            << QStringLiteral("require \"vacation\";\nif false # switched off for now\n{\n  vacation \"Away.\";\n}\n") << validRecord([](Vacation &v) {
                   v.active = false;
                   v.messageText = QStringLiteral("Away.");
               });
        // Here valid is false although the text has been read and the reply is known to be
        // inactive. Callers therefore have to look at valid and not at whether there is a text.
        QTest::newRow("inactive by hand, a comment that is no test")
            << QStringLiteral("require \"vacation\";\nif false # don't (yet)\n{\n  vacation \"Away.\";\n}\n") << validRecord([](Vacation &v) {
                   v.valid = false;
                   v.active = false;
                   v.messageText = QStringLiteral("Away.");
               });
        // Only a "." followed by another "." is stuffing.
        QTest::newRow("a body whose lines start with single dots")
            << QStringLiteral("require \"vacation\";\nvacation text:\n. Thanks\n..stuffed\n.\n;\n") << validRecord([](Vacation &v) {
                   v.notificationInterval = 0;
                   v.messageText = QStringLiteral(". Thanks\n.stuffed");
               });
        QTest::newRow("no vacation command") << QStringLiteral("require \"fileinto\";\nfileinto \"Archive\";\n") << invalidRecord();
        // The semicolon after the command is missing. The whole script is refused, with no attempt
        // to rescue the parts that could be read.
        QTest::newRow("syntax error") << QStringLiteral("require \"vacation\";\nvacation \"Away.\"\n") << invalidRecord();
    }

    void otherTools()
    {
        QFETCH(QString, script);
        QFETCH(Vacation, expected);
        compareVacation(parseScript(script), expected);
    }

    void mergeRequireLine_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("otherScript");
        QTest::addColumn<QString>("merged");

        // Has a body besides its require line, to show that merging takes over just the extension
        // names and not the reply, unless the old script is empty.
        const QString reply = QStringLiteral("require [\"vacation\"];\n\nvacation text:\nx\n.\n;\n");
        // A single extension is written as a plain string; the list form with brackets appears
        // from two names on.
        QTest::newRow("no require command, only vacation wanted: the single-string form first")
            << QStringLiteral("keep;\n") << reply << QStringLiteral("require \"vacation\";\nkeep;\n");
        // The three names on each side share "vacation", so the union has five, each listed once.
        // The command is exchanged where it stands, and the comments before and behind it stay.
        QTest::newRow("union, sorted, in place")
            << QStringLiteral("# mine\nrequire [\"vacation\", \"fileinto\", \"copy\"]; # why\nkeep;") << QStringLiteral("require [\"vacation\", \"date\", \"relational\"];")
            << QStringLiteral("# mine\nrequire [\"copy\", \"date\", \"fileinto\", \"relational\", \"vacation\"]; # why\nkeep;");
        // Sorted by character code and not by alphabet: "Z" comes before "a".
        QTest::newRow("sorted with capitals first") << QStringLiteral("require \"Zed\";") << QStringLiteral("require \"alpha\";") << QStringLiteral("require [\"Zed\", \"alpha\"];");
        // The name contains an escaped quote. It must be unescaped when read and escaped again
        // when written, or the string would end in the middle of the name.
        QTest::newRow("odd names stay one string each")
            << QStringLiteral("require \"a\\\"b\";") << QStringLiteral("require \"vacation\";") << QStringLiteral("require [\"a\\\"b\", \"vacation\"];");
        // The reply uses LF and the script CRLF. The script decides, so the result does not mix
        // line ends.
        QTest::newRow("CRLF: the line goes in with the script's own line break")
            << QStringLiteral("keep;\r\nstop;\r\n") << reply << QStringLiteral("require \"vacation\";\r\nkeep;\r\nstop;\r\n");
        QTest::newRow("neither has one") << QStringLiteral("keep;") << QStringLiteral("stop;") << QStringLiteral("keep;");
        // An old script of white space alone gives way to the whole other script, reply included.
        // In the opposite case, in the row below, the script stays as it is.
        QTest::newRow("empty script") << QStringLiteral(" \n") << reply << reply;
        QTest::newRow("empty other script") << QStringLiteral("keep;") << QStringLiteral("\n") << QStringLiteral("keep;");
    }

    void mergeRequireLine()
    {
        QFETCH(QString, script);
        QFETCH(QString, otherScript);
        QFETCH(QString, merged);
        // The full name is needed because inside the class the slot of the same name hides the
        // function.
        QCOMPARE(ZSieveCore::VacationUtils::mergeRequireLine(script, otherScript), merged);
    }

    void updateVacationBlock_data()
    {
        QTest::addColumn<QString>("oldScript");
        QTest::addColumn<QString>("newScript");
        QTest::addColumn<QString>("updated");

        // Its require line never shows up in the results below, save for the empty old script:
        // this function places the block only, and the require line is left to mergeRequireLine.
        const QString reply = QStringLiteral("require [\"vacation\"];\n\nvacation text:\nnew\n.\n;\n");
        QTest::newRow("no reply: after the require command")
            << QStringLiteral("require [\"vacation\"];\nkeep;\n") << reply << QStringLiteral("require [\"vacation\"];\nvacation text:\nnew\n.\n;\nkeep;\n");
        // The block starts a line of its own even though the script has no line break to offer,
        // and none is added at the end.
        QTest::newRow("no reply, require on the last line") << QStringLiteral("require \"vacation\";") << reply << QStringLiteral("require \"vacation\";\nvacation text:\nnew\n.\n;");
        // Sieve wants require commands before all others, so the reply may only go behind the last
        // one of the opening group.
        QTest::newRow("no reply, two require commands: after both")
            << QStringLiteral("require \"fileinto\";\nrequire [\"envelope\", \"vacation\"];\nif envelope \"from\" \"a@b\" { fileinto \"x\"; }\n") << reply
            << QStringLiteral("require \"fileinto\";\nrequire [\"envelope\", \"vacation\"];\nvacation text:\nnew\n.\n;\nif envelope \"from\" \"a@b\" { fileinto \"x\"; }\n");
        // A require that comes after another command is not part of the opening group and does not
        // pull the reply behind it.
        QTest::newRow("no reply, a require only after another command: in front")
            << QStringLiteral("keep;\nrequire \"vacation\";\n") << reply << QStringLiteral("vacation text:\nnew\n.\n;\nkeep;\nrequire \"vacation\";\n");
        QTest::newRow("no reply, no require: in front") << QStringLiteral("keep;\n") << reply << QStringLiteral("vacation text:\nnew\n.\n;\nkeep;\n");
        // The comment stays on the line of the require command it belongs to, and the reply goes
        // on the line after it.
        QTest::newRow("no reply, a comment behind the require command")
            << QStringLiteral("require \"vacation\"; # for the reply\nkeep;\n") << reply << QStringLiteral("require \"vacation\"; # for the reply\nvacation text:\nnew\n.\n;\nkeep;\n");
        // Moving on to the end of the line, as with a comment, would land inside the text: string
        // of the reject command and break it. The block therefore goes directly behind the
        // semicolon of the require command.
        QTest::newRow("no reply, a command behind the require command whose string spans lines")
            << QStringLiteral("require [\"vacation\", \"reject\"]; reject text:\nNo.\n.\n;\n") << reply
            << QStringLiteral("require [\"vacation\", \"reject\"];\nvacation text:\nnew\n.\n; reject text:\nNo.\n.\n;\n");
        // What surrounds the old command on its line is left alone, so the note now follows the
        // semicolon of the new reply.
        QTest::newRow("an unguarded reply, replaced in place")
            << QStringLiteral("keep;\nvacation \"old\"; # note\nstop;\n") << reply << QStringLiteral("keep;\nvacation text:\nnew\n.\n; # note\nstop;\n");
        // The old command is alone on its line, so its indentation and its CRLF go too, and no
        // empty line is left.
        QTest::newRow("a new script without a reply: the old one goes with its line")
            << QStringLiteral("keep;\n  vacation \"old\";\r\nstop;\n") << QStringLiteral("keep;") << QStringLiteral("keep;\nstop;\n");
        // Other commands share the line, so only the command itself is removed. The blanks on both
        // sides of it remain, which makes two between "keep;" and "stop;".
        QTest::newRow("a new script without a reply: an old one sharing its line goes alone")
            << QStringLiteral("keep; vacation \"old\"; stop;\n") << QStringLiteral("keep;") << QStringLiteral("keep;  stop;\n");
        QTest::newRow("empty old script") << QStringLiteral("\n\n") << reply << reply;
        QTest::newRow("empty new script") << QStringLiteral("keep;") << QStringLiteral(" ") << QStringLiteral("keep;");
        // A reply switched on never stays in a rule of the user's that never runs: it goes in
        // front of that rule, which stays as it was but for the old reply.
        QTest::newRow("switched on, out of the user's switched-off rule")
            << QStringLiteral("require \"vacation\";\nif false {\n  vacation \"old\";\n  keep;\n}\nstop;\n") << reply
            << QStringLiteral("require \"vacation\";\nvacation text:\nnew\n.\n;\nif false {\n  keep;\n}\nstop;\n");
        // An if and its elsif cannot be separated, so the reply goes in front of the whole chain,
        // though in the middle of a line, and a line break follows it. The emptied block stays, as
        // the elsif needs it.
        QTest::newRow("switched on, out of a switched-off if with an elsif")
            << QStringLiteral("keep; if false { vacation \"old\"; } elsif true { stop; }\n") << reply
            << QStringLiteral("keep; vacation text:\nnew\n.\n;\nif false {  } elsif true { stop; }\n");
        // An inactive reply sends nothing wherever it stands, so it is not moved. It brings its
        // own "if false", which is why two of them are nested in the result.
        QTest::newRow("switched off, in place in the user's switched-off rule")
            << QStringLiteral("if false { vacation \"old\"; keep; }\n") << QStringLiteral("require [\"vacation\"];\n\nif false\n{\n\tvacation text:\nnew\n.\n;\n}\n")
            << QStringLiteral("if false { if false\n{\n\tvacation text:\nnew\n.\n;\n} keep; }\n");
    }

    void updateVacationBlock()
    {
        QFETCH(QString, oldScript);
        QFETCH(QString, newScript);
        QFETCH(QString, updated);
        QCOMPARE(ZSieveCore::VacationUtils::updateVacationBlock(oldScript, newScript), updated);
    }

    // What the create job makes of a server copy: the user's rules come out unchanged.
    void serverCopies_data()
    {
        // The expected text in the fixture is the complete script, so a change to a user's rule
        // shows up as well as a wrong reply.
        QTest::addColumn<QString>("oldScript");
        QTest::addColumn<Vacation>("reply");
        QTest::addColumn<QString>("expected");
        for (const VacationFixtures::ServerCopy &copy : VacationFixtures::serverCopies()) {
            QTest::newRow(copy.name) << copy.oldScript << copy.reply << copy.expected;
        }
    }

    void serverCopies()
    {
        QFETCH(QString, oldScript);
        QFETCH(Vacation, reply);
        QFETCH(QString, expected);
        const QString newScript = composeScript(reply);
        // Merge first, then update: the block is put into the script that already has the new
        // extensions in its require line.
        const QString merged = ZSieveCore::VacationUtils::mergeRequireLine(oldScript, newScript);
        QCOMPARE(ZSieveCore::VacationUtils::updateVacationBlock(merged, newScript), expected);
        // And the result reads as the new reply.
        Vacation readBack = reply;
        // valid is a result of reading, so it is set by hand on the expected record. The other
        // fields must come back as they were composed, even with the user's rules around the
        // reply.
        readBack.valid = true;
        compareVacation(parseScript(expected), readBack);
    }
};

ZSIEVE_TEST_MAIN(VacationUtilsTest)

#include "tst_vacationutils.moc"
