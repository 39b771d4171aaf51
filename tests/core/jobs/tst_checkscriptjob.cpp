#include "checkscriptjob.h"
#include "cuttingproxy.h"
#include "dovecotserver.h"
#include "jobstesthelpers.h"
#include "sievejob.h"
#include "ztestmain.h"

#include <QPointer>
#include <QSignalSpy>

using ZSieveCore::CheckScriptJob;
using ZSieveTest::DovecotServer;

namespace
{
const QByteArray storedText = "require \"fileinto\";\r\nif header :contains \"subject\" \"list\" { fileinto \"Lists\"; }\r\n";
const QString validDraft = QStringLiteral("require [\"fileinto\", \"imap4flags\"];\nif size :over 1M { addflag \"\\\\Flagged\"; fileinto \"Big\"; }\n");
const QString invalidDraft = QStringLiteral("require \"fileinto\";\nif true { stop }\n");

struct Outcome {
    bool reported = false;
    QString message;
    bool success = false;
};

// Runs a check to its end: its one report, once the job has deleted itself.
Outcome runCheck(CheckScriptJob *job)
{
    Outcome outcome;
    const QList<QVariantList> reports = ZSieveTest::runSelfDeletingJob(job, &CheckScriptJob::finished);
    if (reports.size() == 1) {
        outcome.reported = true;
        outcome.message = reports.at(0).at(0).toString();
        outcome.success = reports.at(0).at(1).toBool();
    }
    return outcome;
}
}

// Checking a draft against a real Dovecot server: the server's verdict comes back, and
// the stored script, its text and its active state, stay exactly as they were.
class CheckScriptJobTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DovecotServer> mServer;
    const QString mUser = QStringLiteral("alice");

    CheckScriptJob *makeJob(const QUrl &url, const QString &draft, bool active)
    {
        auto *job = new CheckScriptJob;
        job->setUrl(url);
        job->setOriginalScript(QString::fromUtf8(storedText));
        job->setCurrentScript(draft);
        job->setIsActive(active);
        return job;
    }

    void verifyUntouched(const QString &script, bool stored, bool active)
    {
        bool exists = false;
        const QByteArray content = mServer->scriptContent(mUser, script, &exists);
        QCOMPARE(exists, stored);
        QCOMPARE(content, stored ? storedText : QByteArray());
        QCOMPARE(mServer->activeScript(mUser) == script, active);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZSIEVE_START_TRUSTED_SERVER(mServer, DovecotServer::Options());
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    void check_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid, active script") << QStringLiteral("check-active") << true << true << validDraft << true;
        QTest::newRow("valid, inactive script") << QStringLiteral("check-inactive") << true << false << validDraft << true;
        QTest::newRow("valid, new script") << QStringLiteral("check-new") << false << false << validDraft << true;
        QTest::newRow("invalid, active script") << QStringLiteral("check-bad-active") << true << true << invalidDraft << false;
        QTest::newRow("invalid, new script") << QStringLiteral("check-bad-new") << false << false << invalidDraft << false;
    }

    void check()
    {
        QFETCH(QString, script);
        QFETCH(bool, stored);
        QFETCH(bool, active);
        QFETCH(QString, draft);
        QFETCH(bool, valid);
        if (stored) {
            QVERIFY(mServer->putScript(mUser, script, storedText, active));
        }
        const Outcome outcome = runCheck(makeJob(mServer->url(mUser, script), draft, active));
        QVERIFY(outcome.reported);
        QCOMPARE(outcome.success, valid);
        if (valid) {
            QCOMPARE(outcome.message, QStringLiteral("No errors found."));
        } else {
            // Dovecot's own words: where and what.
            QVERIFY2(outcome.message.contains(QLatin1String("line 2: error: expected end of command ';'")), qPrintable(outcome.message));
            QVERIFY2(outcome.message.contains(QLatin1String("parse failed")), qPrintable(outcome.message));
        }
        verifyUntouched(script, stored, active);
    }

    void connectionDropsDuringTheCheck()
    {
        const QString script = QStringLiteral("check-cut");
        QVERIFY(mServer->putScript(mUser, script, storedText, true));
        ZSieveTest::CuttingProxy proxy(mServer->port());
        QVERIFY(proxy.start());
        QUrl viaProxy = mServer->url(mUser, script);
        viaProxy.setPort(proxy.serverPort());
        QVERIFY(ZSieveTest::runJob(ZManageSieve::SieveJob::list(viaProxy))->success);

        ZSieveTest::QuestionRecorder questions;
        proxy.cutOnNextClientData();
        const Outcome outcome = runCheck(makeJob(viaProxy, validDraft, true));
        QCOMPARE(proxy.cutCount(), 1);
        QVERIFY(outcome.reported);
        QCOMPARE(outcome.success, false);
        QVERIFY(!outcome.message.isEmpty());
        QVERIFY(outcome.message != QStringLiteral("No errors found."));
        QCOMPARE(questions.questions.size(), 0);
        verifyUntouched(script, true, true);
    }

    void cannotStart_data()
    {
        QTest::addColumn<bool>("validUrl");
        QTest::addColumn<QString>("draft");
        QTest::newRow("empty text") << true << QString();
        QTest::newRow("invalid URL") << false << validDraft;
    }

    void cannotStart()
    {
        QFETCH(bool, validUrl);
        QFETCH(QString, draft);
        const QUrl url = validUrl ? mServer->url(mUser, QStringLiteral("check-none")) : QUrl(QStringLiteral("sieve://[bad"));
        CheckScriptJob *job = makeJob(url, draft, false);
        QCOMPARE(job->canStart(), false);
        QSignalSpy spy(job, &CheckScriptJob::finished);
        QPointer<CheckScriptJob> guard(job);
        job->start();
        QVERIFY(guard);
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 1000);
        QCOMPARE(spy.count(), 0);
    }
};

ZSIEVE_TEST_MAIN(CheckScriptJobTest)

#include "tst_checkscriptjob.moc"
