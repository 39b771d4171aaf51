/*
 * Runs list, get and put jobs against a local Dovecot server and checks what the connection
 * beneath them does: handshake order, SASL mechanism, failed logins, password and certificate
 * questions, and the log. Jobs whose URLs differ only in the path share a session, so a case that
 * needs a fresh connection puts an x-case or x-mech item of its own in the query. Several jobs
 * queued on one URL show that a failure or a question is dealt with once. JobWatcher records each
 * job's signals, QuestionRecorder answers the dialogs, and LogCapture keeps the protocol trace
 * that the assertions search.
 */
#include "dovecotserver.h"
#include "zskip.h"
#include "jobwatcher.h"
#include "refusingport.h"
#include "session.h"
#include "sievejob.h"
#include "sessionregistry.h"
#include "sievejob_p.h"
#include "zsslui.h"
#include "ztestmain.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>

using ZManageSieve::Session;
using ZManageSieve::SieveJob;
namespace SessionRegistry = ZManageSieve::SessionRegistry;
using ZSieveTest::DovecotServer;
using ZSieveTest::JobWatcher;
using ZSieveTest::LogCapture;
using ZSieveTest::QuestionRecorder;
using ZSieveTest::RefusingPort;

namespace
{
const QString kCarolPassword = QStringLiteral("c4r0l-S3cret!");

int occurrences(const QByteArray &haystack, const QByteArray &needle)
{
    // QByteArray::count() also counts overlapping matches, which makes no difference for "auth
    // failed", as that text cannot overlap itself.
    return int(haystack.count(needle));
}

// Each failing login comes from an address of its own: the server slows down every later
// login from an address that failed once.
QHostAddress nextFailingAddress()
{
    static int last = 1;
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(++last));
}
}

// The connection of a session against a real Dovecot server: the handshake, every SASL
// mechanism, failed and missing credentials, the TLS certificate question and the log.
class SessionTest : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase() with a certificate the tests trust. It stays null when Dovecot is
    // unavailable.
    std::unique_ptr<DovecotServer> mServer;
    // Its certificate is never passed to trustCertificates(), so connecting to it raises the
    // certificate question. Null until the first row of tlsCertificateQuestion() starts it; later
    // rows use the same server.
    std::unique_ptr<DovecotServer> mUntrusted;


    // Both servers use these options. The mechanism and the user are appended to what a default
    // Options already holds, so accounts such as alice and bob remain usable next to carol.
    DovecotServer::Options options() const
    {
        DovecotServer::Options options;
        options.mechanisms << QStringLiteral("scram-sha-256");
        options.users << DovecotServer::User{QStringLiteral("carol"), kCarolPassword};
        return options;
    }

private Q_SLOTS:
    // The server must run before any test asks it for a URL. Trusting its certificate here keeps
    // the TLS question out of the tests that do not expect one.
    void initTestCase()
    {
        const QString reason = DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        mServer = std::make_unique<DovecotServer>(options());
        QVERIFY2(mServer->start(), qPrintable(mServer->errorString()));
        ZSieveTest::trustCertificates(mServer->certificatePath());
    }

    // Resetting a null pointer does nothing, so this also works when the setup was skipped or no
    // test needed the untrusted server.
    void cleanupTestCase()
    {
        mUntrusted.reset();
        mServer.reset();
    }

    // Logs in over a new session and checks that the protocol steps appear in the log in the
    // listed order. The x-case value keeps the job from reusing a session that has already logged
    // in, whose log would hold no handshake.
    void handshakeRunsGreetingStartTlsCapabilitiesLogin()
    {
        LogCapture log;
        const auto watcher = ZSieveTest::runJob(SieveJob::list(ZSieveTest::withQuery(mServer->url(QStringLiteral("alice")), QStringLiteral("x-case=handshake"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        const QString text = log.text();
        const QStringList steps = {
            QStringLiteral("S: \"IMPLEMENTATION\""),
            QStringLiteral("Server supports TLS"),
            QStringLiteral("Sieve server ready & awaiting authentication."),
            QStringLiteral("C: STARTTLS"),
            QStringLiteral("TLS negotiation done."),
            QStringLiteral("Server SASL authentication methods: "),
            QStringLiteral("C: AUTHENTICATE"),
            QStringLiteral("Authentication complete."),
            QStringLiteral("authentication done, ready to execute jobs"),
            QStringLiteral("C: LISTSCRIPTS"),
        };
        qsizetype at = 0;
        for (const QString &step : steps) {
            // The search starts where the previous step was found, so a step that occurs only
            // earlier in the log yields -1 and fails, even though the text is present.
            const qsizetype found = text.indexOf(step, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing in order: %1").arg(step)));
            at = found;
        }
        // Dovecot repeats its capabilities after TLS by itself.
        QVERIFY(!text.contains(QStringLiteral("C: CAPABILITY")));
        // The capabilities reach the job from the session, so a plain listing is enough to see
        // them.
        QVERIFY(watcher->capabilities.contains(QStringLiteral("fileinto")));
    }

    // Crosses two ways for a session to fail its jobs with three ways to remove one, which gives
    // six rows. In the "connect failed" rows nothing accepts the connection; in the "session
    // closed" rows the test closes the session itself.
    void jobRemovedWhileItsSessionFailsItsJobs_data()
    {
        QTest::addColumn<bool>("sessionClosed");
        QTest::addColumn<QString>("removal");
        for (const bool closed : {false, true}) {
            const char *end = closed ? "session closed" : "connect failed";
            QTest::addRow("%s, deleted", end) << closed << QStringLiteral("delete");
            QTest::addRow("%s, killed with reports", end) << closed << QStringLiteral("reporting kill");
            QTest::addRow("%s, killed silently", end) << closed << QStringLiteral("silent kill");
        }
    }

    void jobRemovedWhileItsSessionFailsItsJobs()
    {
        // The first job's failure handler removes the second queued job: that one must not be
        // touched again, reports at most once, and the third still fails once.
        QFETCH(bool, sessionClosed);
        QFETCH(QString, removal);
        // Declared before the jobs and started afresh for each row, so the port stays refused for
        // as long as the jobs try it.
        RefusingPort port;
        QVERIFY(port.start());
        QuestionRecorder questions;
        // The row name becomes part of a URL query, so blanks turn into hyphens and commas go:
        // "session closed, deleted" becomes "session-closed-deleted".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
        const QUrl url = sessionClosed ? ZSieveTest::withQuery(mServer->url(QStringLiteral("alice")), QStringLiteral("x-mech=PLAIN&x-case=") + tag) : port.url();
        SieveJob *first = SieveJob::list(url);
        SieveJob *removed = SieveJob::list(url);
        SieveJob *third = SieveJob::list(url);
        JobWatcher firstWatcher(first);
        JobWatcher removedWatcher(removed);
        JobWatcher thirdWatcher(third);
        // Becomes null when the job is destroyed. It is the only way to ask about the job
        // afterwards, as the raw pointer may dangle by then.
        QPointer<SieveJob> removedGuard(removed);
        // Runs while the session is still working through its list of failed jobs, so a session
        // that kept a plain pointer to the second job would use it after its deletion.
        connect(first, &SieveJob::result, this, [removed, removal] {
            if (removal == QLatin1String("delete")) {
                delete removed;
            } else {
                removed->kill(removal == QLatin1String("silent kill") ? ZJob::SilentKill : ZJob::ReportingKill);
            }
        });
        // Creating the jobs has already registered their session, so it can be found by URL. It is
        // closed before waitAll() runs, while the three jobs are still waiting.
        if (sessionClosed) {
            ZManageSieve::Session *session = ZManageSieve::SessionRegistry::findSession(url);
            QVERIFY(session);
            session->disconnectFromHost(false);
        }
        // The removed job is left out, because after a delete or a silent kill it never reports
        // and the wait would not end well.
        QVERIFY(JobWatcher::waitAll({&firstWatcher, &thirdWatcher}));
        // A plain delete clears the guard at once, but a killed job may be destroyed only later
        // from the event loop, hence the retrying check.
        QTRY_VERIFY(!removedGuard);
        for (const JobWatcher *watcher : {&firstWatcher, &thirdWatcher}) {
            QVERIFY(!watcher->success);
            QCOMPARE(watcher->resultCount, 1);
            QCOMPARE(watcher->finalCount, 1);
            QVERIFY(!watcher->errorString.isEmpty());
        }
        // A reporting kill emits the usual pair once, result and then gotList. The two other
        // removals must emit nothing at all.
        if (removal == QLatin1String("reporting kill")) {
            QCOMPARE(removedWatcher.signalOrder, QStringList({QStringLiteral("result"), QStringLiteral("gotList")}));
            QVERIFY(!removedWatcher.success);
        } else {
            QCOMPARE(removedWatcher.signalOrder, QStringList());
        }
    }

    void saslMechanisms_data()
    {
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PLAIN") << QStringLiteral("PLAIN") << QStringLiteral("PLAIN");
        QTest::newRow("LOGIN") << QStringLiteral("LOGIN") << QStringLiteral("LOGIN");
        QTest::newRow("CRAM-MD5") << QStringLiteral("CRAM-MD5") << QStringLiteral("CRAM-MD5");
        QTest::newRow("DIGEST-MD5") << QStringLiteral("DIGEST-MD5") << QStringLiteral("DIGEST-MD5");
        QTest::newRow("SCRAM-SHA-1") << QStringLiteral("SCRAM-SHA-1") << QStringLiteral("SCRAM-SHA-1");
        QTest::newRow("SCRAM-SHA-256") << QStringLiteral("SCRAM-SHA-256") << QStringLiteral("SCRAM-SHA-256");
        // Without x-mech the library picks the strongest the server offers.
        QTest::newRow("default choice") << QString() << QStringLiteral("SCRAM-SHA-256");
    }

    // Checks the mechanism twice: as the session's choice and as the name in the AUTHENTICATE
    // command. The x-mech value itself keeps the rows on separate sessions; the default row has no
    // such value and takes an x-case instead.
    void saslMechanisms()
    {
        QFETCH(QString, mechanism);
        QFETCH(QString, expected);
        LogCapture log;
        const QString query = mechanism.isEmpty() ? QStringLiteral("x-case=default-mech") : QStringLiteral("x-mech=") + mechanism;
        const auto watcher = ZSieveTest::runJob(SieveJob::list(ZSieveTest::withQuery(mServer->url(QStringLiteral("alice")), query)));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QVERIFY2(log.contains(QStringLiteral("Preferred authentication method is %1.").arg(expected)), qPrintable(log.text()));
        QVERIFY(log.contains(QStringLiteral("C: AUTHENTICATE \"%1\"").arg(expected)));
    }

    // Three jobs wait on one session whose login fails. Each of them must fail, while the server
    // sees a single attempt.
    void wrongPasswordFailsEveryJobWithOneLogin()
    {
        QuestionRecorder questions;
        QUrl url = ZSieveTest::withQuery(mServer->url(QStringLiteral("alice")), QStringLiteral("x-mech=PLAIN"));
        // The PLAIN row of saslMechanisms() used this URL with the right password. The check below
        // makes sure that its session is not the one found for the wrong password.
        url.setPassword(QStringLiteral("wrong"));
        // The jobs below share this session, which fails its login from an address of its own.
        QVERIFY(!SessionRegistry::findSession(url));
        // Must come before the first job is created: the jobs then find this session by URL, and
        // with it the local address it was given.
        SessionRegistry::findOrCreateSession(url, nextFailingAddress());
        // The server log covers the whole run, so only the difference from this count says
        // anything about this test.
        const int failuresBefore = occurrences(mServer->log(), "auth failed");
        const auto first = std::make_unique<JobWatcher>(SieveJob::list(url));
        QUrl scriptUrl = url;
        // The path takes no part in finding the session, so this job joins the same queue as the
        // two listings.
        scriptUrl.setPath(QStringLiteral("/x"));
        const auto second = std::make_unique<JobWatcher>(SieveJob::get(scriptUrl));
        auto third = SieveJob::list(url);
        const auto thirdWatcher = std::make_unique<JobWatcher>(third);
        QVERIFY(JobWatcher::waitAll({first.get(), second.get(), thirdWatcher.get()}));
        for (const JobWatcher *watcher : {first.get(), thirdWatcher.get()}) {
            QVERIFY(!watcher->success);
            QCOMPARE(watcher->finalCount, 1);
            QVERIFY2(watcher->errorString.contains(QStringLiteral("Authentication failed.\nMost likely the password is wrong.\nThe server responded:\nNO")),
                     qPrintable(watcher->errorString));
        }
        QVERIFY(!second->success);
        // The jobs carry the error: no box says it a second time.
        QCOMPARE(questions.count(ZModalAnswerer::Kind::MessageBox), 0);
        // Asking a failed job for capabilities or destroying it never logs in again.
        QTest::qWait(300);
        // The server may write its log line a little late, so this check retries until the count
        // is 1. The second wait and the plain comparison then catch a further login that comes
        // after it.
        QTRY_COMPARE(occurrences(mServer->log(), "auth failed") - failuresBefore, 1);
        QTest::qWait(300);
        QCOMPARE(occurrences(mServer->log(), "auth failed") - failuresBefore, 1);
    }

    void passwordDialog_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("errorString");
        QTest::newRow("typed") << ZSieveTest::typedCredentials(QStringLiteral("alice"), QStringLiteral("alicepw")) << true << QString();
        // An invalid QVariant stands for a dialog closed without an answer.
        QTest::newRow("cancelled") << QVariant() << false << QStringLiteral("Authorization failed.\nNo password was given.");
    }

    // Two jobs on a URL without a password must lead to one dialog, whose answer or cancellation
    // decides both.
    void passwordDialog()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, success);
        QFETCH(QString, errorString);
        QuestionRecorder questions;
        questions.answer(ZModalAnswerer::Kind::PasswordDialog, answer);
        const QUrl url = ZSieveTest::withQuery(mServer->url(QStringLiteral("alice"), {}, false), QStringLiteral("x-mech=PLAIN&x-case=%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        const auto first = std::make_unique<JobWatcher>(SieveJob::list(url));
        const auto second = std::make_unique<JobWatcher>(SieveJob::list(url));
        QVERIFY(JobWatcher::waitAll({first.get(), second.get()}));
        QCOMPARE(first->success, success);
        QCOMPARE(second->success, success);
        QCOMPARE(questions.count(ZModalAnswerer::Kind::PasswordDialog), 1);
        // constFirst() needs a list that is not empty. The count checked just before ensures it,
        // since a failed QCOMPARE leaves the function.
        const ZModalAnswerer::Question question = questions.questions.constFirst();
        QCOMPARE(question.title, QStringLiteral("Sieve Authentication Details"));
        QCOMPARE(question.text,
                 QStringLiteral("Please enter your authentication details for your sieve account \"127.0.0.1\" (usually the same as your email password):"));
        QCOMPARE(question.details.value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
        QCOMPARE(question.details.value(QStringLiteral("keep")).toBool(), true);
        QCOMPARE(question.details.value(QStringLiteral("revealMode")).toInt(), 0);
        QCOMPARE(first->errorString, errorString);
        QCOMPARE(second->errorString, errorString);
    }

    void tlsCertificateQuestion_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("answerLater");
        QTest::addColumn<bool>("success");
        QTest::newRow("refused") << int(ZSslUi::Refuse) << false << false;
        // The value -1 is never registered as an answer. A question left without one has to end
        // like a refusal.
        QTest::newRow("no answer") << -1 << false << false;
        QTest::newRow("accepted while the server goes on") << int(ZSslUi::AcceptOnce) << true << true;
        QTest::newRow("accepted and remembered") << int(ZSslUi::AcceptAndRemember) << false << true;
    }

    // Both jobs share one connection, so one question decides both, and a refusal gives them the
    // same error text.
    void tlsCertificateQuestion()
    {
        QFETCH(int, choice);
        QFETCH(bool, answerLater);
        QFETCH(bool, success);
        if (!mUntrusted) {
            mUntrusted = std::make_unique<DovecotServer>(options());
            QVERIFY2(mUntrusted->start(), qPrintable(mUntrusted->errorString()));
        }
        // Decisions outlive a connection, so a rule left by an earlier row would suppress the
        // question this row counts.
        ZSslUi::forgetAllRules();
        QuestionRecorder questions;
        if (answerLater) {
            // The question waits in its event loop while the server's capabilities arrive.
            questions.answer(ZModalAnswerer::Kind::SslErrorQuestion, std::nullopt);
            // The timer fires inside the event loop of the open question and gives the answer that
            // ends it. Until then data from the server can arrive while the session is still
            // undecided.
            QTimer::singleShot(300, this, [choice] {
                ZModalAnswerer::answer(choice);
            });
        } else if (choice >= 0) {
            questions.answer(ZModalAnswerer::Kind::SslErrorQuestion, choice);
        }
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QUrl url = ZSieveTest::withQuery(mUntrusted->url(QStringLiteral("alice")), QStringLiteral("x-mech=PLAIN&x-case=") + tag);
        const auto first = std::make_unique<JobWatcher>(SieveJob::list(url));
        const auto second = std::make_unique<JobWatcher>(SieveJob::list(url));
        QVERIFY(JobWatcher::waitAll({first.get(), second.get()}));
        QCOMPARE(first->success, success);
        QCOMPARE(second->success, success);
        QCOMPARE(questions.count(ZModalAnswerer::Kind::SslErrorQuestion), 1);
        QCOMPARE(questions.questions.constFirst().details.value(QStringLiteral("host")).toString(), QStringLiteral("127.0.0.1"));
        if (!success) {
            QCOMPARE(first->errorString, QStringLiteral("The TLS certificate of the Sieve server 127.0.0.1 was not accepted."));
            QCOMPARE(second->errorString, first->errorString);
        }
        // bob's URL differs from alice's, so this job opens a new connection with a TLS handshake
        // of its own. The count staying at 1 shows that the remembered rule answered for it.
        if (choice == ZSslUi::AcceptAndRemember) {
            // Another connection to the same server is not asked again.
            const auto again = ZSieveTest::runJob(SieveJob::list(ZSieveTest::withQuery(mUntrusted->url(QStringLiteral("bob")), QStringLiteral("x-mech=PLAIN"))));
            QVERIFY2(again->success, qPrintable(again->errorString));
            QCOMPARE(questions.count(ZModalAnswerer::Kind::SslErrorQuestion), 1);
        }
    }

    void noSecretInTheLog_data()
    {
        QTest::addColumn<QString>("mechanism");
        QTest::addColumn<bool>("passwordInUrl");
        QTest::newRow("PLAIN") << QStringLiteral("PLAIN") << true;
        QTest::newRow("LOGIN") << QStringLiteral("LOGIN") << true;
        QTest::newRow("SCRAM-SHA-1") << QStringLiteral("SCRAM-SHA-1") << true;
        QTest::newRow("PLAIN, password typed") << QStringLiteral("PLAIN") << false;
        QTest::newRow("LOGIN, password typed") << QStringLiteral("LOGIN") << false;
    }

    // Stores and fetches a script while the log is captured, then searches the log for the
    // password in its plain form and in the encodings that PLAIN and LOGIN put on the wire.
    void noSecretInTheLog()
    {
        QFETCH(QString, mechanism);
        QFETCH(bool, passwordInUrl);
        QuestionRecorder questions;
        QVariantMap typed;
        typed.insert(QStringLiteral("username"), QStringLiteral("carol"));
        typed.insert(QStringLiteral("password"), kCarolPassword);
        // Registered for all rows, but used only where the URL carries no password; the count of
        // dialogs at the end tells the two apart.
        questions.answer(ZModalAnswerer::Kind::PasswordDialog, QVariant(typed));
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
        // The second argument, "secret", is the name of the script and not a password.
        const QUrl url = ZSieveTest::withQuery(mServer->url(QStringLiteral("carol"), QStringLiteral("secret"), passwordInUrl),
                                   QStringLiteral("x-mech=%1&x-case=%2").arg(mechanism, tag));
        QString text;
        {
            LogCapture log;
            const auto watcher = ZSieveTest::runJob(SieveJob::put(url, QStringLiteral("keep;\n"), true, false));
            QVERIFY2(watcher->success, qPrintable(watcher->errorString));
            QVERIFY(ZSieveTest::runJob(SieveJob::get(url))->success);
            // Copied out because the capture ends with this block, while the checks follow after
            // it.
            text = log.text();
        }
        // These two checks prove that the log did record the login and the upload; without them an
        // empty log would pass the search below.
        QVERIFY(text.contains(QStringLiteral("C: AUTHENTICATE")));
        QVERIFY(text.contains(QStringLiteral("C: PUTSCRIPT")));
        const QByteArray password = kCarolPassword.toUtf8();
        // PLAIN sends identity, NUL, user, NUL, password as one base64 text. Base64 works in
        // groups of three bytes, so after the 7 bytes of "\0carol\0" the password encodes
        // differently than alone, and the whole message has to be searched for. The explicit
        // lengths 7 and 12 are needed because a constructor without them would stop at the first
        // NUL.
        const QList<QByteArray> secrets = {
            password,
            password.toBase64(),
            password.toBase64(QByteArray::OmitTrailingEquals),
            QByteArray("\0carol\0", 7).append(password).toBase64(),
            QByteArray("carol\0carol\0", 12).append(password).toBase64(),
        };
        for (const QByteArray &secret : secrets) {
            QVERIFY2(!text.contains(QString::fromLatin1(secret)), secret.constData());
        }
        // The put and the get share one session, so a typed password is asked for once and not per
        // job.
        QCOMPARE(questions.count(ZModalAnswerer::Kind::PasswordDialog), passwordInUrl ? 0 : 1);
        if (!passwordInUrl) {
            QVERIFY(text.contains(QStringLiteral("SASL_CB_PASS: [hidden]")));
        }
    }
};

// The moc output included below has to follow the class, because a Q_OBJECT class defined in a
// .cpp file is compiled together with it.
ZSIEVE_TEST_MAIN(SessionTest)

#include "tst_session.moc"
