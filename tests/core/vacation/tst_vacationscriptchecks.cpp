#include "dovecotserver.h"
#include "zskip.h"
#include "plainmanagesieveclient.h"
#include "sievetools.h"
#include "vacationfixtures.h"
#include "vacationutils.h"
#include "ztestmain.h"

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveCore::VacationUtils;
using ZSieveTest::SieveTools;

Q_DECLARE_METATYPE(Vacation)

namespace
{
QByteArray mail(const QByteArray &from, const QByteArray &extraHeaders = {})
{
    return "From: Sender <" + from + ">\r\nTo: Me <me@example.com>\r\nSubject: Hello\r\nMessage-ID: <hello@example.org>\r\n" + extraHeaders
        + "\r\nHello there.\r\n";
}

Vacation reply(const std::function<void(Vacation &)> &change = {})
{
    Vacation vacation = VacationFixtures::reply();
    if (change) {
        change(vacation);
    }
    return vacation;
}
}

// The scripts the composer writes, judged by Pigeonhole's own tools and by Dovecot's
// ManageSieve server: they compile, the server takes them, and they act as the record says.
class VacationScriptChecksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        // A tool that accepted everything would prove nothing.
        QString errors;
        QVERIFY(!SieveTools::compile("require \"vacation\";\nvacation :nosuchtag 1 \"x\";\n", {}, &errors));
        QVERIFY(errors.contains(u"nosuchtag"_s));
    }

    void compiles_data()
    {
        QTest::addColumn<QString>("script");
        for (const VacationFixtures::Record &record : VacationFixtures::records()) {
            QTest::newRow(record.name) << composeScript(record.vacation);
        }
        for (const VacationFixtures::ServerCopy &copy : VacationFixtures::serverCopies()) {
            const QString newScript = composeScript(copy.reply);
            QTest::newRow(qPrintable(u"server copy: "_s + QLatin1StringView(copy.name)))
                << updateVacationBlock(mergeRequireLine(copy.oldScript, newScript), newScript);
        }
    }

    void compiles()
    {
        QFETCH(QString, script);
        QString errors;
        QVERIFY2(SieveTools::compile(script.toUtf8(), {}, &errors), qPrintable(errors + u"\n"_s + script));
    }

    void serverAcceptsEveryScript()
    {
        const QString reason = ZSieveTest::DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        ZSieveTest::DovecotServer::Options options;
        options.tls = false;
        ZSieveTest::DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        ZSieveTest::PlainManageSieveClient client;
        QVERIFY2(client.connectAndLogin(server.host(), server.port(), u"alice"_s, server.password(u"alice"_s)), qPrintable(client.response()));
        QVERIFY2(!client.putScript(u"broken"_s, "vacation :nosuchtag \"x\";\r\n"), qPrintable(client.response()));

        int index = 0;
        for (const VacationFixtures::Record &record : VacationFixtures::records()) {
            const QByteArray script = composeScript(record.vacation).toUtf8();
            const QString name = u"vacation-%1"_s.arg(++index);
            QVERIFY2(client.putScript(name, script), qPrintable(QLatin1StringView(record.name) + u": "_s + client.response()));
            QCOMPARE(server.scriptContent(u"alice"_s, name), script);
        }
        for (const VacationFixtures::ServerCopy &copy : VacationFixtures::serverCopies()) {
            const QString newScript = composeScript(copy.reply);
            const QByteArray script = updateVacationBlock(mergeRequireLine(copy.oldScript, newScript), newScript).toUtf8();
            QVERIFY2(client.putScript(u"copy-%1"_s.arg(++index), script), qPrintable(QLatin1StringView(copy.name) + u": "_s + client.response()));
        }
        client.logout();
    }

    void behaviour_data()
    {
        QTest::addColumn<Vacation>("vacation");
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<bool>("replies");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("kept");

        const QDate today = QDate::currentDate();
        const QByteArray insider = mail("alice@example.org");
        const QByteArray outsider = mail("bob@elsewhere.example");
        const QByteArray spam = mail("alice@example.org", "X-Spam-Flag: YES\r\n");

        QTest::newRow("plain reply, mail kept") << reply() << insider << true << QString() << true;
        QTest::newRow("inactive: no reply") << reply([](Vacation &v) {
            v.active = false;
        }) << insider << false
                                            << QString() << true;
        QTest::newRow("spam not answered: flagged mail") << reply([](Vacation &v) {
            v.sendForSpam = false;
        }) << spam << false << QString() << true;
        QTest::newRow("spam not answered: other mail") << reply([](Vacation &v) {
            v.sendForSpam = false;
        }) << insider << true << QString() << true;
        QTest::newRow("spam answered: flagged mail") << reply() << spam << true << QString() << true;
        QTest::newRow("one domain: sender outside") << reply([](Vacation &v) {
            v.reactOnDomain = u"example.org"_s;
        }) << outsider << false << QString() << true;
        QTest::newRow("one domain: sender inside") << reply([](Vacation &v) {
            v.reactOnDomain = u"example.org"_s;
        }) << insider << true << QString() << true;
        QTest::newRow("today inside the window") << reply([today](Vacation &v) {
            v.startDate = today.addDays(-1);
            v.endDate = today.addDays(1);
        }) << insider << true << QString() << true;
        QTest::newRow("today inside the window, with times") << reply([today](Vacation &v) {
            v.startDate = today.addDays(-1);
            v.startTime = QTime(0, 0);
            v.endDate = today.addDays(1);
            v.endTime = QTime(23, 59, 59);
        }) << insider << true << QString() << true;
        QTest::newRow("today before the window") << reply([today](Vacation &v) {
            v.startDate = today.addDays(2);
            v.endDate = today.addDays(9);
        }) << insider << false << QString() << true;
        QTest::newRow("today after the window") << reply([today](Vacation &v) {
            v.startDate = today.addDays(-9);
            v.endDate = today.addDays(-2);
        }) << insider << false << QString() << true;
        QTest::newRow("end date only, passed") << reply([today](Vacation &v) {
            v.endDate = today.addDays(-2);
        }) << insider << false << QString() << true;
        QTest::newRow("redirect") << reply([](Vacation &v) {
            v.mailAction = Redirect;
            v.mailActionRecipient = u"deputy@example.com"_s;
        }) << insider << true << u"redirect message to: <deputy@example.com>"_s
                                  << false;
        QTest::newRow("copy to") << reply([](Vacation &v) {
            v.mailAction = CopyTo;
            v.mailActionRecipient = u"deputy@example.com"_s;
        }) << insider << true << u"redirect message to: <deputy@example.com>"_s
                                 << true;
        QTest::newRow("discard") << reply([](Vacation &v) {
            v.mailAction = Discard;
        }) << insider << true << u"* discard"_s << false;
        QTest::newRow("discard of an inactive reply does not run") << reply([](Vacation &v) {
            v.mailAction = Discard;
            v.active = false;
        }) << insider << false << QString() << true;
    }

    void behaviour()
    {
        QFETCH(Vacation, vacation);
        QFETCH(QByteArray, mail);
        QFETCH(bool, replies);
        QFETCH(QString, action);
        QFETCH(bool, kept);

        const QByteArray script = composeScript(vacation).toUtf8();
        const SieveTools::Run run = SieveTools::run(script, mail, {u"-f"_s, u"sender@example.org"_s, u"-r"_s, u"me@example.com"_s});
        QVERIFY2(run.ok, qPrintable(run.output));
        QCOMPARE(run.actions.contains(u"send vacation message"_s), replies);
        if (replies) {
            QVERIFY2(run.actions.contains(u"=> subject : Out of office"_s), qPrintable(run.actions));
            QVERIFY2(run.actions.contains(u"START MESSAGE\n"_s + vacation.messageText + u"\n"_s), qPrintable(run.actions));
        }
        if (!action.isEmpty()) {
            QVERIFY2(run.actions.contains(action), qPrintable(run.actions));
        }
        QCOMPARE(run.implicitKeep.contains(u"store message in folder: INBOX"_s), kept);
    }

    // The reply's body reaches the sender as written, dots and all.
    void bodyReachesTheSender()
    {
        Vacation vacation = reply();
        vacation.messageText = u".first\n.\n..second\nthird."_s;
        const SieveTools::Run run = SieveTools::run(composeScript(vacation).toUtf8(), mail("alice@example.org"));
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(u"START MESSAGE\n.first\n.\n..second\nthird.\n"_s), qPrintable(run.actions));
    }
};

ZSIEVE_TEST_MAIN(VacationScriptChecksTest)

#include "tst_vacationscriptchecks.moc"
