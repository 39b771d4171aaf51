/*
 * Runs VacationCheckJob against a real Dovecot server and compares its one answer or error, and
 * what it tells afterwards, with the expected values. initTestCase uploads the script sets of the
 * "kep-" accounts, which later tests just read, while tests on the "plain" account upload and
 * activate scripts as they go. runCheck connects, starts the job and waits, and fetched works out
 * from the captured log which scripts were read. setKep14Support(true) selects the mode in which
 * "USER" decides and has to be called before the job starts.
 */
#include "jobstesthelpers.h"
#include "logcapture.h"
#include "sievetools.h"
#include "vacationcheckjob.h"
#include "vacationutils.h"
#include "ztestmain.h"

#include <QDate>
#include <QSignalSpy>

using namespace ZSieveCore;
using namespace Qt::Literals::StringLiterals;
using ZSieveTest::DovecotServer;
using ZSieveTest::LogCapture;

namespace
{
// One account shared by the plain tests. Scripts stay on it from row to row, so a row has to set
// which script is active itself.
const QString plain = QStringLiteral("plain");

// A default QDate is invalid and means that this bound is not given: reply(true, {}, yesterday)
// has an end but no start. With active false the script still counts as holding a reply, one that
// is switched off.
QByteArray reply(bool active, const QDate &start = {}, const QDate &end = {})
{
    VacationUtils::Vacation vacation;
    vacation.messageText = QStringLiteral("Away until further notice.");
    vacation.subject = QStringLiteral("Away");
    vacation.notificationInterval = 7;
    vacation.active = active;
    vacation.startDate = start;
    vacation.endDate = end;
    vacation.valid = true;
    return VacationUtils::composeScript(vacation).toUtf8();
}

// Keeps the order of names, which the KEP:14 rows rely on: {"a", "b"} gives an include line for a,
// then one for b. A name is put between the quotes as it is, so it must not hold a quote.
QByteArray userScript(const QList<QByteArray> &names)
{
    QByteArray text = "require [\"include\"];\n";
    for (const QByteArray &name : names) {
        text += "include :personal \"" + name + "\";\n";
    }
    return text;
}

// The script names the client fetched, in order.
QStringList fetched(const LogCapture &log)
{
    QStringList names;
    const QStringList messages = log.messages();
    for (const QString &message : messages) {
        const qsizetype at = message.indexOf(QLatin1String("C: GETSCRIPT \""));
        if (at >= 0) {
            // 14 is the length of the searched text, opening quote included. For the message C:
            // GETSCRIPT "USER" the rest is USER" and the cut at the next quote leaves USER.
            const QString rest = message.mid(at + 14);
            names << rest.left(rest.indexOf(QLatin1Char('"')));
        }
    }
    return names;
}

// Counts instead of flags, so a job that answers twice or both answers and fails is noticed.
struct Answer {
    int answers = 0;
    int errors = 0;
    QString scriptName;
    bool active = false;
    QString error;
};

// Runs a check to its one answer or error; the job stays, as it never deletes itself.
Answer runCheck(VacationCheckJob *job)
{
    // The lambdas refer to this local variable and stay connected to the job, so a job may go
    // through here once and must not be started again afterwards.
    Answer answer;
    QObject::connect(job, &VacationCheckJob::vacationScriptActive, job, [&answer, job](VacationCheckJob *sender, const QString &name, bool active) {
        // A failed QCOMPARE leaves just this lambda, before the answer is counted, so a wrong
        // sender also makes the wait run to its end.
        QCOMPARE(sender, job);
        ++answer.answers;
        answer.scriptName = name;
        answer.active = active;
    });
    QObject::connect(job, &VacationCheckJob::error, job, [&answer](const QString &error) {
        ++answer.errors;
        answer.error = error;
    });
    // Started after both connections are made, so an answer sent from within start() would be
    // caught too.
    job->start();
    // On a timeout the counts stay 0, and the callers' comparison of answers or errors with 1
    // fails.
    if (!QTest::qWaitFor(
            [&] {
                return answer.answers + answer.errors > 0;
            },
            20000)) {
        qWarning("the check did not answer");
    }
    // Nothing more comes.
    QTest::qWait(20);
    // The short wait above lets a second signal be counted, so "answers is 1" also says that none
    // followed.
    return answer;
}
}

// Where the out-of-office reply is and whether it is in force today, on a real Dovecot
// server: a plain account, where it is the script the URL names, and KEP:14 accounts, where
// "USER" includes it.
class VacationCheckJobTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DovecotServer> mServer;
    ZSieveTest::HangingUpServer mDownServer;

private Q_SLOTS:
    void initTestCase()
    {
        DovecotServer::Options options;
        // Drops whatever users the options come with, so the server has just the accounts listed
        // here.
        options.users.clear();
        for (const char *user : {"plain", "kep-included", "kep-listed", "kep-none", "kep-nouser", "kep-second", "kep-off"}) {
            options.users.append({QString::fromLatin1(user), QStringLiteral("pw")});
        }
        ZSIEVE_START_TRUSTED_SERVER(mServer, options);

        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("other"), "keep;\n"));
        // A live reply in the convention's own MASTER script; the expected fetches for this
        // account show that it is left alone.
        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("MASTER"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("vacation.siv"), reply(true)));
        // The reply is included before "other". The check stops at the first reply in force, so
        // "other" is not fetched.
        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("USER"), userScript({"vacation.siv", "other"}), true));

        QVERIFY(mServer->putScript(QStringLiteral("kep-listed"), QStringLiteral("other"), "keep;\n"));
        // In force by its own text but not included by USER, so it has to be reported by name and
        // as not active.
        QVERIFY(mServer->putScript(QStringLiteral("kep-listed"), QStringLiteral("spare"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-listed"), QStringLiteral("USER"), userScript({"other"}), true));

        QVERIFY(mServer->putScript(QStringLiteral("kep-none"), QStringLiteral("other"), "keep;\n"));
        // The sole reply of this account sits in a script named like the convention's own, in
        // lower case and with an ending. It must not be fetched, so the account counts as one
        // without a reply.
        QVERIFY(mServer->putScript(QStringLiteral("kep-none"), QStringLiteral("user.siv"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-none"), QStringLiteral("USER"), userScript({"other"}), true));

        // The active script is an ordinary one and there is no USER at all, which in KEP:14 mode
        // is an answer, not an error.
        QVERIFY(mServer->putScript(QStringLiteral("kep-nouser"), QStringLiteral("other"), "keep;\n", true));

        // The first included reply is switched off, the second is in force.
        QVERIFY(mServer->putScript(QStringLiteral("kep-second"), QStringLiteral("a"), reply(false)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-second"), QStringLiteral("b"), reply(true)));
        // The switched-off reply comes first, so a check that stopped at the first reply it meets
        // would report the wrong script.
        QVERIFY(mServer->putScript(QStringLiteral("kep-second"), QStringLiteral("USER"), userScript({"a", "b"}), true));
        // Only switched-off replies among the included scripts; a live one that is not included.
        QVERIFY(mServer->putScript(QStringLiteral("kep-off"), QStringLiteral("a"), reply(false)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-off"), QStringLiteral("b"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("kep-off"), QStringLiteral("c"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-off"), QStringLiteral("USER"), userScript({"a", "b"}), true));
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    // expected needs both conditions: the script is the active one on the server, and its reply is
    // in force today.
    void plainServer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("activeOnServer");
        QTest::addColumn<bool>("expected");
        const QDate today = QDate::currentDate();
        QTest::newRow("active reply") << QStringLiteral("v-active") << reply(true) << true << true;
        QTest::newRow("within its dates") << QStringLiteral("v-dates") << reply(true, today.addDays(-1), today.addDays(1)) << true << true;
        // The end date belongs to the absence: a reply whose last day is today is still in force.
        QTest::newRow("ends today") << QStringLiteral("v-today") << reply(true, today.addDays(-3), today) << true << true;
        QTest::newRow("ended") << QStringLiteral("v-ended") << reply(true, today.addDays(-9), today.addDays(-2)) << true << false;
        // An end date must count without a start date too.
        QTest::newRow("ended, no start date") << QStringLiteral("v-ended-only") << reply(true, {}, today.addDays(-1)) << true << false;
        QTest::newRow("not begun") << QStringLiteral("v-later") << reply(true, today.addDays(2)) << true << false;
        QTest::newRow("switched off") << QStringLiteral("v-off") << reply(false) << true << false;
        // The text alone would be in force, but another script is active, so the answer is false.
        QTest::newRow("script not active") << QStringLiteral("v-inactive") << reply(true) << false << false;
        // In plain mode the active script the URL names is reported as active even though it holds
        // no reply.
        QTest::newRow("active script without reply") << QStringLiteral("v-rules") << QByteArray("require \"fileinto\";\nfileinto \"INBOX.x\";\n") << true << true;
    }

    // Replies under date tests in every form the grammar allows, written by hand: the check
    // says what the server does, and sieve-test, run on the same script, agrees.
    void plainServerDateForms_data()
    {
        QTest::addColumn<QByteArray>("condition");
        QTest::addColumn<bool>("expected");
        const QDate today = QDate::currentDate();
        // Dates in ISO form sort as text in the order of time, which is what the "ge", "lt" and
        // similar tests in the rows compare.
        const QByteArray yesterday = today.addDays(-1).toString(Qt::ISODate).toLatin1();
        const QByteArray now = today.toString(Qt::ISODate).toLatin1();
        const QByteArray nextWeek = today.addDays(7).toString(Qt::ISODate).toLatin1();
        QTest::newRow("one test, not begun") << "currentdate :value \"ge\" \"date\" \"" + nextWeek + "\"" << false;
        QTest::newRow("one test, begun") << "currentdate :value \"ge\" \"date\" \"" + yesterday + "\"" << true;
        // Both parts are false: next week has not come, and the other part is the literal false.
        QTest::newRow("anyof, neither met") << "anyof(currentdate :value \"ge\" \"date\" \"" + nextWeek + "\", false)" << false;
        QTest::newRow("anyof, one met") << "anyof(currentdate :value \"ge\" \"date\" \"" + nextWeek + "\", currentdate :value \"lt\" \"date\" \"" + nextWeek + "\")"
                                        << true;
        // "gt" is strict, so today is not greater than today; with "ge" the row would expect true.
        QTest::newRow("allof, gt today") << "allof(currentdate :value \"gt\" \"date\" \"" + now + "\")" << false;
        QTest::newRow("allof, ne yesterday") << "allof(currentdate :value \"ne\" \"date\" \"" + yesterday + "\", true)" << true;
        // Equality by :is, without :value and an operator, as another way to write a date test.
        QTest::newRow(":is today") << "currentdate :is \"date\" \"" + now + "\"" << true;
        QTest::newRow("not before next week") << "not currentdate :value \"lt\" \"date\" \"" + nextWeek + "\"" << false;
        // The suffix makes this a QByteArray, the type of the column; Qt Test would store a plain
        // literal as a QString and reject the row.
        QTest::newRow("not true") << "not true"_ba << false;
        // Compares date and time in one value: the last second of yesterday has passed, so "le" no
        // longer holds.
        QTest::newRow("date and time passed") << "currentdate :value \"le\" \"iso8601\" \"" + yesterday + "T23:59:59\"" << false;
        // The mail given to sieve-test below has no X-Spam-Flag header, so the guard lets it
        // through and the date part decides.
        QTest::newRow("spam guard") << "allof(not header :contains \"X-Spam-Flag\" \"YES\", currentdate :value \"le\" \"date\" \"" + nextWeek + "\")" << true;
        // Sieve takes test names, tags and these keywords in any case. The date lies in the
        // future, so ignoring the test would give true and be noticed.
        QTest::newRow("upper-case names") << "AllOf(CurrentDate :VALUE \"ge\" \"DATE\" \"" + nextWeek + "\")" << false;
    }

    void plainServerDateForms()
    {
        QFETCH(QByteArray, condition);
        QFETCH(bool, expected);
        const QByteArray text = "require [\"vacation\", \"date\", \"relational\"];\nif " + condition + " {\n  vacation :days 7 \"Away.\";\n}\n";
        const QString name = QStringLiteral("dates");
        // Every row writes the same script name, so each upload replaces the text of the row
        // before.
        QVERIFY(mServer->putScript(plain, name, text, true));
        VacationCheckJob job(mServer->url(plain, name), QStringLiteral("Server P"));
        const Answer answer = runCheck(&job);
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.active, expected);

        // The job's answer has been checked by now. Without the tool the row is reported as
        // skipped, and just the comparison with sieve-test is left out.
        const QString reason = ZSieveTest::SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        const ZSieveTest::SieveTools::Run run = ZSieveTest::SieveTools::run(text, "From: <a@example.org>\r\nTo: <me@example.com>\r\nSubject: Hi\r\n\r\nHi.\r\n");
        QVERIFY2(run.ok, qPrintable(run.output));
        // The same expected value as for the job, so the row fails when the job and the Sieve
        // implementation disagree.
        QCOMPARE(run.actions.contains(QStringLiteral("send vacation message")), expected);
    }

    // Conditions the check cannot judge, and chains: what it reports.
    void plainServerOtherConditions_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<bool>("expected");
        // No mail is at hand during a check, so a condition on a header cannot be judged and the
        // reply does not count as in force.
        QTest::newRow("a condition on the mail") << "if header :contains \"subject\" \"Hi\" { vacation \"Away.\"; }"_ba << false;
        // The reply is in force because the branch before it is not taken; the next row turns the
        // condition round and expects false.
        QTest::newRow("in an else after a false if") << "if false { keep; } else { vacation \"Away.\"; }"_ba << true;
        QTest::newRow("in an else after a true if") << "if true { keep; } else { vacation \"Away.\"; }"_ba << false;
        QTest::newRow("in an elsif after a false if") << "if false { keep; } elsif true { vacation \"Away.\"; }"_ba << true;
        // The inner condition is true, but the outer one is false, so the conditions have to be
        // combined over the nesting.
        QTest::newRow("nested in a switched-off if") << "if false { if true { vacation \"Away.\"; } }"_ba << false;
    }

    void plainServerOtherConditions()
    {
        QFETCH(QByteArray, rules);
        QFETCH(bool, expected);
        const QString name = QStringLiteral("others");
        // The require line is added here, so the rows hold just the rules; without it the server
        // would refuse the vacation command.
        QVERIFY(mServer->putScript(plain, name, "require \"vacation\";\n" + rules + "\n", true));
        VacationCheckJob job(mServer->url(plain, name), QStringLiteral("Server P"));
        const Answer answer = runCheck(&job);
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.active, expected);
        // A reply that is not in force has still been found, which keeps it apart from an account
        // without any.
        QCOMPARE(job.noScriptFound(), false);
    }

    void plainServer()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, text);
        QFETCH(bool, activeOnServer);
        QFETCH(bool, expected);
        // A user has one active script at a time, so activating this one first switches off what
        // the previous row left active. That makes "script not active" true for rows that upload
        // without activating.
        QVERIFY(mServer->putScript(plain, QStringLiteral("bystander"), "keep;\n", true));
        QVERIFY(mServer->putScript(plain, script, text, activeOnServer));

        VacationCheckJob job(mServer->url(plain, script), QStringLiteral("Server P"));
        QCOMPARE(job.serverName(), QStringLiteral("Server P"));
        const Answer answer = runCheck(&job);
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.errors, 0);
        QCOMPARE(answer.scriptName, script);
        QCOMPARE(answer.active, expected);
        QCOMPARE(job.noScriptFound(), false);
        // The text is handed on as it came from the server, also for a reply that is not in force.
        QCOMPARE(job.script(), QString::fromUtf8(text));
        QVERIFY(job.sieveCapabilities().contains(QStringLiteral("vacation")));
    }

    void plainServerWithoutTheScript_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("emptyScript");
        // Must stay before the next row, which uploads v-missing to the shared account; after that
        // the script exists.
        QTest::newRow("missing script") << true << false;
        QTest::newRow("empty active script") << true << true;
        QTest::newRow("server down") << false << false;
    }

    // No reply yet, told apart from a reply that is switched off.
    void plainServerWithoutTheScript()
    {
        QFETCH(bool, reachable);
        QFETCH(bool, emptyScript);
        if (emptyScript) {
            QVERIFY(mServer->putScript(plain, QStringLiteral("v-missing"), QByteArray(), true));
        }
        const QUrl url = reachable ? mServer->url(plain, QStringLiteral("v-missing")) : mDownServer.url(QStringLiteral("v-missing"));
        VacationCheckJob job(url, QStringLiteral("Server P"));
        const Answer answer = runCheck(&job);
        // In plain mode even an unreachable server gives an answer and no error, unlike the KEP:14
        // mode in kep14Failures.
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.errors, 0);
        QCOMPARE(answer.scriptName, QStringLiteral("v-missing"));
        QCOMPARE(answer.active, false);
        // True in all three rows: an empty script counts as no script, and so does one that could
        // not be read.
        QCOMPARE(job.noScriptFound(), true);
        QCOMPARE(job.script(), QString());
        // A server that was read can take the first reply; one that was not tells nothing.
        QCOMPARE(job.newScriptName(), reachable ? QStringLiteral("v-missing") : QString());
        QCOMPARE(job.sieveCapabilities().contains(QStringLiteral("vacation")), reachable);
    }

    void kep14Server_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("scriptName");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("fetched");
        QTest::newRow("included reply") << QStringLiteral("kep-included") << QStringLiteral("vacation.siv") << true
                                        << QStringList{QStringLiteral("USER"), QStringLiteral("vacation.siv")};
        // With no reply among the included scripts the check goes on to the remaining ones and
        // finds "spare", which it reports as not active.
        QTest::newRow("reply not included") << QStringLiteral("kep-listed") << QStringLiteral("spare") << false
                                            << QStringList{QStringLiteral("USER"), QStringLiteral("other"), QStringLiteral("spare")};
        QTest::newRow("no reply outside protected scripts") << QStringLiteral("kep-none") << QString() << false << QStringList{QStringLiteral("USER"), QStringLiteral("other")};
        // The client learns from the listing that USER is missing.
        QTest::newRow("no USER script") << QStringLiteral("kep-nouser") << QString() << false << QStringList{};
        // The check goes on past the switched-off reply in "a" and reports "b".
        QTest::newRow("the second included reply is in force") << QStringLiteral("kep-second") << QStringLiteral("b") << true
                                                               << QStringList{QStringLiteral("USER"), QStringLiteral("a"), QStringLiteral("b")};
        // With no included reply in force the first one found, "a", is reported. Script "c" is not
        // fetched, as the included scripts already gave a reply.
        QTest::newRow("only switched-off replies included") << QStringLiteral("kep-off") << QStringLiteral("a") << false
                                                            << QStringList{QStringLiteral("USER"), QStringLiteral("a"), QStringLiteral("b")};
    }

    void kep14Server()
    {
        QFETCH(QString, user);
        QFETCH(QString, scriptName);
        QFETCH(bool, active);
        QFETCH(QStringList, fetched);
        // Has to be created before the job runs, since the list of fetched scripts is read from
        // the messages it captures.
        const LogCapture log;
        VacationCheckJob job(mServer->url(user, QStringLiteral("vacation.siv")), QStringLiteral("Server K"));
        job.setKep14Support(true);
        const Answer answer = runCheck(&job);
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.errors, 0);
        QCOMPARE(answer.scriptName, scriptName);
        QCOMPARE(answer.active, active);
        QCOMPARE(job.noScriptFound(), scriptName.isEmpty());
        // Without a reply there is no script name to look up on the server, so the text is
        // compared just when one was found.
        if (!scriptName.isEmpty()) {
            QCOMPARE(job.script().toUtf8(), mServer->scriptContent(user, scriptName));
        }
        // Without a reply the first one goes into the account's own script; the server's
        // extensions are known either way, also when no script was fetched.
        QCOMPARE(job.newScriptName(), scriptName.isEmpty() ? QStringLiteral("vacation.siv") : QString());
        QVERIFY(job.sieveCapabilities().contains(QStringLiteral("vacation")));
        // Included scripts first; the convention's own scripts are never fetched as user scripts.
        QCOMPARE(::fetched(log), fetched);
    }

    void kep14Failures_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("error");
        // Just the start of the message: what the server said would follow it and is not compared.
        QTest::newRow("server down") << false << QStringLiteral("ParseUserScriptJob failed: Retrieving the script failed.\nThe server responded:\n");
    }

    void kep14Failures()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, error);
        const QUrl url = reachable ? mServer->url(QStringLiteral("kep-nouser"), QStringLiteral("vacation.siv")) : mDownServer.url(QStringLiteral("vacation.siv"));
        VacationCheckJob job(url, QStringLiteral("Server K"));
        job.setKep14Support(true);
        const Answer answer = runCheck(&job);
        // USER could not be read, so the job must not claim that there is no reply: it sends an
        // error and no answer.
        QCOMPARE(answer.answers, 0);
        QCOMPARE(answer.errors, 1);
        QVERIFY2(answer.error.startsWith(error), qPrintable(answer.error));
    }

    // Covers both modes, as each begins with a different request. After kill() neither an answer
    // nor an error may come.
    void killed()
    {
        for (const bool kep14 : {false, true}) {
            auto job = std::make_unique<VacationCheckJob>(mServer->url(QStringLiteral("kep-included"), QStringLiteral("vacation.siv")), QStringLiteral("Server K"));
            job->setKep14Support(kep14);
            // The spies are attached before start(), so a signal sent at once would be counted
            // too.
            QSignalSpy answers(job.get(), &VacationCheckJob::vacationScriptActive);
            QSignalSpy errors(job.get(), &VacationCheckJob::error);
            job->start();
            job->kill();
            // Runs the event loop for a while, so a reply still on its way from the server would
            // have time to turn into a signal.
            QTest::qWait(300);
            QCOMPARE(answers.count(), 0);
            QCOMPARE(errors.count(), 0);
        }
    }
};

ZSIEVE_TEST_MAIN(VacationCheckJobTest)

#include "tst_vacationcheckjob.moc"
