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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveCore::VacationUtils;
using ZMime::Types::AddrSpec;

Q_DECLARE_METATYPE(Vacation)
Q_DECLARE_METATYPE(ZIdentityManagementCore::Identity)
Q_DECLARE_METATYPE(AddrSpec)

namespace
{
Vacation invalidRecord()
{
    return Vacation();
}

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
        const QString tomorrow = QLocale::system().toString(QDate::currentDate().addDays(1), QLocale::LongFormat);
        QCOMPARE(defaultSubject(), u"Out of office till %1"_s.arg(tomorrow));
        QVERIFY(defaultMessageText().startsWith(u"I am out of office till %1.\n\nIn urgent cases"_s.arg(tomorrow)));
        QVERIFY(defaultMessageText().endsWith(u"-- \"enter your name and email address here\"\n"_s));
        QCOMPARE(defaultMailAction(), Keep);
        QCOMPARE(defaultNotificationInterval(), 7);
        QCOMPARE(defaultStartDate(), QDate::currentDate());
        QCOMPARE(defaultEndDate(), QDate::currentDate().addDays(7));
        QCOMPARE(mailAction(Keep), u"Keep"_s);
        QCOMPARE(mailAction(Discard), u"Discard"_s);
        QCOMPARE(mailAction(Redirect), u"Redirect to"_s);
        QCOMPARE(mailAction(CopyTo), u"Copy to"_s);
        QCOMPARE(mailAction(MailAction(9)), u"Keep"_s);
        QVERIFY(defaultMailAliases().isEmpty());
    }

    void defaultAliasesFollowTheIdentities()
    {
        using ZIdentityManagementCore::Identity;
        const QList<Identity> identities{Identity(u"Me <me@work.example>"_s, {u"me@old.example"_s, u"\"my self\"@work.example"_s}),
                                         Identity(QString(), {u"home@home.example"_s}),
                                         Identity(u"second@work.example"_s)};
        const QList<AddrSpec> expected{{u"me"_s, u"work.example"_s},
                                       {u"me"_s, u"old.example"_s},
                                       {u"my self"_s, u"work.example"_s},
                                       {u"home"_s, u"home.example"_s},
                                       {u"second"_s, u"work.example"_s}};
        QCOMPARE(defaultMailAliases(identities), expected);
        QVERIFY(defaultMailAliases(QList<Identity>()).isEmpty());
        // The form without identities reads the process's identity manager.
        auto *manager = ZIdentityManagementCore::IdentityManager::self();
        manager->setIdentities(identities);
        QCOMPARE(defaultMailAliases(), expected);
        QCOMPARE(currentDefaultSources().identities, identities);
        manager->setIdentities({});
    }

    // A new reply takes the settings and identities it is given; no configuration file is read.
    void newReplyFromSources_data()
    {
        using ZIdentityManagementCore::Identity;
        QTest::addColumn<bool>("reactToSpam");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QList<Identity>>("identities");
        QTest::addColumn<QList<AddrSpec>>("aliases");
        QTest::newRow("nothing set") << false << QString() << QList<Identity>() << QList<AddrSpec>();
        QTest::newRow("spam and domain") << true << u"example.org"_s << QList<Identity>() << QList<AddrSpec>();
        QTest::newRow("identities") << false << QString() << QList<Identity>{Identity(u"Me <me@work.example>"_s, {u"me@old.example"_s})}
                                    << QList<AddrSpec>{{u"me"_s, u"work.example"_s}, {u"me"_s, u"old.example"_s}};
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
        Vacation expected;
        expected.messageText = defaultMessageText();
        expected.subject = defaultSubject();
        expected.notificationInterval = 7;
        expected.sendForSpam = reactToSpam;
        expected.reactOnDomain = domain;
        expected.aliases = aliases;
        compareVacation(parseScript(u" \n\t"_s, sources), expected);
        // The sources make no difference to a script that is there.
        const QString script = u"require \"vacation\";\nvacation :days 3 text:\nAway\n.\n;\n"_s;
        QCOMPARE(parseScript(script, sources), parseScript(script, DefaultSources()));
    }

    // The forms without sources read the administrator's file and the identity manager.
    void defaultsFromTheSettings()
    {
        QCOMPARE(defaultSendForSpam(), false);
        QCOMPARE(defaultDomainName(), QString());
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/vacationsettingsrc"_s;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[OutOfOffice]\nOutOfOfficeReactToSpam=true\nOutOfOfficeDomain=example.org\n");
        file.close();
        ZSieveCore::VacationSettings::self()->read();
        QCOMPARE(defaultSendForSpam(), true);
        QCOMPARE(defaultDomainName(), u"example.org"_s);
        QCOMPARE(currentDefaultSources().reactToSpam, true);
        QCOMPARE(currentDefaultSources().domain, u"example.org"_s);

        // An empty script starts a new reply from the defaults.
        Vacation expected;
        expected.messageText = defaultMessageText();
        expected.subject = defaultSubject();
        expected.notificationInterval = 7;
        expected.sendForSpam = true;
        expected.reactOnDomain = u"example.org"_s;
        compareVacation(parseScript(u" \n\t"_s), expected);

        QVERIFY(QFile::remove(path));
        ZSieveCore::VacationSettings::self()->read();
    }

    void compose_data()
    {
        QTest::addColumn<Vacation>("vacation");
        QTest::addColumn<QString>("script");

        Vacation plain;
        plain.messageText = u"I am away."_s;
        plain.subject = u"Away"_s;
        plain.notificationInterval = 7;
        plain.active = true;
        QTest::newRow("no guards: the bare command")
            << plain << u"require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n"_s;

        Vacation inactive = plain;
        inactive.active = false;
        QTest::newRow("no guards, inactive")
            << inactive << u"require [\"vacation\"];\n\nif false\n{\n\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n"_s;

        Vacation endOnly = plain;
        endOnly.endDate = QDate(2030, 1, 8);
        QTest::newRow("end date only")
            << endOnly
            << u"require [\"vacation\", \"date\", \"relational\"];\n\nif allof(currentdate :value \"le\" \"date\" \"2030-01-08\")\n{\n\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n"_s;

        Vacation startWithTime = plain;
        startWithTime.startDate = QDate(2030, 1, 1);
        startWithTime.startTime = QTime(7, 5, 9);
        startWithTime.endDate = QDate(2030, 1, 8);
        startWithTime.endTime = QTime(25, 0);
        QTest::newRow("start with a time, end with an invalid time")
            << startWithTime
            << u"require [\"vacation\", \"date\", \"relational\"];\n\nif allof(currentdate :value \"ge\" \"iso8601\" \"2030-01-01T07:05:09\", "
               u"currentdate :value \"le\" \"date\" \"2030-01-08\")\n{\n\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n"_s;

        Vacation everything = plain;
        everything.startDate = QDate(2030, 1, 1);
        everything.sendForSpam = false;
        everything.reactOnDomain = u"exa\"mple.org"_s;
        everything.aliases = {{u"me"_s, u"example.org"_s}, {u"john doe"_s, u"example.org"_s}};
        everything.mailAction = CopyTo;
        everything.mailActionRecipient = u"a\\b@example.org"_s;
        everything.active = false;
        QTest::newRow("every guard, aliases and copy, inactive")
            << everything
            << u"require [\"vacation\", \"date\", \"relational\", \"copy\"];\n\n"
               u"if false # allof(currentdate :value \"ge\" \"date\" \"2030-01-01\", not header :contains \"X-Spam-Flag\" \"YES\", "
               u"address :domain :contains \"from\" \"exa\\\"mple.org\")\n{\n"
               u"\tvacation :addresses [ \"me@example.org\", \"\\\"john doe\\\"@example.org\" ] :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n"
               u"redirect :copy \"a\\\\b@example.org\";\n}\n"_s;

        // A line break in the domain would end the comment of a switched-off reply.
        Vacation brokenDomain = plain;
        brokenDomain.reactOnDomain = u"x\n{}\ndiscard;\r\nif false #"_s;
        brokenDomain.active = false;
        QTest::newRow("line breaks in the domain of an inactive reply")
            << brokenDomain
            << u"require [\"vacation\"];\n\nif false # allof(address :domain :contains \"from\" \"x{}discard;if false #\")\n{\n"
               u"\tvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\n}\n"_s;

        Vacation redirect = plain;
        redirect.mailAction = Redirect;
        redirect.mailActionRecipient = u"deputy@example.org"_s;
        QTest::newRow("redirect after the command")
            << redirect << u"require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\nI am away.\n.\n;\nredirect \"deputy@example.org\";\n"_s;

        Vacation discard = plain;
        discard.mailAction = Discard;
        discard.notificationInterval = 0;
        discard.subject = u"  \t "_s;
        QTest::newRow("discard, no interval, a blank subject")
            << discard << u"require [\"vacation\"];\n\nvacation text:\nI am away.\n.\n;\ndiscard;\n"_s;

        Vacation subject = plain;
        subject.subject = u" \"Away\"\t\t\\ back\n\nsoon "_s;
        QTest::newRow("subject on one line, escaped")
            << subject << u"require [\"vacation\"];\n\nvacation :days 7 :subject \"\\\"Away\\\" \\\\ back soon\" text:\nI am away.\n.\n;\n"_s;

        Vacation dots = plain;
        dots.messageText = u".\n.x\nmid.dle\n."_s;
        QTest::newRow("dot-stuffed body") << dots << u"require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\n..\n..x\nmid.dle\n..\n.\n;\n"_s;

        Vacation noBody = plain;
        noBody.messageText.clear();
        // The default text ends with a line break: no empty line is added before the dot.
        QVERIFY(defaultMessageText().endsWith(u"\n"_s));
        QTest::newRow("no body: the default text")
            << noBody << u"require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\n"_s + defaultMessageText() + u".\n;\n"_s;

        // Carriage returns are line breaks in every field; a body keeps its own lines only.
        Vacation returns = plain;
        returns.subject = u"Away\r\nuntil\rMonday"_s;
        returns.messageText = u"one\r\ntwo\rthree\r\n"_s;
        returns.reactOnDomain = u"example.org\r"_s;
        returns.mailAction = Redirect;
        returns.mailActionRecipient = u"deputy@example.org\r"_s;
        QTest::newRow("carriage returns")
            << returns
            << u"require [\"vacation\"];\n\nif allof(address :domain :contains \"from\" \"example.org\")\n{\n\tvacation :days 7 :subject \"Away until Monday\" "
               u"text:\none\ntwo\nthree\n.\n;\nredirect \"deputy@example.org\n\";\n}\n"_s;
        Vacation ending = plain;
        ending.messageText = u"I am away.\n\n"_s;
        QTest::newRow("a body ending with line breaks")
            << ending << u"require [\"vacation\"];\n\nvacation :days 7 :subject \"Away\" text:\nI am away.\n\n.\n;\n"_s;
    }

    void compose()
    {
        QFETCH(Vacation, vacation);
        QFETCH(QString, script);
        QCOMPARE(composeScript(vacation), script);
    }

    void roundTrip_data()
    {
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
        if (QTest::currentTestFailed()) {
            qWarning().noquote() << script;
            return;
        }
        // Read from a server copy with CRLF line ends and blank lines around it, too.
        QString served = u"\r\n"_s + script;
        served.replace(u"\n"_s, u"\r\n"_s).replace(u"\r\r"_s, u"\r"_s);
        compareVacation(parseScript(served + u"\r\n\r\n"_s), readBack);
    }

    // Scripts of other tools read back correctly, or are not taken for out-of-office scripts.
    void otherTools_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Vacation>("expected");

        QTest::newRow(":addresses and :from")
            << u"require [\"vacation\"];\nvacation :from \"me@example.com\" :addresses [\"me@example.com\", \"Me Too <me2@example.com>\"] "
               u":days 5 :subject \"Gone\" \"Back on Monday.\";\n"_s
            << validRecord([](Vacation &v) {
                   v.aliases = {{u"me"_s, u"example.com"_s}, {u"me2"_s, u"example.com"_s}};
                   v.notificationInterval = 5;
                   v.subject = u"Gone"_s;
                   v.messageText = u"Back on Monday."_s;
               });
        QTest::newRow("currentdate with one-item string lists")
            << u"require [\"vacation\", \"date\", \"relational\"];\n"
               u"if allof(currentdate :value \"ge\" \"date\" [\"2030-01-01\"], currentdate :value \"le\" \"date\" [\"2030-01-08\"]) {\n"
               u"  vacation :days 1 \"Away.\";\n}\n"_s
            << validRecord([](Vacation &v) {
                   v.startDate = QDate(2030, 1, 1);
                   v.endDate = QDate(2030, 1, 8);
                   v.notificationInterval = 1;
                   v.messageText = u"Away."_s;
               });
        QTest::newRow("reply inside a larger script with fileinto rules and stop")
            << u"require [\"fileinto\", \"vacation\", \"date\", \"relational\"];\n"
               u"# lists first\n"
               u"if address :domain :contains \"from\" \"lists.example.org\" {\n  fileinto \"Lists\";\n  stop;\n}\n"
               u"if allof(currentdate :value \"ge\" \"date\" \"2030-01-01\", not header :contains \"X-Spam-Flag\" \"YES\") {\n  fileinto \"Archive\";\n}\n"
               u"vacation :days 2 :subject \"Away\" \"I am away.\";\n"
               u"if header :contains \"to\" \"boss\" { fileinto \"Boss\"; }\n"
               u"fileinto \"INBOX.rest\";\nstop;\n"_s
            << validRecord([](Vacation &v) {
                   v.notificationInterval = 2;
                   v.subject = u"Away"_s;
                   v.messageText = u"I am away."_s;
               });
        QTest::newRow("guards of other rules are not the reply's")
            << u"require [\"fileinto\", \"vacation\", \"date\", \"relational\"];\n"
               u"if address :domain :contains \"from\" \"lists.example.org\" { fileinto \"Lists\"; }\n"
               u"if not header :contains \"X-Spam-Flag\" \"YES\" { fileinto \"Clean\"; }\n"
               u"if allof(currentdate :value \"le\" \"date\" \"2030-02-01\") {\n  vacation \"Away.\";\n}\n"
               u"if header :contains \"to\" \"boss\" { discard; }\n"_s
            << validRecord([](Vacation &v) {
                   v.endDate = QDate(2030, 2, 1);
                   v.messageText = u"Away."_s;
               });
        // With a stop beside it the if is the user's rule, and its date the user's condition.
        QTest::newRow("the guards of a rule that also stops are the user's")
            << u"require [\"vacation\", \"date\", \"relational\"];\n"
               u"if allof(currentdate :value \"le\" \"date\" \"2030-02-01\") {\n  vacation \"Away.\";\n  stop;\n}\n"_s
            << validRecord([](Vacation &v) {
                   v.messageText = u"Away."_s;
               });
        QTest::newRow("identifiers in capitals")
            << u"REQUIRE [\"vacation\", \"date\", \"relational\"];\nIF AllOf(CurrentDate :Value \"le\" \"date\" \"2030-02-01\") {\n  Vacation :Days 3 :Subject \"S\" \"Away.\";\n  Redirect :Copy \"b@example.org\";\n}\n"_s
            << validRecord([](Vacation &v) {
                   v.endDate = QDate(2030, 2, 1);
                   v.messageText = u"Away."_s;
                   v.subject = u"S"_s;
                   v.notificationInterval = 3;
                   v.mailAction = CopyTo;
                   v.mailActionRecipient = u"b@example.org"_s;
               });
        QTest::newRow("inactive by hand, a comment that holds no conditions")
            << u"require \"vacation\";\nif false # switched off for now\n{\n  vacation \"Away.\";\n}\n"_s << validRecord([](Vacation &v) {
                   v.active = false;
                   v.messageText = u"Away."_s;
               });
        QTest::newRow("inactive by hand, a comment that is no test")
            << u"require \"vacation\";\nif false # don't (yet)\n{\n  vacation \"Away.\";\n}\n"_s << validRecord([](Vacation &v) {
                   v.valid = false;
                   v.active = false;
                   v.messageText = u"Away."_s;
               });
        // Only a "." followed by another "." is stuffing.
        QTest::newRow("a body whose lines start with single dots")
            << u"require \"vacation\";\nvacation text:\n. Thanks\n..stuffed\n.\n;\n"_s << validRecord([](Vacation &v) {
                   v.notificationInterval = 0;
                   v.messageText = u". Thanks\n.stuffed"_s;
               });
        QTest::newRow("no vacation command") << u"require \"fileinto\";\nfileinto \"Archive\";\n"_s << invalidRecord();
        QTest::newRow("syntax error") << u"require \"vacation\";\nvacation \"Away.\"\n"_s << invalidRecord();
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

        const QString reply = u"require [\"vacation\"];\n\nvacation text:\nx\n.\n;\n"_s;
        QTest::newRow("no require command, only vacation wanted: the single-string form first")
            << u"keep;\n"_s << reply << u"require \"vacation\";\nkeep;\n"_s;
        QTest::newRow("union, sorted, in place")
            << u"# mine\nrequire [\"vacation\", \"fileinto\", \"copy\"]; # why\nkeep;"_s << u"require [\"vacation\", \"date\", \"relational\"];"_s
            << u"# mine\nrequire [\"copy\", \"date\", \"fileinto\", \"relational\", \"vacation\"]; # why\nkeep;"_s;
        QTest::newRow("sorted with capitals first") << u"require \"Zed\";"_s << u"require \"alpha\";"_s << u"require [\"Zed\", \"alpha\"];"_s;
        QTest::newRow("odd names stay one string each")
            << u"require \"a\\\"b\";"_s << u"require \"vacation\";"_s << u"require [\"a\\\"b\", \"vacation\"];"_s;
        QTest::newRow("CRLF: the line goes in with the script's own line break")
            << u"keep;\r\nstop;\r\n"_s << reply << u"require \"vacation\";\r\nkeep;\r\nstop;\r\n"_s;
        QTest::newRow("neither has one") << u"keep;"_s << u"stop;"_s << u"keep;"_s;
        QTest::newRow("empty script") << u" \n"_s << reply << reply;
        QTest::newRow("empty other script") << u"keep;"_s << u"\n"_s << u"keep;"_s;
    }

    void mergeRequireLine()
    {
        QFETCH(QString, script);
        QFETCH(QString, otherScript);
        QFETCH(QString, merged);
        QCOMPARE(ZSieveCore::VacationUtils::mergeRequireLine(script, otherScript), merged);
    }

    void updateVacationBlock_data()
    {
        QTest::addColumn<QString>("oldScript");
        QTest::addColumn<QString>("newScript");
        QTest::addColumn<QString>("updated");

        const QString reply = u"require [\"vacation\"];\n\nvacation text:\nnew\n.\n;\n"_s;
        QTest::newRow("no reply: after the require command")
            << u"require [\"vacation\"];\nkeep;\n"_s << reply << u"require [\"vacation\"];\nvacation text:\nnew\n.\n;\nkeep;\n"_s;
        QTest::newRow("no reply, require on the last line") << u"require \"vacation\";"_s << reply << u"require \"vacation\";\nvacation text:\nnew\n.\n;"_s;
        QTest::newRow("no reply, two require commands: after both")
            << u"require \"fileinto\";\nrequire [\"envelope\", \"vacation\"];\nif envelope \"from\" \"a@b\" { fileinto \"x\"; }\n"_s << reply
            << u"require \"fileinto\";\nrequire [\"envelope\", \"vacation\"];\nvacation text:\nnew\n.\n;\nif envelope \"from\" \"a@b\" { fileinto \"x\"; }\n"_s;
        QTest::newRow("no reply, a require only after another command: in front")
            << u"keep;\nrequire \"vacation\";\n"_s << reply << u"vacation text:\nnew\n.\n;\nkeep;\nrequire \"vacation\";\n"_s;
        QTest::newRow("no reply, no require: in front") << u"keep;\n"_s << reply << u"vacation text:\nnew\n.\n;\nkeep;\n"_s;
        QTest::newRow("no reply, a comment behind the require command")
            << u"require \"vacation\"; # for the reply\nkeep;\n"_s << reply << u"require \"vacation\"; # for the reply\nvacation text:\nnew\n.\n;\nkeep;\n"_s;
        QTest::newRow("no reply, a command behind the require command whose string spans lines")
            << u"require [\"vacation\", \"reject\"]; reject text:\nNo.\n.\n;\n"_s << reply
            << u"require [\"vacation\", \"reject\"];\nvacation text:\nnew\n.\n; reject text:\nNo.\n.\n;\n"_s;
        QTest::newRow("an unguarded reply, replaced in place")
            << u"keep;\nvacation \"old\"; # note\nstop;\n"_s << reply << u"keep;\nvacation text:\nnew\n.\n; # note\nstop;\n"_s;
        QTest::newRow("a new script without a reply: the old one goes with its line")
            << u"keep;\n  vacation \"old\";\r\nstop;\n"_s << u"keep;"_s << u"keep;\nstop;\n"_s;
        QTest::newRow("a new script without a reply: an old one sharing its line goes alone")
            << u"keep; vacation \"old\"; stop;\n"_s << u"keep;"_s << u"keep;  stop;\n"_s;
        QTest::newRow("empty old script") << u"\n\n"_s << reply << reply;
        QTest::newRow("empty new script") << u"keep;"_s << u" "_s << u"keep;"_s;
        // A reply switched on never stays in a rule of the user's that never runs: it goes in
        // front of that rule, which stays as it was but for the old reply.
        QTest::newRow("switched on, out of the user's switched-off rule")
            << u"require \"vacation\";\nif false {\n  vacation \"old\";\n  keep;\n}\nstop;\n"_s << reply
            << u"require \"vacation\";\nvacation text:\nnew\n.\n;\nif false {\n  keep;\n}\nstop;\n"_s;
        QTest::newRow("switched on, out of a switched-off if with an elsif")
            << u"keep; if false { vacation \"old\"; } elsif true { stop; }\n"_s << reply
            << u"keep; vacation text:\nnew\n.\n;\nif false {  } elsif true { stop; }\n"_s;
        QTest::newRow("switched off, in place in the user's switched-off rule")
            << u"if false { vacation \"old\"; keep; }\n"_s << u"require [\"vacation\"];\n\nif false\n{\n\tvacation text:\nnew\n.\n;\n}\n"_s
            << u"if false { if false\n{\n\tvacation text:\nnew\n.\n;\n} keep; }\n"_s;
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
        const QString merged = ZSieveCore::VacationUtils::mergeRequireLine(oldScript, newScript);
        QCOMPARE(ZSieveCore::VacationUtils::updateVacationBlock(merged, newScript), expected);
        // And the result reads as the new reply.
        Vacation readBack = reply;
        readBack.valid = true;
        compareVacation(parseScript(expected), readBack);
    }
};

ZSIEVE_TEST_MAIN(VacationUtilsTest)

#include "tst_vacationutils.moc"
