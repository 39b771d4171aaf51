#include "cuttingproxy.h"
#include "fakesieveserver.h"
#include "jobstesthelpers.h"
#include "logcapture.h"
#include "sievetools.h"
#include "vacationcreatescriptjob.h"
#include "vacationutils.h"
#include "zmessagebox.h"
#include "ztestmain.h"

#include <QDate>

using namespace ZSieveCore;
using ZSieveTest::DovecotServer;
using ZSieveTest::LogCapture;
using ZSieveTest::QuestionRecorder;

namespace
{
// Two accounts, because a user has one active script: the tests that need USER to be active run
// under the second and do not disturb the first.
const QString plain = QStringLiteral("plain");
const QString kep = QStringLiteral("kep");

// The window runs from yesterday to five days ahead, so today always lies inside it. These dates
// are also why a merged script has to require "date" and "relational" besides "vacation".
QString reply(const QString &text, bool active)
{
    VacationUtils::Vacation vacation;
    vacation.messageText = text;
    vacation.subject = QStringLiteral("Away");
    vacation.notificationInterval = 3;
    vacation.active = active;
    vacation.valid = true;
    vacation.startDate = QDate::currentDate().addDays(-1);
    vacation.endDate = QDate::currentDate().addDays(5);
    return VacationUtils::composeScript(vacation);
}

// What the client stores for a text: every line ends with CRLF.
QByteArray onTheWire(const QString &text)
{
    // Existing CRLF is reduced to LF first, otherwise its LF would be expanded again. "a\r\nb\n"
    // becomes "a\nb\n" and then "a\r\nb\r\n"; without the first step the first line would end in
    // "\r\r\n".
    return text.toUtf8().replace("\r\n", "\n").replace("\n", "\r\n");
}

// A user's script with rules of its own around an older reply.
const QByteArray rulesWithOldReply =
    "require [\"fileinto\", \"vacation\"];\r\n"
    "# sort the lists\r\n"
    "if header :contains \"list-id\" \"dev.example.org\" {\r\n"
    "    fileinto \"INBOX.dev\";\r\n"
    "}\r\n"
    "vacation :days 1 :subject \"Old reply\" \"I was away last year.\";\r\n"
    "if address :is \"from\" \"boss@example.org\" { fileinto \"INBOX.boss\"; stop; }\r\n"
    "fileinto \"INBOX.rest\";\r\n";

// The parts of the script above that have to survive a merge byte for byte: all but the require
// line and the old vacation command. The last entry spans two lines, so text inserted between
// those two rules is noticed as well.
const QList<QByteArray> userRules = {
    "# sort the lists\r\n",
    "if header :contains \"list-id\" \"dev.example.org\" {\r\n    fileinto \"INBOX.dev\";\r\n}\r\n",
    "if address :is \"from\" \"boss@example.org\" { fileinto \"INBOX.boss\"; stop; }\r\nfileinto \"INBOX.rest\";\r\n",
};

// What one run showed from the outside, gathered by runCreate while the job still exists.
struct Report {
    // True only if the result signal came exactly once; success keeps its false default otherwise.
    bool reported = false;
    bool success = false;
    int scriptActiveCount = 0;
    // The flag carried by the last scriptActive signal, meaningful only when scriptActiveCount is
    // above zero.
    bool activated = false;
    QString serverName;
    QList<ZModalAnswerer::Question> questions;
};

// The job comes from new without a parent. Either it deletes itself at the end of a run, or the
// test that killed it must delete it.
VacationCreateScriptJob *makeJob(const QUrl &url, const QString &script, bool activate, bool wasActive, bool kep14 = false)
{
    auto *job = new VacationCreateScriptJob;
    job->setServerUrl(url);
    job->setServerName(QStringLiteral("Server V"));
    job->setStatus(activate, wasActive);
    job->setScript(script);
    job->setKep14Support(kep14);
    return job;
}

// Runs the job until it has deleted itself; what it told the user and its signals.
Report runCreate(VacationCreateScriptJob *job)
{
    Report report;
    // Has to exist before the job starts, since the job asks its question during the run below.
    QuestionRecorder recorder;
    recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::Ok)));
    // The job is the context object, so the connection ends with it. The lambda writes to the
    // local report by reference, which holds because the run finishes before this function
    // returns.
    QObject::connect(job, &VacationCreateScriptJob::scriptActive, job, [&report](bool activated, const QString &serverName) {
        ++report.scriptActiveCount;
        report.activated = activated;
        report.serverName = serverName;
    });
    // The job is gone once this returns, so its pointer must not be used below; only the collected
    // signal arguments remain.
    const QList<QVariantList> results = ZSieveTest::runSelfDeletingJob(job, &VacationCreateScriptJob::result);
    // A missing or repeated result leaves reported false, so a test that checks it catches both
    // cases.
    if (results.size() == 1) {
        report.reported = true;
        report.success = results.at(0).at(0).toBool();
    }
    report.questions = recorder.questions;
    return report;
}

// A failing QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// carries on. The size check comes first so that at(0) is never reached on an empty list.
void verifyInformation(const Report &report, const QString &text)
{
    QCOMPARE(report.questions.size(), 1);
    const ZModalAnswerer::Question &question = report.questions.at(0);
    QCOMPARE(question.kind, ZModalAnswerer::Kind::MessageBox);
    QCOMPARE(question.details.value(QStringLiteral("type")).toString(), QStringLiteral("information"));
    // Passes for an absent entry as well as an empty one: the box must offer no name under which
    // it could be suppressed later.
    QCOMPARE(question.details.value(QStringLiteral("dontAskAgainName")).toString(), QString());
    QCOMPARE(question.text, text);
}

const QString installedActive = QStringLiteral("Sieve script installed successfully on the server 'Server V'.\nOut of Office reply is now active.");
const QString installedInactive = QStringLiteral("Sieve script installed successfully on the server 'Server V'.\nOut of Office reply has been deactivated.");
// Only the opening of the failure text; verifyFailure expects a line break after it and the reason
// somewhere behind that.
const QString notInstalled = QStringLiteral("Impossible to install script on server 'Server V'");

// The failure box: the account, then why, in the server's words where the server refused.
void verifyFailure(const Report &report, const QString &reason)
{
    QCOMPARE(report.questions.size(), 1);
    const ZModalAnswerer::Question &question = report.questions.at(0);
    QCOMPARE(question.details.value(QStringLiteral("type")).toString(), QStringLiteral("information"));
    QVERIFY2(question.text.startsWith(notInstalled + QLatin1Char('\n')), qPrintable(question.text));
    QVERIFY2(question.text.contains(reason), qPrintable(question.text));
}
}

// Installing an out-of-office reply on a real Dovecot server: the new reply takes the old
// one's place and nothing else of the user's script changes; a failure stores nothing.
class VacationCreateScriptJobTest : public QObject
{
    Q_OBJECT

private:
    // Started once and shared by all tests, so scripts left by one test or data row are still
    // there for the next.
    std::unique_ptr<DovecotServer> mServer;

    // A missing script yields a marker instead of an empty array, so a comparison can tell "never
    // stored" from "stored but empty".
    QByteArray stored(const QString &user, const QString &script) const
    {
        bool exists = false;
        const QByteArray content = mServer->scriptContent(user, script, &exists);
        return exists ? content : QByteArray("<missing>");
    }

private Q_SLOTS:
    void initTestCase()
    {
        DovecotServer::Options options;
        options.users = {{plain, QStringLiteral("pw")}, {kep, QStringLiteral("pw")}};
        ZSIEVE_START_TRUSTED_SERVER(mServer, options);
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    void noScriptYet_data()
    {
        QTest::addColumn<bool>("activate");
        QTest::addColumn<QString>("message");
        QTest::newRow("activated") << true << installedActive;
        QTest::newRow("not activated") << false << installedInactive;
    }

    void noScriptYet()
    {
        QFETCH(bool, activate);
        QFETCH(QString, message);
        // One name per row: the server outlives the rows, and a shared name would make the second
        // row a replacement instead of a first install.
        const QString name = activate ? QStringLiteral("new-on") : QStringLiteral("new-off");
        // Another script is active beforehand, so the inactive row can show that installing a
        // reply does not take the active place from it.
        QVERIFY(mServer->putScript(plain, QStringLiteral("bystander"), "keep;\n", true));
        const QString composed = reply(QStringLiteral("Back on Monday."), activate);
        const Report report = runCreate(makeJob(mServer->url(plain, name), composed, activate, false));
        QVERIFY(report.reported);
        QVERIFY(report.success);
        QCOMPARE(report.scriptActiveCount, 1);
        QCOMPARE(report.activated, activate);
        QCOMPARE(report.serverName, QStringLiteral("Server V"));
        verifyInformation(report, message);
        // With no earlier script there is nothing to merge, so the stored bytes must equal the
        // composed reply apart from line endings.
        QCOMPARE(stored(plain, name), onTheWire(composed));
        QCOMPARE(mServer->activeScript(plain), activate ? name : QStringLiteral("bystander"));
    }

    void replyReplacedAmongRules()
    {
        const QString name = QStringLiteral("rules");
        QVERIFY(mServer->putScript(plain, name, rulesWithOldReply, true));
        const QString composed = reply(QStringLiteral("Away this week."), true);
        const Report report = runCreate(makeJob(mServer->url(plain, name), composed, true, true));
        QVERIFY(report.success);
        verifyInformation(report, installedActive);

        const QByteArray result = stored(plain, name);
        for (const QByteArray &rule : userRules) {
            QVERIFY2(result.contains(rule), result.constData());
        }
        QVERIFY2(!result.contains("Old reply") && !result.contains("last year"), result.constData());
        // The space and colon matter: the require line also names "vacation", but a quote follows
        // it there, so only the command itself is counted.
        QCOMPARE(result.count("vacation :"), 1);
        const VacationUtils::Vacation installed = VacationUtils::parseScript(QString::fromUtf8(result));
        QVERIFY(installed.valid);
        QCOMPARE(installed.messageText, QStringLiteral("Away this week."));
        QCOMPARE(installed.endDate, QDate::currentDate().addDays(5));
        // One require line naming what both need, and a script the server compiles.
        QVERIFY2(result.startsWith("require [\"date\", \"fileinto\", \"relational\", \"vacation\"];"), result.constData());
        // Text checks alone would accept a badly joined script, so the merged result is compiled
        // too.
        const QString complaint = ZSieveTest::sievecErrors(result);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
        QCOMPARE(mServer->activeScript(plain), name);
    }

    // The reply inside a rule of the user's own: the rule keeps its test and its other
    // commands, and the server then runs both.
    void replyInsideTheUsersRule()
    {
        const QString name = QStringLiteral("own rule");
        const QByteArray rule = "if header :contains \"subject\" \"Hello\" {\r\n  vacation \"Old\";\r\n  fileinto \"Seen\";\r\n}\r\n";
        QVERIFY(mServer->putScript(plain, name, "require [\"vacation\", \"fileinto\"];\r\n" + rule, true));
        // No dates and no subject are set, so the composed reply is a bare vacation command that
        // can take the old one's place within the braces. With a date window it would need tests
        // of its own around it.
        VacationUtils::Vacation vacation;
        vacation.messageText = QStringLiteral("Away this week.");
        vacation.notificationInterval = 3;
        vacation.active = true;
        const QString composed = VacationUtils::composeScript(vacation);
        const Report report = runCreate(makeJob(mServer->url(plain, name), composed, true, true));
        QVERIFY(report.success);

        const QByteArray result = stored(plain, name);
        // The expected script is built from the user's rule by swapping just the one command. The
        // rule is copied first because replace changes its array in place. The require names come
        // out sorted: "vacation", "fileinto" turns into "fileinto", "vacation". The text block
        // ends at the line with a single dot, and the semicolon after it closes the command.
        QCOMPARE(result, "require [\"fileinto\", \"vacation\"];\r\n" + QByteArray(rule).replace("vacation \"Old\";", "vacation :days 3 text:\r\nAway this week.\r\n.\r\n;"));
        // The skip comes after the stored script has been compared, so that check still counts
        // where the tools for running a script are unavailable.
        const QString reason = ZSieveTest::SieveTools::unavailableReason();
        if (!reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        const QByteArray hello = "From: <alice@example.org>\r\nTo: <me@example.com>\r\nSubject: Hello\r\n\r\nHi.\r\n";
        const ZSieveTest::SieveTools::Run run = ZSieveTest::SieveTools::run(result, hello);
        QVERIFY2(run.ok, qPrintable(run.output));
        QCOMPARE(run.actions.count(QStringLiteral("send vacation message")), 1);
        QVERIFY2(run.actions.contains(QStringLiteral("store message in folder: Seen")), qPrintable(run.actions));
        // The same message with the subject "Bye" must get no reply, which shows the vacation
        // command is still bound to the rule's test. The ok flag is checked too, since a failed
        // run would also list no reply.
        const ZSieveTest::SieveTools::Run other = ZSieveTest::SieveTools::run(result, QByteArray(hello).replace("Hello", "Bye"));
        QVERIFY2(other.ok && !other.actions.contains(QStringLiteral("send vacation message")), qPrintable(other.output));
    }

    // A reply that does not parse is never sent, and nothing is said to be installed.
    void unreadableReply()
    {
        const QString name = QStringLiteral("unreadable");
        QVERIFY(mServer->putScript(plain, name, rulesWithOldReply, true));
        // Capturing starts after the setup, so the checks on the log below concern the job's own
        // traffic.
        const LogCapture log;
        // A lone carriage return sits inside the quoted subject.
        const QString broken = QStringLiteral("require \"vacation\";\nvacation :subject \"Away\rnow\" \"Gone.\";\n");
        const Report report = runCreate(makeJob(mServer->url(plain, name), broken, true, true));
        QVERIFY(report.reported);
        QCOMPARE(report.success, false);
        // scriptActive is emitted on failure too, once, so a listener hears back whichever way the
        // install ends.
        QCOMPARE(report.scriptActiveCount, 1);
        verifyFailure(report, QStringLiteral("The out-of-office script is not valid: "));
        QVERIFY(log.contains(QStringLiteral("The out-of-office script is not valid")));
        // Not even GETSCRIPT may appear: the reply is judged before the job reads the user's
        // script, not just before it uploads.
        QVERIFY(!log.contains(QStringLiteral("C: GETSCRIPT")) && !log.contains(QStringLiteral("C: PUTSCRIPT")));
        QCOMPARE(stored(plain, name), rulesWithOldReply);
    }

    void refusedUpload()
    {
        const QString name = QStringLiteral("refused");
        QVERIFY(mServer->putScript(plain, name, rulesWithOldReply));
        // A reply that needs an extension the server lacks: the server refuses the merged script.
        const QString needsMore = QStringLiteral("require [\"vacation\", \"nosuchext\"];\nvacation :days 1 \"Away.\";\n");
        const Report report = runCreate(makeJob(mServer->url(plain, name), needsMore, true, false));
        QVERIFY(report.reported);
        QCOMPARE(report.success, false);
        QCOMPARE(report.scriptActiveCount, 1);
        // The signal carries the state that was asked for, not the outcome: it says true here
        // although nothing was installed. Only result tells whether the install worked.
        QCOMPARE(report.activated, true);
        // Two calls on the same report: one looks for the lead-in to the server's answer, the
        // other for the extension name that the server's own words must contain.
        verifyFailure(report, QStringLiteral("The server responded:\n"));
        verifyFailure(report, QStringLiteral("nosuchext"));
        QCOMPARE(stored(plain, name), rulesWithOldReply);
    }

    void fetchCutOff()
    {
        const QString name = QStringLiteral("cut");
        QVERIFY(mServer->putScript(plain, name, rulesWithOldReply, true));
        ZSieveTest::CuttingProxy proxy(mServer->port());
        QVERIFY(proxy.start());
        QUrl viaProxy = mServer->url(plain, name);
        viaProxy.setPort(proxy.serverPort());
        // A listing that succeeds through the proxy shows that the route works, so the later
        // failure can be put down to the cut.
        QVERIFY(ZSieveTest::runJob(ZManageSieve::SieveJob::list(viaProxy))->success);

        const LogCapture log;
        // Armed only once the listing is done, so the cut hits data sent for the create job. The
        // cut count checked below proves that it really happened.
        proxy.cutOnNextClientData();
        const Report report = runCreate(makeJob(viaProxy, reply(QStringLiteral("Gone."), true), true, true));
        QCOMPARE(proxy.cutCount(), 1);
        QVERIFY(report.reported);
        QCOMPARE(report.success, false);
        // No particular wording is expected for a lost connection; this checks the box and its
        // opening line.
        verifyFailure(report, QString());
        // The copy could not be read, so nothing was written over it.
        QVERIFY(!log.contains(QStringLiteral("C: PUTSCRIPT")));
        QCOMPARE(stored(plain, name), rulesWithOldReply);
        QCOMPARE(mServer->activeScript(plain), name);
    }

    void fetchRefused()
    {
        ZSieveTest::FakeSieveServer server;
        QVERIFY(server.start());
        // The conversation stops at the refused GETSCRIPT. NO means the old script may well exist
        // but could not be read, so the job must not treat it as missing and upload the reply
        // alone.
        server.addConnection(ZSieveTest::FakeSieveServer::loginWithoutTls()
                             << ZSieveTest::FakeSieveServer::expect("LISTSCRIPTS") << ZSieveTest::FakeSieveServer::send("\"vacation.siv\" ACTIVE\r\nOK\r\n")
                             << ZSieveTest::FakeSieveServer::expect("GETSCRIPT \"vacation.siv\"")
                             << ZSieveTest::FakeSieveServer::send("NO (TRYLATER) \"Storage busy, try again later\"\r\n"));
        const Report report = runCreate(makeJob(server.url(QStringLiteral("vacation.siv")), reply(QStringLiteral("Gone."), true), true, true));
        QVERIFY(report.reported);
        QCOMPARE(report.success, false);
        verifyFailure(report, QStringLiteral("The server responded:\nNO (TRYLATER) \"Storage busy, try again later\""));
        // Lets events still pending on the server side run before its record of the conversation
        // is checked.
        QTest::qWait(50);
        QVERIFY(server.scriptsDone());
        QVERIFY2(server.failures().isEmpty(), qPrintable(server.failures().join(QLatin1Char('\n'))));
        // AUTHENTICATE, LISTSCRIPTS, GETSCRIPT, and no upload.
        QCOMPARE(server.received(0).size(), 3);
    }

    void kep14_data()
    {
        QTest::addColumn<bool>("activate");
        QTest::addColumn<bool>("wasActive");
        QTest::addColumn<bool>("replyStored");
        QTest::addColumn<QByteArray>("userBefore");
        // The included names in order, joined by line breaks. An empty value means that USER must
        // come back byte for byte unchanged.
        QTest::addColumn<QByteArray>("includesAfter");
        QTest::addColumn<QString>("message");
        const QByteArray includesAB = "require [\"include\"];\r\ninclude :personal \"a\";\r\ninclude :personal \"b\";\r\n";
        // The reply goes ahead of the existing includes: a, b becomes vacation.siv, a, b.
        QTest::newRow("activated: USER includes it first") << true << false << false << includesAB << QByteArray("vacation.siv\na\nb") << installedActive;
        // An include that is already there stays in its place and is not added a second time, even
        // though it is not the first.
        QTest::newRow("already included")
            << true << false << true << QByteArray("require [\"include\"];\r\ninclude :personal \"a\";\r\ninclude :personal \"vacation.siv\";\r\n")
            << QByteArray("a\nvacation.siv") << installedActive;
        QTest::newRow("deactivated: USER untouched") << false << true << true << includesAB << QByteArray() << installedInactive;
    }

    void kep14()
    {
        QFETCH(bool, activate);
        QFETCH(bool, wasActive);
        QFETCH(bool, replyStored);
        QFETCH(QByteArray, userBefore);
        QFETCH(QByteArray, includesAfter);
        QFETCH(QString, message);
        const QString vacationScript = QStringLiteral("vacation.siv");
        // The scripts USER includes have to exist before USER is stored, and they are needed again
        // when it is compiled at the end.
        for (const char *name : {"a", "b"}) {
            QVERIFY(mServer->putScript(kep, QString::fromLatin1(name), "keep;\n"));
        }
        // Rows share the account, and an earlier one may have left vacation.siv behind. It is
        // therefore either overwritten with an old reply or deleted, so each row starts from the
        // state it names.
        if (replyStored) {
            QVERIFY(mServer->putScript(kep, vacationScript, reply(QStringLiteral("Last year's reply."), true).toUtf8()));
        } else if (mServer->scriptNames(kep).contains(vacationScript)) {
            QVERIFY(mServer->runDoveadm({QStringLiteral("sieve"), QStringLiteral("delete"), QStringLiteral("-u"), kep, vacationScript}));
        }
        QVERIFY(mServer->putScript(kep, QStringLiteral("USER"), userBefore, true));
        const QString composed = reply(QStringLiteral("On leave."), activate);
        const Report report = runCreate(makeJob(mServer->url(kep, vacationScript), composed, activate, wasActive, true));
        QVERIFY(report.success);
        verifyInformation(report, message);
        const QByteArray installed = stored(kep, vacationScript);
        // Only a first install must match the composed text exactly. Where an old reply was
        // merged, the parsed values below are compared instead.
        if (!replyStored) {
            QCOMPARE(installed, onTheWire(composed));
        }
        const VacationUtils::Vacation vacation = VacationUtils::parseScript(QString::fromUtf8(installed));
        QVERIFY(vacation.valid);
        QCOMPARE(vacation.messageText, QStringLiteral("On leave."));
        QCOMPARE(vacation.active, activate);
        QCOMPARE(installed.count("vacation :"), 1);
        // "USER" stays the active script and still includes every script it did.
        QCOMPARE(mServer->activeScript(kep), QStringLiteral("USER"));
        const QByteArray user = stored(kep, QStringLiteral("USER"));
        // The deactivated row ends here: the reply itself is switched off, and USER may go on
        // including it or not, just as before.
        if (includesAfter.isEmpty()) {
            QCOMPARE(user, userBefore);
            return;
        }
        QByteArray includes;
        for (const QByteArray &line : user.split('\n')) {
            if (line.startsWith("include :personal \"")) {
                // The prefix is 19 characters long, so the name starts at index 19 and runs to the
                // last quote. For include :personal "a"; that quote is at index 20, giving a
                // length of 1 and the name a. Stopping at the quote also drops the carriage return
                // that splitting at the line feed leaves behind.
                includes += line.mid(19, line.lastIndexOf('"') - 19) + '\n';
            }
        }
        QCOMPARE(includes.chopped(1), includesAfter);
        // The compiler has to resolve each include, so it is given all of the account's scripts
        // and not just USER.
        QMap<QString, QByteArray> personal;
        for (const QString &name : mServer->scriptNames(kep)) {
            personal.insert(name, mServer->scriptContent(kep, name));
        }
        const QString complaint = ZSieveTest::sievecErrors(user, personal);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    }

    void kep14ReplyRefused()
    {
        // A reply that is not stored is never included: USER keeps naming only what exists.
        const QByteArray userBefore = "require [\"include\"];\r\ninclude :personal \"a\";\r\n";
        QVERIFY(mServer->putScript(kep, QStringLiteral("a"), "keep;\n"));
        QVERIFY(mServer->putScript(kep, QStringLiteral("USER"), userBefore, true));
        // The tag lacks its number and the command its semicolon, so the reply cannot be parsed.
        // USER must then stay as it was, since an include of a script that was never stored would
        // point to nothing.
        const Report report = runCreate(makeJob(mServer->url(kep, QStringLiteral("refused.siv")), QStringLiteral("vacation :days"), true, false, true));
        QCOMPARE(report.success, false);
        verifyFailure(report, QStringLiteral("The out-of-office script is not valid: "));
        QCOMPARE(stored(kep, QStringLiteral("refused.siv")), QByteArray("<missing>"));
        QCOMPARE(stored(kep, QStringLiteral("USER")), userBefore);
    }

    void withoutUrl()
    {
        QuestionRecorder recorder;
        // The reply itself is valid, so the empty URL is the only thing that can stop this job. It
        // still deletes itself, but without a signal or a box.
        VacationCreateScriptJob *job = makeJob(QUrl(), reply(QStringLiteral("x"), true), true, false);
        QSignalSpy scriptActive(job, &VacationCreateScriptJob::scriptActive);
        const QList<QVariantList> results = ZSieveTest::runSelfDeletingJob(job, &VacationCreateScriptJob::result);
        QVERIFY(results.isEmpty());
        QCOMPARE(scriptActive.count(), 0);
        QCOMPARE(recorder.questions.size(), 0);
    }

    void killed()
    {
        QuestionRecorder recorder;
        const QByteArray before = "keep;\r\n";
        QVERIFY(mServer->putScript(plain, QStringLiteral("killed"), before));
        // QPointer turns null if the job deletes itself, which is how the check after the wait can
        // tell that a killed job stays alive for its owner.
        QPointer<VacationCreateScriptJob> job = makeJob(mServer->url(plain, QStringLiteral("killed")), reply(QStringLiteral("x"), true), true, false);
        QSignalSpy results(job.data(), &VacationCreateScriptJob::result);
        QSignalSpy scriptActive(job.data(), &VacationCreateScriptJob::scriptActive);
        job->start();
        // Killed before control returns to the event loop, so no server answer has been handled by
        // the test's loop yet. The wait that follows gives any late signal, box or upload the time
        // to show up.
        job->kill();
        QTest::qWait(300);
        QVERIFY(job);
        QCOMPARE(results.count(), 0);
        QCOMPARE(scriptActive.count(), 0);
        QCOMPARE(recorder.questions.size(), 0);
        QCOMPARE(stored(plain, QStringLiteral("killed")), before);
        delete job.data();
    }

    // The owner kills the job while its information box is open: nothing more is reported,
    // and the job stays for its owner to delete.
    void killedWhileTheBoxIsOpen()
    {
        QPointer<VacationCreateScriptJob> job = makeJob(mServer->url(plain, QStringLiteral("boxkill")), reply(QStringLiteral("x"), true), true, false);
        QSignalSpy results(job.data(), &VacationCreateScriptJob::result);
        QSignalSpy scriptActive(job.data(), &VacationCreateScriptJob::scriptActive);
        int asked = 0;
        // The answerer runs while the job is waiting for its box, so the kill arrives in the
        // middle of the job's own call. Ok is still returned, and the job must notice the kill
        // after the box closes instead of going on to report success.
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
            ++asked;
            job->kill();
            return QVariant(int(ZMessageBox::Ok));
        });
        job->start();
        QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 20000);
        QTest::qWait(100);
        // The answerer above refers to local variables by reference, so it is replaced before they
        // go out of scope.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QVERIFY(job);
        QCOMPARE(results.count(), 0);
        QCOMPARE(scriptActive.count(), 0);
        delete job.data();
    }
};

// The class with Q_OBJECT is defined in a source file, so the generated moc code is included below
// it, where the full definition is visible.
ZSIEVE_TEST_MAIN(VacationCreateScriptJobTest)

#include "tst_vacationcreatescriptjob.moc"
