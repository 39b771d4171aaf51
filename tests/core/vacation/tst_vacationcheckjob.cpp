#include "jobstesthelpers.h"
#include "logcapture.h"
#include "vacationcheckjob.h"
#include "vacationutils.h"
#include "ztestmain.h"

#include <QDate>
#include <QSignalSpy>

using namespace ZSieveCore;
using ZSieveTest::DovecotServer;
using ZSieveTest::LogCapture;

namespace
{
const QString plain = QStringLiteral("plain");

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
            const QString rest = message.mid(at + 14);
            names << rest.left(rest.indexOf(QLatin1Char('"')));
        }
    }
    return names;
}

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
    Answer answer;
    QObject::connect(job, &VacationCheckJob::vacationScriptActive, job, [&answer, job](VacationCheckJob *sender, const QString &name, bool active) {
        QCOMPARE(sender, job);
        ++answer.answers;
        answer.scriptName = name;
        answer.active = active;
    });
    QObject::connect(job, &VacationCheckJob::error, job, [&answer](const QString &error) {
        ++answer.errors;
        answer.error = error;
    });
    job->start();
    if (!QTest::qWaitFor(
            [&] {
                return answer.answers + answer.errors > 0;
            },
            20000)) {
        qWarning("the check did not answer");
    }
    // Nothing more comes.
    QTest::qWait(20);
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
        options.users.clear();
        for (const char *user : {"plain", "kep-included", "kep-listed", "kep-none", "kep-nouser"}) {
            options.users.append({QString::fromLatin1(user), QStringLiteral("pw")});
        }
        ZSIEVE_START_TRUSTED_SERVER(mServer, options);

        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("other"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("MASTER"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("vacation.siv"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-included"), QStringLiteral("USER"), userScript({"vacation.siv", "other"}), true));

        QVERIFY(mServer->putScript(QStringLiteral("kep-listed"), QStringLiteral("other"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("kep-listed"), QStringLiteral("spare"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-listed"), QStringLiteral("USER"), userScript({"other"}), true));

        QVERIFY(mServer->putScript(QStringLiteral("kep-none"), QStringLiteral("other"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("kep-none"), QStringLiteral("user.siv"), reply(true)));
        QVERIFY(mServer->putScript(QStringLiteral("kep-none"), QStringLiteral("USER"), userScript({"other"}), true));

        QVERIFY(mServer->putScript(QStringLiteral("kep-nouser"), QStringLiteral("other"), "keep;\n", true));
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    void plainServer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("activeOnServer");
        QTest::addColumn<bool>("expected");
        const QDate today = QDate::currentDate();
        QTest::newRow("active reply") << QStringLiteral("v-active") << reply(true) << true << true;
        QTest::newRow("within its dates") << QStringLiteral("v-dates") << reply(true, today.addDays(-1), today.addDays(1)) << true << true;
        QTest::newRow("ends today") << QStringLiteral("v-today") << reply(true, today.addDays(-3), today) << true << true;
        QTest::newRow("ended") << QStringLiteral("v-ended") << reply(true, today.addDays(-9), today.addDays(-2)) << true << false;
        QTest::newRow("ended, no start date") << QStringLiteral("v-ended-only") << reply(true, {}, today.addDays(-1)) << true << false;
        QTest::newRow("not begun") << QStringLiteral("v-later") << reply(true, today.addDays(2)) << true << false;
        QTest::newRow("switched off") << QStringLiteral("v-off") << reply(false) << true << false;
        QTest::newRow("script not active") << QStringLiteral("v-inactive") << reply(true) << false << false;
        QTest::newRow("active script without reply") << QStringLiteral("v-rules") << QByteArray("require \"fileinto\";\nfileinto \"INBOX.x\";\n") << true << true;
    }

    void plainServer()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, text);
        QFETCH(bool, activeOnServer);
        QFETCH(bool, expected);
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
        QCOMPARE(job.script(), QString::fromUtf8(text));
        QVERIFY(job.sieveCapabilities().contains(QStringLiteral("vacation")));
    }

    void plainServerWithoutTheScript_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("missing script") << true;
        QTest::newRow("server down") << false;
    }

    void plainServerWithoutTheScript()
    {
        QFETCH(bool, reachable);
        const QUrl url = reachable ? mServer->url(plain, QStringLiteral("v-missing")) : mDownServer.url(QStringLiteral("v-missing"));
        VacationCheckJob job(url, QStringLiteral("Server P"));
        const Answer answer = runCheck(&job);
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.errors, 0);
        QCOMPARE(answer.scriptName, QStringLiteral("v-missing"));
        QCOMPARE(answer.active, false);
        // A missing script is no failure: the caller may create it.
        QCOMPARE(job.noScriptFound(), !reachable);
        QCOMPARE(job.script(), QString());
    }

    void kep14Server_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("scriptName");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("fetched");
        QTest::newRow("included reply") << QStringLiteral("kep-included") << QStringLiteral("vacation.siv") << true
                                        << QStringList{QStringLiteral("USER"), QStringLiteral("vacation.siv")};
        QTest::newRow("reply not included") << QStringLiteral("kep-listed") << QStringLiteral("spare") << false
                                            << QStringList{QStringLiteral("USER"), QStringLiteral("other"), QStringLiteral("spare")};
        QTest::newRow("no reply outside protected scripts") << QStringLiteral("kep-none") << QString() << false << QStringList{QStringLiteral("USER"), QStringLiteral("other")};
    }

    void kep14Server()
    {
        QFETCH(QString, user);
        QFETCH(QString, scriptName);
        QFETCH(bool, active);
        QFETCH(QStringList, fetched);
        const LogCapture log;
        VacationCheckJob job(mServer->url(user, QStringLiteral("vacation.siv")), QStringLiteral("Server K"));
        job.setKep14Support(true);
        const Answer answer = runCheck(&job);
        QCOMPARE(answer.answers, 1);
        QCOMPARE(answer.errors, 0);
        QCOMPARE(answer.scriptName, scriptName);
        QCOMPARE(answer.active, active);
        QCOMPARE(job.noScriptFound(), scriptName.isEmpty());
        if (!scriptName.isEmpty()) {
            QCOMPARE(job.script().toUtf8(), mServer->scriptContent(user, scriptName));
        }
        // Included scripts first; the convention's own scripts are never fetched as user scripts.
        QCOMPARE(::fetched(log), fetched);
    }

    void kep14Failures_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("error");
        QTest::newRow("no USER script") << true << QStringLiteral("ParseUserScriptJob failed: Script is empty. (USER)");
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
        QCOMPARE(answer.answers, 0);
        QCOMPARE(answer.errors, 1);
        QVERIFY2(answer.error.startsWith(error), qPrintable(answer.error));
    }

    void killed()
    {
        for (const bool kep14 : {false, true}) {
            auto job = std::make_unique<VacationCheckJob>(mServer->url(QStringLiteral("kep-included"), QStringLiteral("vacation.siv")), QStringLiteral("Server K"));
            job->setKep14Support(kep14);
            QSignalSpy answers(job.get(), &VacationCheckJob::vacationScriptActive);
            QSignalSpy errors(job.get(), &VacationCheckJob::error);
            job->start();
            job->kill();
            QTest::qWait(300);
            QCOMPARE(answers.count(), 0);
            QCOMPARE(errors.count(), 0);
        }
    }
};

ZSIEVE_TEST_MAIN(VacationCheckJobTest)

#include "tst_vacationcheckjob.moc"
