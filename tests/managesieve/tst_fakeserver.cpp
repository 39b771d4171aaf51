/*
 * Runs SieveJob against a server on the local host that plays prepared scripts, and checks what
 * the jobs report, which commands reached the server and how many connections they took. A test
 * queues one script per expected connection, makes jobs on a URL of that server, waits for them
 * through JobWatcher and compares the outcome. The server is new for every test function and data
 * row, and failures it recorded fail the test afterwards, whatever the test body compared.
 * Time-outs are set on the session that SessionRegistry finds for a URL, so a job for that URL has
 * to be made first. QuestionRecorder counts the boxes and dialogs and can leave them open until
 * the test answers.
 */
#include "fakesieveserver.h"
#include "jobwatcher.h"
#include "refusingport.h"
#include "session.h"
#include "sessionthread.h"
#include "sessionregistry.h"
#include "sievejob_p.h"
#include "sievejob.h"
#include "zmessagebox.h"
#include "zsslui.h"
#include "ztestmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTimer>

using ZManageSieve::SieveJob;
using ZSieveTest::FakeSieveServer;
using ZSieveTest::JobWatcher;
using ZSieveTest::QuestionRecorder;
using Script = FakeSieveServer::Script;
using JobFactory = SieveJob *(*)(const QUrl &);

// Both types serve as columns of data tables, whose values travel through Qt's meta-type system.
// The macro specializes a Qt template, so it has to stand at global scope, before the unnamed
// namespace opens.
Q_DECLARE_METATYPE(FakeSieveServer::Script)
Q_DECLARE_METATYPE(JobFactory)

namespace
{
// Builds a step and sends nothing yet: the bytes go out when the server reaches the step in a
// connection's script.
FakeSieveServer::Step send(const QByteArray &bytes)
{
    return FakeSieveServer::send(bytes);
}

// The argument is a prefix, so a table row chooses how strict it is: expect("GETSCRIPT") takes any
// script name, while expect("GETSCRIPT \"s\"") pins the name as well.
FakeSieveServer::Step expect(const QByteArray &prefix)
{
    return FakeSieveServer::expect(prefix);
}

// Short enough for a test, long enough that a server that answers is never taken for gone.
constexpr std::chrono::milliseconds kShortReplyTimeout(500);

// Compared whole with errorString in the time-out tests, so it has to follow both the wording of
// the message and the host in the fake server's URLs.
const QString kNoAnswer = QStringLiteral("The Sieve server 127.0.0.1 did not answer in time.");

// The session is looked up, not created, so a job for this url must have been made before. A
// failing QVERIFY returns from this helper only: the test is marked as failed, but the caller runs
// on.
void setReplyTimeout(const QUrl &url, std::chrono::milliseconds timeout)
{
    ZManageSieve::Session *session = ZManageSieve::SessionRegistry::findSession(url);
    QVERIFY(session);
    session->setReplyTimeout(timeout);
}

// Has the same precondition as setReplyTimeout. This bound covers the TLS negotiation alone and
// leads to an error text of its own, not to kNoAnswer.
void setHandshakeTimeout(const QUrl &url, std::chrono::milliseconds timeout)
{
    ZManageSieve::Session *session = ZManageSieve::SessionRegistry::findSession(url);
    QVERIFY(session);
    session->setHandshakeTimeout(timeout);
}

// The sockets this process holds open.
int openSockets()
{
    // Linux lists a process's open descriptors here as symbolic links. QDir::System keeps the
    // entries that are not regular files, which sockets are not; without it they would be missing
    // from the list.
    const QFileInfoList entries = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System);
    // A socket's link reads like "socket:[4711]". Qt returns link targets as absolute paths, with
    // the directory put in front, so the test is for contains and not for startsWith. The count
    // includes the fake server's sockets too, so only a comparison of two counts tells anything.
    return int(std::count_if(entries.cbegin(), entries.cend(), [](const QFileInfo &entry) {
        return entry.symLinkTarget().contains(QLatin1String("socket:"));
    }));
}
}

// What only a scripted server can show: old Cyrus greetings, odd and broken replies, BYE,
// drops, oversized data and TLS handshakes that go wrong.
class FakeServerTest : public QObject
{
    Q_OBJECT

private:
    // Replaced before every test function and every data row, so connection numbers such as
    // received(0) start afresh in each.
    std::unique_ptr<FakeSieveServer> mServer;

private Q_SLOTS:
    void initTestCase()
    {
        // One certificate for every fake server of this run, trusted like a real CA's.
        FakeSieveServer probe;
        // The probe only supplies the certificate. init() calls makeCertificate() again for each
        // server, and the trust set up here covers those servers because they present the same
        // certificate.
        QString error;
        QVERIFY2(probe.makeCertificate(&error), qPrintable(error));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(probe.certificate());
        // The default configuration reaches only sockets made after this call, so it has to be in
        // place before any test opens a connection.
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    // Qt Test runs this before each test function and each data row, and skips the row if a check
    // in here fails.
    void init()
    {
        mServer = std::make_unique<FakeSieveServer>();
        QString error;
        QVERIFY2(mServer->makeCertificate(&error), qPrintable(error));
        QVERIFY(mServer->start());
    }

    void cleanup()
    {
        // Reports what the server itself found wrong, for instance a command that did not match
        // its script, even when the jobs ended as the test wanted. If this check fails the reset
        // below is not reached, and the next init() replaces the server by assignment.
        QVERIFY2(mServer->failures().isEmpty(), qPrintable(mServer->failures().join(QLatin1Char('\n'))));
        mServer.reset();
    }

    // The rows sit on both sides of a limit: up to 2.3.10 the client has to ask for the
    // capabilities after TLS, from 2.3.11 on the server sends them unasked. 2.2.12 and 1.9.99 end
    // in a number above 10 and still lie below the limit, so the parts must be compared in order,
    // not each on its own.
    void cyrusCapabilitiesAfterTls_data()
    {
        QTest::addColumn<QByteArray>("implementation");
        QTest::addColumn<bool>("asksForCapabilities");
        QTest::newRow("Cyrus 2.3.10") << QByteArray("Cyrus timsieved v2.3.10") << true;
        QTest::newRow("Cyrus 2.2.12") << QByteArray("Cyrus timsieved v2.2.12") << true;
        // The changed case shows that the server's name is matched without regard to case.
        QTest::newRow("Cyrus 1.9.99") << QByteArray("cyrus TIMSIEVED v1.9.99") << true;
        QTest::newRow("Cyrus 2.3.11") << QByteArray("Cyrus timsieved v2.3.11") << false;
        QTest::newRow("Cyrus 2.4.17") << QByteArray("Cyrus timsieved v2.4.17-Debian") << false;
        // By its number alone this version would send the capabilities unasked; the suffix
        // overrules the number.
        QTest::newRow("Kolab without capabilities") << QByteArray("Cyrus timsieved v2.4.17-kolab-nocaps") << true;
        QTest::newRow("Dovecot") << QByteArray("Dovecot Pigeonhole") << false;
    }

    void cyrusCapabilitiesAfterTls()
    {
        QFETCH(QByteArray, implementation);
        QFETCH(bool, asksForCapabilities);
        Script script = {send(FakeSieveServer::greeting(implementation, true)), expect("STARTTLS"), send("OK \"Begin TLS negotiation now\"\r\n"), FakeSieveServer::startTls()};
        // For a server that has to be asked, the script holds the second greeting back until the
        // command arrives, so a client that merely waits would get nothing. For the others the
        // greeting follows the handshake at once.
        if (asksForCapabilities) {
            script << expect("CAPABILITY");
        }
        // The second greeting no longer offers STARTTLS, which is what the false stands for. In
        // the listing, ACTIVE marks the script that must end up in activeScript, while both names
        // go into scriptList in the order sent.
        script << send(FakeSieveServer::greeting(implementation, false)) << expect("AUTHENTICATE \"PLAIN\"") << send("OK\r\n") << expect("LISTSCRIPTS")
               << send("\"a\" ACTIVE\r\n\"b\"\r\nOK\r\n");
        mServer->addConnection(script);
        const auto watcher = ZSieveTest::runJob(SieveJob::list(mServer->url({}, QStringLiteral("x-mech=PLAIN"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(watcher->scriptList, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(watcher->activeScript, QStringLiteral("a"));
        // Works in both directions: it also catches a client that asks a server which would have
        // sent its capabilities anyway. received(0) is the list of commands on the first
        // connection.
        QCOMPARE(mServer->received(0).contains("CAPABILITY"), asksForCapabilities);
    }

    // The same two challenges in both string forms the protocol has. {12} announces the 12
    // characters of the line that follows it.
    void saslChallenges_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("quoted strings") << QByteArray("\"VXNlcm5hbWU6\"\r\n") << QByteArray("\"UGFzc3dvcmQ6\"\r\n");
        QTest::newRow("literals") << QByteArray("{12}\r\nVXNlcm5hbWU6\r\n") << QByteArray("{12}\r\nUGFzc3dvcmQ6\r\n");
    }

    void saslChallenges()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        // The exchange is strictly alternating: the first answer may go out only after the first
        // challenge, and the second only after the second. Each answer is a quoted string on a
        // line of its own.
        mServer->addConnection({send(FakeSieveServer::greeting("Fake", false, "LOGIN")), expect("AUTHENTICATE \"LOGIN\""), send(first), expect("\"YWxpY2U=\""),
                                send(second), expect("\"YWxpY2Vwdw==\""), send("OK\r\n"), expect("LISTSCRIPTS"), send("OK\r\n")});
        // The greeting offers no TLS, so the URL has to allow an unencrypted login; without that
        // the client would ask the user first, as the "server without TLS" row further down shows.
        const auto watcher = ZSieveTest::runJob(SieveJob::list(mServer->url({}, QStringLiteral("x-mech=LOGIN&x-allow-unencrypted=true"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        // A successful job is not enough: the server must also have played its script to the end,
        // both challenges included.
        QVERIFY(mServer->scriptsDone());
    }

    // A row gives the greeting, the exchange after the login, the job to run and its expected
    // outcome. The error text is compared whole, names only for "list". Where a listing lacks "s",
    // the names "s2" and "S" show that neither a longer name nor another case counts as a match;
    // the get then succeeds with an empty script and sends no GETSCRIPT.
    void awkwardReplies_data()
    {
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<Script>("exchange");
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("names");

        const QByteArray normal = FakeSieveServer::greeting("Fake", false);
        QTest::newRow("greeting with unknown keys and extra blanks")
            << QByteArray("\"IMPLEMENTATION\" \"x\"\r\n\"UNKNOWN\"\r\n\"SASL\" \"PLAIN\"\r\n\"SIEVE\" \"fileinto   vacation \"\r\nNO \"not yet\"\r\nOK\r\n")
            << Script{expect("LISTSCRIPTS"), send("\"a b\" ACTIVE\r\nOK \"done\"\r\n")} << QStringLiteral("list") << true << QString() << QString()
            << QStringList{QStringLiteral("a b")};
        // The {5} stands inside a quoted text and announces nothing. Taken for a literal, it would
        // make the client wait for 5 more bytes and eat into the reply of the following job.
        QTest::newRow("braces and digits in a NO line's text")
            << normal << Script{expect("DELETESCRIPT \"s\""), send("NO \"Script a{5} not found\"\r\n")} << QStringLiteral("del") << false
            << QStringLiteral("NO \"Script a{5} not found\"") << QString() << QStringList();
        // The 10 bytes of "bad things" are the whole error. With a quoted text, as in the row
        // before, the complete status line is reported instead.
        QTest::newRow("NO with a literal") << normal << Script{expect("DELETESCRIPT"), send("NO {10}\r\nbad things\r\n")} << QStringLiteral("del") << false
                                           << QStringLiteral("bad things") << QString() << QStringList();
        QTest::newRow("script body as a quoted string")
            << normal << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT \"s\""), send("\"keep;\"\r\nOK\r\n")} << QStringLiteral("get")
            << true << QString() << QStringLiteral("keep;") << QStringList();
        // A literal of 0 bytes is still a literal: the line end behind it belongs to the reply,
        // and the get ends successfully with an empty script.
        QTest::newRow("empty script") << normal << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT"), send("{0}\r\n\r\nOK\r\n")}
                                      << QStringLiteral("get") << true << QString() << QString() << QStringList();
        // The body counts 5 + 2 + 4 = 11 bytes, with a line break inside it. Reading must go by
        // the announced length and not by lines, and must cope with data that arrives one byte at
        // a time.
        QTest::newRow("script in single bytes")
            << normal << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT"), FakeSieveServer::sendByteByByte("{11}\r\nkeep;\r\nstop\r\nOK\r\n")}
            << QStringLiteral("get") << true << QString() << QStringLiteral("keep;\r\nstop") << QStringList();
        // A fetch goes right after a listing that names the script, and only then.
        QTest::newRow("listing without the script")
            << normal << Script{expect("LISTSCRIPTS"), send("\"other\" ACTIVE\r\n\"s2\"\r\n\"S\"\r\nOK\r\n")} << QStringLiteral("get") << true << QString() << QString()
            << QStringList();
        // The name "s" has been seen, yet the listing ends in NO. The fetch must wait for the
        // status line, so no GETSCRIPT is expected here.
        QTest::newRow("listing refused") << normal << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nNO \"busy\"\r\n")} << QStringLiteral("get") << false
                                         << QStringLiteral("NO \"busy\"") << QString() << QStringList();
        QTest::newRow("fetch refused") << normal << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT \"s\""), send("NO \"gone\"\r\n")}
                                       << QStringLiteral("get") << false << QStringLiteral("NO \"gone\"") << QString() << QStringList();
        // The name comes as a literal of 1 byte and must be recognised just like a quoted one, or
        // the fetch would not be sent.
        QTest::newRow("script listed as a literal")
            << normal << Script{expect("LISTSCRIPTS"), send("{1}\r\ns\r\nOK\r\n"), expect("GETSCRIPT \"s\""), send("{5}\r\nkeep;\r\nOK\r\n")}
            << QStringLiteral("get") << true << QString() << QStringLiteral("keep;") << QStringList();
        // The search for "s" has to work across many small reads, and must go on past the other
        // name that comes first.
        QTest::newRow("listing in single bytes")
            << normal << Script{expect("LISTSCRIPTS"), FakeSieveServer::sendByteByByte("\"a\"\r\n\"s\"\r\nOK\r\n"), expect("GETSCRIPT \"s\""), send("{5}\r\nkeep;\r\nOK\r\n")}
            << QStringLiteral("get") << true << QString() << QStringLiteral("keep;") << QStringList();
        QTest::newRow("listing name as a literal") << normal << Script{expect("LISTSCRIPTS"), send("{5}\r\nhello\r\n\"b\"\r\nOK\r\n")} << QStringLiteral("list")
                                                   << true << QString() << QString() << QStringList{QStringLiteral("hello"), QStringLiteral("b")};
        // The upload announces its 5 bytes as {5+} and sends them without waiting for a go-ahead.
        // The complaint, 13 bytes long, comes before the NO and not on its line, so it has to be
        // kept until the job reports. The script column holds the text that was uploaded.
        QTest::newRow("upload complaint before the status line")
            << normal << Script{expect("PUTSCRIPT \"s\" {5+}\r\nkeep;"), send("{13}\r\nline 1: error\r\nNO\r\n")} << QStringLiteral("put") << false
            << QStringLiteral("The script did not upload successfully.\nThis is probably due to errors in the script.\nThe server responded:\nline 1: error")
            << QStringLiteral("keep;") << QStringList();
        QTest::newRow("status word only") << normal << Script{expect("SETACTIVE \"s\""), send("OK\r\n")} << QStringLiteral("activate") << true << QString()
                                          << QString() << QStringList();
        // A status word that is neither OK nor NO counts as failure and is itself the error text.
        // The empty name in SETACTIVE is how a deactivation goes over the wire.
        QTest::newRow("unknown status word") << normal << Script{expect("SETACTIVE \"\""), send("MAYBE\r\n")} << QStringLiteral("deactivate") << false
                                             << QStringLiteral("MAYBE") << QString() << QStringList();
    }

    void awkwardReplies()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(Script, exchange);
        QFETCH(QString, job);
        QFETCH(bool, success);
        QFETCH(QString, error);
        QFETCH(QString, script);
        QFETCH(QStringList, names);
        // A second job follows on the same connection: it must get its own reply.
        mServer->addConnection(Script{send(greeting), expect("AUTHENTICATE \"PLAIN\""), send("OK\r\n")} + exchange
                               + Script{expect("LISTSCRIPTS"), send("\"after\"\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        SieveJob *first = nullptr;
        // Maps the row's word to a job on the same url. A word that matches no branch ends up in
        // the last one, so a misspelt word in the table would run a deactivation.
        if (job == QLatin1String("list")) {
            first = SieveJob::list(url);
        } else if (job == QLatin1String("del")) {
            first = SieveJob::del(url);
        } else if (job == QLatin1String("get")) {
            first = SieveJob::get(url);
        } else if (job == QLatin1String("put")) {
            first = SieveJob::put(url, QStringLiteral("keep;"), false, false);
        } else if (job == QLatin1String("activate")) {
            first = SieveJob::activate(url);
        } else {
            first = SieveJob::deactivate(url);
        }
        const auto watcher = std::make_unique<JobWatcher>(first);
        // Made before the event loop runs again, so it is already waiting while the first reply is
        // read. If the first job left bytes of its reply behind, or took too many, this one would
        // not get exactly "after".
        const auto next = std::make_unique<JobWatcher>(SieveJob::list(url));
        QVERIFY(JobWatcher::waitAll({watcher.get(), next.get()}));
        QCOMPARE(watcher->success, success);
        QCOMPARE(watcher->errorString, error);
        QCOMPARE(watcher->script, script);
        // Only the "list" rows fill the names column. A get sends a listing too, but what it
        // leaves in scriptList is not part of this test.
        if (job == QLatin1String("list")) {
            QCOMPARE(watcher->scriptList, names);
        }
        QVERIFY2(next->success, qPrintable(next->errorString));
        QCOMPARE(next->scriptList, QStringList{QStringLiteral("after")});
        // Odd as they are, these replies are valid enough to keep the connection: the second job
        // must not have needed a new one.
        QCOMPARE(mServer->connectionCount(), 1);
    }

    void byeInTheGreeting()
    {
        QuestionRecorder questions;
        mServer->addConnection({send("BYE \"Too many connections from your address\"\r\n"), FakeSieveServer::close()});
        const QUrl url = mServer->url();
        const auto first = std::make_unique<JobWatcher>(SieveJob::list(url));
        // Waits behind the first job on the same session, so the one BYE has to end this job as
        // well, with the same text.
        const auto second = std::make_unique<JobWatcher>(SieveJob::list(url));
        QVERIFY(JobWatcher::waitAll({first.get(), second.get()}));
        for (const JobWatcher *watcher : {first.get(), second.get()}) {
            QVERIFY(!watcher->success);
            QCOMPARE(watcher->errorString,
                     QStringLiteral("The server closed the connection.\nThe server responded:\nBYE \"Too many connections from your address\""));
        }
        // A closing server is not an error to show.
        QCOMPARE(questions.questions.size(), 0);
    }

    // An empty error column means that the text is not pinned down; the test then asks only that
    // there is one. The last three rows do not close the connection from the server's side, so
    // there the client has to give it up by itself.
    void dropsEndTheJobAndTheNextJobReconnects_data()
    {
        QTest::addColumn<Script>("drop");
        QTest::addColumn<QString>("error");
        QTest::newRow("BYE during a job") << Script{expect("LISTSCRIPTS"), send("\"half\"\r\nBYE \"Server shutting down\"\r\n"), FakeSieveServer::close()}
                                          << QStringLiteral("The server closed the connection.\nThe server responded:\nBYE \"Server shutting down\"");
        // Only the 7 bytes of "require" arrive out of 100 announced. The half script must not pass
        // for a whole one.
        QTest::newRow("drop in the middle of a literal")
            << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT"), send("{100}\r\nrequire"), FakeSieveServer::close()} << QString();
        // The number is refused when it is announced, before any of the data arrives: 4294967295
        // is far above the limit of 33554432. It also does not fit into a signed 32-bit integer,
        // so a careless conversion would turn it negative and let it through.
        QTest::newRow("huge literal announcement") << Script{expect("LISTSCRIPTS"), send("{4294967295}\r\n")}
                                                   << QStringLiteral("The server announced 4294967295 bytes of data, more than the 33554432 bytes a response may have.");
        // 100000 bytes without a line end exceed the 65536 allowed for a line. Without that limit
        // the client would go on buffering and waiting for the end.
        QTest::newRow("endless line") << Script{expect("LISTSCRIPTS"), send(QByteArray(100000, 'x'))}
                                      << QStringLiteral("The server sent a line longer than 65536 bytes.");
        QTest::newRow("unreadable literal") << Script{expect("LISTSCRIPTS"), send("{many}\r\n")}
                                            << QStringLiteral("The server sent a response that does not follow the ManageSieve protocol:\n{many}");
    }

    void dropsEndTheJobAndTheNextJobReconnects()
    {
        QFETCH(Script, drop);
        QFETCH(QString, error);
        QuestionRecorder questions;
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + drop);
        // Played only if the client opens a second connection, and complete with login: nothing
        // from the broken one may carry over.
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT"), send("{5}\r\nkeep;\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        QElapsedTimer clock;
        clock.start();
        auto watcher = ZSieveTest::runJob(SieveJob::get(url));
        QVERIFY(watcher->finished);
        QVERIFY(!watcher->success);
        QVERIFY(!watcher->errorString.isEmpty());
        if (!error.isEmpty()) {
            QCOMPARE(watcher->errorString, error);
        }
        // The job has to end on the bad data or the drop itself. A client that merely sat there
        // until some long time-out would exceed these 10 seconds.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(questions.questions.size(), 0);

        watcher = ZSieveTest::runJob(SieveJob::get(url));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(watcher->script, QStringLiteral("keep;"));
        // Exactly two: the second get opened a new connection, also in the rows where the server
        // left the first one open.
        QCOMPARE(mServer->connectionCount(), 2);
    }

    void tlsHandshakeThatGoesWrongIsNotTheUsersToAccept_data()
    {
        QTest::addColumn<Script>("afterStartTls");
        QTest::addColumn<int>("handshakeTimeoutMs");
        QTest::addColumn<QString>("errorStart");
        // The empty script makes the server fall silent after its OK, so only the client's own
        // timer, set to 500 ms, can end the handshake.
        QTest::newRow("never completes") << Script{} << 500 << QStringLiteral("The TLS negotiation with the server did not finish in time.");
        // The junk answers the client's hello, so the socket itself ends the handshake; the
        // long time-out keeps the timer out of it.
        QTest::newRow("not TLS at all") << Script{FakeSieveServer::awaitClientHello(), send("this is not a TLS handshake at all\r\n")} << 20000
                                        << QStringLiteral("Error during SSL handshake: ");
    }

    void tlsHandshakeThatGoesWrongIsNotTheUsersToAccept()
    {
        QFETCH(Script, afterStartTls);
        QFETCH(int, handshakeTimeoutMs);
        QFETCH(QString, errorStart);
        QuestionRecorder questions;
        mServer->addConnection(Script{send(FakeSieveServer::greeting("Fake", true)), expect("STARTTLS"), send("OK \"Begin TLS negotiation now\"\r\n")}
                               + afterStartTls);
        const QUrl url = mServer->url({}, QStringLiteral("x-mech=PLAIN"));
        const auto first = std::make_unique<JobWatcher>(SieveJob::list(url));
        // Set before the greeting can have been read, so before the handshake starts.
        setHandshakeTimeout(url, std::chrono::milliseconds(handshakeTimeoutMs));
        // Has to wait behind the first job, so the failed handshake must end it too, with the same
        // error.
        const auto second = std::make_unique<JobWatcher>(SieveJob::list(url));
        // The limit of 10 seconds is below the 20 seconds of the "not TLS at all" row, so that row
        // cannot pass by way of its timer.
        QVERIFY(JobWatcher::waitAll({first.get(), second.get()}, 10000));
        QVERIFY(!first->success);
        QVERIFY(!second->success);
        QVERIFY2(first->errorString.startsWith(errorStart), qPrintable(first->errorString));
        QCOMPARE(second->errorString, first->errorString);
        // A handshake that broke off is not a doubtful certificate. There is nothing the user
        // could accept, so the question must not come up.
        QCOMPARE(questions.count(ZModalAnswerer::Kind::SslErrorQuestion), 0);
        // Both jobs carry the error: no box says it a second time.
        QCOMPARE(questions.count(ZModalAnswerer::Kind::MessageBox), 0);
    }

    void plaintextAfterStartTlsIsDropped_data()
    {
        QTest::addColumn<QByteArray>("plaintext");
        // Read as part of the capabilities, these lines would form a complete answer of their own,
        // and the client would go on with "injected" as its list.
        QTest::newRow("whole lines") << QByteArray("\"SIEVE\" \"injected\"\r\n\"SASL\" \"PLAIN\"\r\nOK\r\n");
        // Has no line end. If it stayed in the read buffer, the first line that comes over TLS
        // would be appended to it.
        QTest::newRow("half a line") << QByteArray("\"SIEVE\" \"injected");
        // Would swallow the encrypted capability lines as its bytes.
        QTest::newRow("literal announcement") << QByteArray("{%1}\r\n");
    }

    void plaintextAfterStartTlsIsDropped()
    {
        // What a man in the middle puts behind the server's OK must not pass for what the
        // server says over TLS.
        QFETCH(QByteArray, plaintext);
        // SIEVE comes first, so that a half line joined to it would set the list.
        const QByteArray tlsGreeting = "\"SIEVE\" \"fileinto vacation\"\r\n\"IMPLEMENTATION\" \"Fake\"\r\n\"SASL\" \"PLAIN\"\r\nOK\r\n";
        // Only the literal row contains %1. The capability lines before the final OK take 29 + 25
        // + 16 = 70 bytes, so it becomes {70}: a client that kept it would swallow exactly those
        // lines, read the OK and carry on without noticing.
        plaintext.replace("%1", QByteArray::number(tlsGreeting.indexOf("OK\r\n")));
        // Names fewer extensions than the greeting sent over TLS, so the check at the end also
        // tells which of the two greetings the client went by.
        const QByteArray plainGreeting = "\"IMPLEMENTATION\" \"Fake\"\r\n\"SASL\" \"PLAIN\"\r\n\"SIEVE\" \"fileinto\"\r\n\"STARTTLS\"\r\nOK\r\n";
        // The OK and the injected bytes are sent as one piece, so they can already lie in the
        // client's buffer when the handshake begins.
        mServer->addConnection({send(plainGreeting), expect("STARTTLS"), send("OK \"Begin TLS negotiation now\"\r\n" + plaintext), FakeSieveServer::startTls(),
                                send(tlsGreeting), expect("AUTHENTICATE \"PLAIN\""), send("OK\r\n"), expect("LISTSCRIPTS"), send("\"a\"\r\nOK\r\n")});
        const auto watcher = ZSieveTest::runJob(SieveJob::list(mServer->url({}, QStringLiteral("x-mech=PLAIN"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(watcher->scriptList, QStringList{QStringLiteral("a")});
        // Exact equality excludes all the wrong outcomes: "injected" in the list, the lone
        // "fileinto" from before TLS, and an empty list.
        QCOMPARE(watcher->capabilities, QStringList({QStringLiteral("fileinto"), QStringLiteral("vacation")}));
        QVERIFY(mServer->scriptsDone());
    }

    void uploadComplaintOfAJobDeletedInItsResultHandler()
    {
        // The job is gone when its handler returns; its command's status line must still not
        // reach the next job.
        mServer->addConnection(FakeSieveServer::loginWithoutTls()
                               + Script{expect("PUTSCRIPT \"s\""), send("{13}\r\nline 1: error\r\nNO\r\n"), expect("LISTSCRIPTS"), send("\"after\"\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        // Neither this job nor the listing below has been answered yet when the event loop starts;
        // runJob() waits for the listing but drives both.
        SieveJob *put = SieveJob::put(url, QStringLiteral("keep;"), false, false);
        bool failed = false;
        // The lambda receives the job but deletes the captured pointer, in the middle of the
        // signal's emission. Code that emits result must therefore not touch the job afterwards.
        // The flag is checked later to show that the handler ran at all.
        connect(put, &SieveJob::result, this, [put, &failed](SieveJob *, bool success) {
            failed = !success;
            delete put;
        });
        const auto next = ZSieveTest::runJob(SieveJob::list(url));
        QVERIFY(failed);
        QVERIFY2(next->success, qPrintable(next->errorString));
        QCOMPARE(next->scriptList, QStringList{QStringLiteral("after")});
    }

    void getEndedWhileItsFetchIsOnTheWay_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("atListedName");
        // Three ways to end the job at two moments each make six rows. They share one server
        // script, because the GETSCRIPT goes out in all of them.
        for (const QString &end : {QStringLiteral("silent kill"), QStringLiteral("reporting kill"), QStringLiteral("delete")}) {
            QTest::newRow(qPrintable(end + QStringLiteral(", at a listed name"))) << end << true;
            QTest::newRow(qPrintable(end + QStringLiteral(", before the listing came"))) << end << false;
        }
    }

    void getEndedWhileItsFetchIsOnTheWay()
    {
        // The fetch follows the listing without waiting for the job, so it may still go out
        // for a job that has ended; its reply must not reach the next job.
        QFETCH(QString, end);
        QFETCH(bool, atListedName);
        // The pause holds the listing back until resume(), which gives the test a moment when
        // LISTSCRIPTS has been sent but not answered. "t" follows "s" so that there is a name to
        // come after the job has been ended at "s".
        mServer->addConnection(FakeSieveServer::loginWithoutTls()
                               + Script{expect("LISTSCRIPTS"), FakeSieveServer::pause(), send("\"s\"\r\n\"t\"\r\nOK\r\n"), expect("GETSCRIPT \"s\""),
                                        send("{5}\r\nkeep;\r\nOK\r\n"), expect("LISTSCRIPTS"), send("\"after\"\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        // A QPointer because the job can vanish in any row, by delete or by deleting itself after
        // a kill; the end of the test checks that it did.
        QPointer<SieveJob> victim = SieveJob::get(url);
        JobWatcher victimWatcher(victim);
        const auto endIt = [&victim, end] {
            if (end == QLatin1String("delete")) {
                delete victim.data();
            } else {
                victim->kill(end == QLatin1String("silent kill") ? ZJob::SilentKill : ZJob::ReportingKill);
            }
        };
        if (atListedName) {
            // Runs on the first name only. The connection has to be single-shot: after the delete
            // variant there is no job left that a second call could act on.
            connect(victim, &SieveJob::item, this, endIt, Qt::SingleShotConnection);
        }
        JobWatcher next(SieveJob::list(url));
        // Without this wait the job could be ended before its command is on the wire, which is a
        // different case from the one under test.
        QTRY_VERIFY(mServer->received(0).contains("LISTSCRIPTS"));
        if (!atListedName) {
            endIt();
        }
        mServer->resume();
        QVERIFY(next.wait());
        QVERIFY2(next.success, qPrintable(next.errorString));
        QCOMPARE(next.scriptList, QStringList{QStringLiteral("after")});
        // Only a reporting kill emits result, and does so once. A silent kill and a delete must
        // leave the watcher without any report.
        const int reports = end == QLatin1String("reporting kill") ? 1 : 0;
        QCOMPARE(victimWatcher.resultCount, reports);
        QCOMPARE(victimWatcher.finalCount, reports);
        QVERIFY(!victimWatcher.success);
        // Ended at "s", the job must not announce "t" any more, although both names arrive in the
        // same listing.
        QCOMPARE(victimWatcher.items, atListedName ? QStringList{QStringLiteral("s")} : QStringList());
        // Waits, since a killed job may be deleted only in a later turn of the event loop.
        QTRY_VERIFY(!victim);
        QVERIFY(mServer->scriptsDone());
        QCOMPARE(mServer->connectionCount(), 1);
    }

    // onTheWire lists what the server still sees of the killed job, and it is empty for the jobs
    // that change something. The lambdas capture nothing, which is what lets them convert to the
    // plain function pointer JobFactory.
    void jobKilledInTheTurnThatMadeIt_data()
    {
        QTest::addColumn<JobFactory>("make");
        QTest::addColumn<Script>("onTheWire");
        // On an idle connection a read goes out at once; its replies are skipped.
        QTest::newRow("get") << JobFactory([](const QUrl &url) {
            return SieveJob::get(url);
        }) << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT \"s\""), send("{5}\r\nkeep;\r\nOK\r\n")};
        QTest::newRow("list") << JobFactory([](const QUrl &url) {
            return SieveJob::list(url);
        }) << Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n")};
        // A change waits for the next turn, so the kill keeps it from the server.
        QTest::newRow("put") << JobFactory([](const QUrl &url) {
            return SieveJob::put(url, QStringLiteral("keep;"), true, false);
        }) << Script{};
        QTest::newRow("delete") << JobFactory([](const QUrl &url) {
            return SieveJob::del(url);
        }) << Script{};
        QTest::newRow("deactivate") << JobFactory([](const QUrl &url) {
            return SieveJob::deactivate(url);
        }) << Script{};
    }

    void jobKilledInTheTurnThatMadeIt()
    {
        QFETCH(JobFactory, make);
        QFETCH(Script, onTheWire);
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n")} + onTheWire
                               + Script{expect("LISTSCRIPTS"), send("\"after\"\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        // Takes care of connecting and logging in, so the job under test meets an idle connection
        // that is ready for a command.
        QVERIFY(ZSieveTest::runJob(SieveJob::list(url))->success);
        // From here to kill() the event loop does not run, so creation and kill fall into the same
        // turn.
        SieveJob *job = make(url);
        JobWatcher watcher(job);
        job->kill(ZJob::ReportingKill);
        const auto next = ZSieveTest::runJob(SieveJob::list(url));
        QVERIFY2(next->success, qPrintable(next->errorString));
        QCOMPARE(next->scriptList, QStringList{QStringLiteral("after")});
        QCOMPARE(watcher.finalCount, 1);
        QCOMPARE(watcher.errorString, QStringLiteral("The job was cancelled."));
        QVERIFY(mServer->scriptsDone());
        // The login, the two listings and what the killed job sent: nothing more.
        QCOMPARE(mServer->received(0).size(), 3 + std::count_if(onTheWire.cbegin(), onTheWire.cend(), [](const FakeSieveServer::Step &step) {
                                                  // Each Expect step stands for one received command:
                                                  // 3 + 2 = 5 for the get, 3 + 1 = 4 for the list and
                                                  // 3 for the changes.
                                                  return step.type == FakeSieveServer::Step::Expect;
                                              }));
    }

    void jobsMadeInsideAnotherJobsSignals()
    {
        // Jobs made in a running job's handlers wait for it and then run in the order they were
        // made, each with its own replies; one deleted right away never reaches the server.
        mServer->addConnection(FakeSieveServer::loginWithoutTls()
                               + Script{expect("LISTSCRIPTS"), send("\"s\"\r\n\"t\"\r\nOK\r\n"), expect("GETSCRIPT \"s\""), send("{5}\r\nkeep;\r\nOK\r\n"),
                                        expect("LISTSCRIPTS"), send("\"s\"\r\n\"t\" ACTIVE\r\nOK\r\n"), expect("LISTSCRIPTS"), send("\"s\"\r\n\"t\"\r\nOK\r\n"),
                                        expect("GETSCRIPT \"t\""), send("{8}\r\ndiscard;\r\nOK\r\n"), expect("LISTSCRIPTS"), send("\"after\"\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        SieveJob *first = SieveJob::get(url);
        JobWatcher firstWatcher(first);
        std::unique_ptr<JobWatcher> listWatcher;
        std::unique_ptr<JobWatcher> secondWatcher;
        // The listing of the first job names two scripts, so item comes twice. Being single-shot
        // keeps the second from replacing listWatcher, and with it the job made for the first.
        connect(first, &SieveJob::item, this, [&listWatcher, url] {
            listWatcher = std::make_unique<JobWatcher>(SieveJob::list(url));
        }, Qt::SingleShotConnection);
        connect(first, &SieveJob::gotScript, this, [this, &secondWatcher, url] {
            // Made and deleted in one statement. The server's script has no DELETESCRIPT, so a
            // command that slipped out would show up there.
            delete SieveJob::del(url);
            secondWatcher = std::make_unique<JobWatcher>(SieveJob::get(mServer->url(QStringLiteral("t"))));
        });
        // When the first job has finished both of its handlers must have run, which the next line
        // checks before the two pointers are used.
        QVERIFY(firstWatcher.wait());
        QVERIFY(listWatcher && secondWatcher);
        QVERIFY(secondWatcher->wait());
        QVERIFY(listWatcher->finished);
        const auto last = ZSieveTest::runJob(SieveJob::list(url));
        QCOMPARE(firstWatcher.script, QStringLiteral("keep;"));
        QCOMPARE(listWatcher->scriptList, QStringList({QStringLiteral("s"), QStringLiteral("t")}));
        QCOMPARE(listWatcher->activeScript, QStringLiteral("t"));
        QVERIFY2(secondWatcher->success, qPrintable(secondWatcher->errorString));
        QCOMPARE(secondWatcher->script, QStringLiteral("discard;"));
        // In the listing of listWatcher's job "t" is active, in the one sent for this get it is
        // not. A get must go by its own listing.
        QVERIFY(!secondWatcher->active);
        QCOMPARE(last->scriptList, QStringList{QStringLiteral("after")});
        QVERIFY(firstWatcher.finishOrder < listWatcher->finishOrder && listWatcher->finishOrder < secondWatcher->finishOrder);
        QVERIFY(mServer->scriptsDone());
        // The login and the commands above: nothing more.
        QCOMPARE(mServer->received(0).size(), 7);
    }

    void handshakeTimerEndsWithItsConnection()
    {
        // The first handshake never finishes because the server hangs up; its timer must not
        // judge the handshake of the next connection.
        QuestionRecorder questions;
        // The server takes the STARTTLS and then hangs up, so the client's handshake timer is
        // running when the connection ends.
        mServer->addConnection({send(FakeSieveServer::greeting("Fake", true)), expect("STARTTLS"), send("OK\r\n"), FakeSieveServer::close()});
        mServer->addConnection({send(FakeSieveServer::greeting("Fake", true)), expect("STARTTLS"), send("OK\r\n"), FakeSieveServer::startTls(),
                                send(FakeSieveServer::greeting("Fake", false)), expect("AUTHENTICATE"), send("OK\r\n"), expect("LISTSCRIPTS"),
                                FakeSieveServer::pause(), send("\"late\"\r\nOK\r\n")});
        const QUrl url = mServer->url({}, QStringLiteral("x-mech=PLAIN"));
        SieveJob *first = SieveJob::list(url);
        // The session keeps it for its next connection.
        setHandshakeTimeout(url, std::chrono::milliseconds(300));
        auto watcher = ZSieveTest::runJob(first);
        QVERIFY(!watcher->success);
        SieveJob *second = SieveJob::list(url);
        JobWatcher secondWatcher(second);
        // Index 1 is the second connection. Once the command is there, its handshake and login are
        // over and the server stands at its pause.
        QTRY_VERIFY(mServer->received(1).contains("LISTSCRIPTS"));
        // Well past the first handshake's time-out.
        QTimer::singleShot(500, mServer.get(), &FakeSieveServer::resume);
        QVERIFY(secondWatcher.wait());
        QVERIFY2(secondWatcher.success, qPrintable(secondWatcher.errorString));
        QCOMPARE(secondWatcher.scriptList, QStringList{QStringLiteral("late")});
        // A leftover timer of 300 ms would fire during the 500 ms pause. It must neither break the
        // job nor bring up a question.
        QCOMPARE(questions.count(ZModalAnswerer::Kind::SslErrorQuestion), 0);
    }

    // Each row falls silent at a later stage: before the greeting, inside it, during login, inside
    // a listing, before the fetch, inside a literal. None of them closes the connection, so only
    // the reply bound can end the jobs.
    void silentServerEndsEveryJob_data()
    {
        QTest::addColumn<Script>("silence");
        QTest::newRow("never greets") << Script{};
        QTest::newRow("stops in the greeting") << Script{send("\"IMPLEMENTATION\" \"Fake\"\r\n\"SASL\" \"PL")};
        QTest::newRow("stops answering the login") << Script{send(FakeSieveServer::greeting("Fake", false)), expect("AUTHENTICATE")};
        QTest::newRow("stops in the middle of a reply") << FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"s\"\r\n")};
        QTest::newRow("stops before answering the fetch")
            << FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT")};
        QTest::newRow("stops in the middle of a literal")
            << FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"s\"\r\nOK\r\n"), expect("GETSCRIPT"), send("{100}\r\nrequire")};
    }

    void silentServerEndsEveryJob()
    {
        // The server keeps the connection open and says nothing more.
        QFETCH(Script, silence);
        QuestionRecorder questions;
        mServer->addConnection(silence);
        // Not used until the last job of the test, which has to open this connection itself after
        // the silent one was given up.
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"back\"\r\nOK\r\n")});
        const QUrl url = mServer->url(QStringLiteral("s"));
        QList<JobWatcher *> watchers;
        watchers << new JobWatcher(SieveJob::get(url), this);
        // Has to follow the first job, which brings the session into being, and precede the event
        // loop, so that the bound also covers the wait for the greeting.
        setReplyTimeout(url, kShortReplyTimeout);
        watchers << new JobWatcher(SieveJob::list(url), this) << new JobWatcher(SieveJob::del(url), this);
        QVERIFY(JobWatcher::waitAll(watchers));
        // The two jobs that were still waiting for their turn must fail just like the running one,
        // each with exactly one final report.
        for (const JobWatcher *watcher : std::as_const(watchers)) {
            QVERIFY(!watcher->success);
            QCOMPARE(watcher->finalCount, 1);
            QCOMPARE(watcher->errorString, kNoAnswer);
        }
        // The watchers are children of the test object and would otherwise live on through the
        // remaining rows.
        qDeleteAll(watchers);
        // The jobs said it; no box says it again.
        QCOMPARE(questions.questions.size(), 0);

        // The session is not stuck behind the silent connection.
        setReplyTimeout(url, std::chrono::seconds(60));
        const auto again = ZSieveTest::runJob(SieveJob::list(url));
        QVERIFY2(again->success, qPrintable(again->errorString));
        QCOMPARE(again->scriptList, QStringList{QStringLiteral("back")});
        QCOMPARE(mServer->connectionCount(), 2);
    }

    void retryFromAFailureHandlerIsTimedToo()
    {
        // The retry is made while the silent connection is still being closed; the next
        // connection, as silent, must be bounded as well.
        mServer->addConnection({});
        mServer->addConnection({});
        const QUrl url = mServer->url();
        SieveJob *first = SieveJob::list(url);
        // Set once and not again for the retry: the session keeps the value for its next
        // connection, which is why the second silence is bounded too.
        setReplyTimeout(url, kShortReplyTimeout);
        std::unique_ptr<JobWatcher> retry;
        // Making a job here means calling back into the session while it is still handing out the
        // failure of the old connection.
        connect(first, &SieveJob::result, this, [&retry, url] {
            retry = std::make_unique<JobWatcher>(SieveJob::list(url));
        });
        const auto watcher = ZSieveTest::runJob(first);
        QCOMPARE(watcher->errorString, kNoAnswer);
        QVERIFY(retry);
        QVERIFY(retry->wait());
        QCOMPARE(retry->errorString, kNoAnswer);
        // The retry must have had a connection of its own; failing it along with the first one
        // would give the same error text but a count of 1.
        QCOMPARE(mServer->connectionCount(), 2);
    }

        void idleConnectionIsNotTimed()
    {
        // Between jobs the server owes nothing, however long it stays quiet.
        mServer->addConnection(FakeSieveServer::loginWithoutTls()
                               + Script{expect("LISTSCRIPTS"), send("\"a\"\r\nOK\r\n"), expect("LISTSCRIPTS"), send("\"b\"\r\nOK\r\n")});
        const QUrl url = mServer->url();
        SieveJob *first = SieveJob::list(url);
        setReplyTimeout(url, kShortReplyTimeout);
        QVERIFY(ZSieveTest::runJob(first)->success);
        // 1500 ms of quiet against a bound of 500 ms. qWait keeps the event loop running, so a
        // timer left active after the first reply would fire here.
        QTest::qWait(int(3 * kShortReplyTimeout.count()));
        const auto second = ZSieveTest::runJob(SieveJob::list(url));
        QVERIFY2(second->success, qPrintable(second->errorString));
        QCOMPARE(second->scriptList, QStringList{QStringLiteral("b")});
        QCOMPARE(mServer->connectionCount(), 1);
    }

    // In the first row the waiting job gets its answer once the box is closed. In the second the
    // connection ends while the box is open, and the waiting job has to fail instead.
    void boxInAResultHandler_data()
    {
        QTest::addColumn<Script>("afterTheAnswer");
        QTest::addColumn<bool>("secondSucceeds");
        QTest::newRow("server waits for the next command") << Script{expect("LISTSCRIPTS"), send("\"b\"\r\nOK\r\n")} << true;
        QTest::newRow("server closes meanwhile") << Script{FakeSieveServer::pause(), FakeSieveServer::close()} << false;
    }

    void boxInAResultHandler()
    {
        // A caller shows a box from its result handler for longer than the bound: the server
        // has answered and owes nothing, and the job that is reporting has reported.
        QFETCH(Script, afterTheAnswer);
        QFETCH(bool, secondSucceeds);
        QuestionRecorder questions;
        // No answer is given in advance, so the box stays open until ZModalAnswerer::answer() is
        // called.
        questions.answer(ZModalAnswerer::Kind::MessageBox, std::nullopt);
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"a\"\r\nOK\r\n")} + afterTheAnswer);
        const QUrl url = mServer->url();
        SieveJob *job = SieveJob::list(url);
        setReplyTimeout(url, kShortReplyTimeout);
        JobWatcher first(job);
        connect(job, &SieveJob::result, this, [this] {
            // A paused server goes on only now, while the box is open.
            mServer->resume();
            // Closes the box after 2000 ms, four times the bound. The timer has to be started
            // before the box opens, because the call that shows it returns only when it is closed;
            // its own event loop lets timers and sockets go on meanwhile.
            QTimer::singleShot(4 * kShortReplyTimeout, this, [] {
                ZModalAnswerer::answer(int(ZMessageBox::Ok));
            });
            ZMessageBox::information(nullptr, QStringLiteral("Listed."));
        });
        // Already waiting when the first job reports. It must neither be timed out nor be lost
        // while the handler of the first has not returned.
        JobWatcher second(SieveJob::list(url));
        QVERIFY(JobWatcher::waitAll({&first, &second}));
        QVERIFY(first.success);
        QCOMPARE(first.resultCount, 1);
        QCOMPARE(first.finalCount, 1);
        QCOMPARE(first.scriptList, QStringList{QStringLiteral("a")});
        QCOMPARE(questions.count(ZModalAnswerer::Kind::MessageBox), 1);
        QCOMPARE(second.finalCount, 1);
        QCOMPARE(second.success, secondSucceeds);
        if (secondSucceeds) {
            QCOMPARE(second.scriptList, QStringList{QStringLiteral("b")});
        } else {
            QVERIFY(!second.errorString.isEmpty());
        }
        // In both rows the second job stays with the first connection; a close during the box
        // fails it and does not lead to a new attempt.
        QCOMPARE(mServer->connectionCount(), 1);
    }

    void jobOfTheNextConnectionStartedInAResultHandler()
    {
        // The connection ends while a caller's box is open in a result handler, and a job
        // made meanwhile is already running on the next connection when the handler returns:
        // it must still get its answer.
        QuestionRecorder questions;
        questions.answer(ZModalAnswerer::Kind::MessageBox, std::nullopt);
        // The pause keeps the connection up until the handler calls resume(), so that the close
        // happens while the box is open.
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"a\"\r\nOK\r\n"), FakeSieveServer::pause(), FakeSieveServer::close()});
        // The second pause keeps the new job unanswered until the handler has returned and the
        // test resumes the server once more.
        mServer->addConnection(FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), FakeSieveServer::pause(), send("\"b\"\r\nOK\r\n")});
        const QUrl url = mServer->url();
        SieveJob *job = SieveJob::list(url);
        JobWatcher first(job);
        std::unique_ptr<JobWatcher> second;
        connect(job, &SieveJob::result, this, [this, &second, url] {
            // The server closes only now, while the box is open.
            mServer->resume();
            // The handler sits inside the box's event loop and cannot wait by itself, so a timer
            // watches for the steps to come about.
            auto *poll = new QTimer(this);
            connect(poll, &QTimer::timeout, this, [this, poll, &second, url, turns = 0]() mutable {
                const ZManageSieve::Session *session = ZManageSieve::SessionRegistry::findSession(url);
                // The new job may be made only after the old connection is really down, or it
                // would still belong to that one. Testing second first makes sure that only one is
                // created.
                if (!second && session && session->disconnected()) {
                    second = std::make_unique<JobWatcher>(SieveJob::list(url));
                }
                // Leaves the box open until the new job's command has reached the server on
                // connection 1. The limit of 1000 turns of 10 ms, about 10 seconds, closes the box
                // anyway, so a failure ends in the checks below and not in a hanging test.
                if (mServer->received(1).contains("LISTSCRIPTS") || ++turns > 1000) {
                    poll->stop();
                    poll->deleteLater();
                    ZModalAnswerer::answer(int(ZMessageBox::Ok));
                }
            });
            poll->start(10);
            ZMessageBox::information(nullptr, QStringLiteral("Listed."));
        });
        QVERIFY(first.wait());
        QVERIFY(first.success);
        QCOMPARE(first.finalCount, 1);
        QVERIFY(second);
        // The job on the new connection must not have been ended by the clean-up for the old one,
        // which goes on once the handler returns.
        QVERIFY(!second->finished);
        mServer->resume();
        QVERIFY(second->wait());
        QVERIFY2(second->success, qPrintable(second->errorString));
        QCOMPARE(second->scriptList, QStringList{QStringLiteral("b")});
        QCOMPARE(second->finalCount, 1);
    }

    // Each row names the dialog that should appear, how the server plays along, the late answer to
    // the dialog and the outcome of the job. The kind is stored as an int and cast back in the
    // test.
    void dialogOpenLongerThanTheBound_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Script>("exchange");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        QTest::newRow("password dialog") << int(ZModalAnswerer::Kind::PasswordDialog)
                                         << FakeSieveServer::loginWithoutTls() + Script{expect("LISTSCRIPTS"), send("\"a\"\r\nOK\r\n")}
                                         << ZSieveTest::typedCredentials(QStringLiteral("alice"), QStringLiteral("alicepw")) << true << QString();
        // The server goes on with its capabilities while the question is open.
        QTest::newRow("certificate question") << int(ZModalAnswerer::Kind::SslErrorQuestion)
                                              << Script{send(FakeSieveServer::greeting("Fake", true)), expect("STARTTLS"), send("OK\r\n"), FakeSieveServer::startTls(),
                                                        send(FakeSieveServer::greeting("Fake", false)), expect("AUTHENTICATE \"PLAIN\""), send("OK\r\n"),
                                                        expect("LISTSCRIPTS"), send("\"a\"\r\nOK\r\n")}
                                              << QVariant(int(ZSslUi::AcceptOnce)) << true << QString();
        // Cancelling the question fails the job, and the client still takes its leave with a
        // LOGOUT.
        QTest::newRow("server without TLS") << int(ZModalAnswerer::Kind::MessageBox) << Script{send(FakeSieveServer::greeting("Fake", false)), expect("LOGOUT")}
                                            << QVariant(int(ZMessageBox::Cancel)) << false << QStringLiteral("TLS encryption requested, but not supported by server.");
    }

    void dialogOpenLongerThanTheBound()
    {
        // The user, not the server, takes the time: the connection must still be there after.
        QFETCH(int, kind);
        QFETCH(Script, exchange);
        QFETCH(QVariant, answer);
        QFETCH(bool, success);
        QFETCH(QString, error);
        const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        // Restores the trusted certificate for later tests, also when a failing check returns
        // early.
        const auto restoreTrust = qScopeGuard([&trusting] {
            QSslConfiguration::setDefaultConfiguration(trusting);
        });
        if (kind == int(ZModalAnswerer::Kind::SslErrorQuestion)) {
            // The fake server's certificate is not trusted this time.
            QSslConfiguration untrusting = trusting;
            // Going back to the system's certificates drops the one added in initTestCase(), so
            // the handshake runs into a certificate error and the question comes up.
            untrusting.setCaCertificates(QSslConfiguration::systemCaCertificates());
            QSslConfiguration::setDefaultConfiguration(untrusting);
            // A rule remembered from an earlier answer could settle the matter without asking.
            ZSslUi::forgetAllRules();
        }
        QuestionRecorder questions;
        questions.answer(ZModalAnswerer::Kind(kind), std::nullopt);
        // Answers after 2000 ms, four times the reply bound. The time counts from here and not
        // from the opening of the dialog, so the dialog has to be up by then.
        QTimer::singleShot(4 * kShortReplyTimeout, this, [answer] {
            ZModalAnswerer::answer(answer);
        });
        mServer->addConnection(exchange);
        QUrl url = mServer->url();
        // Each kind needs its own trigger. A URL without a password brings up the password dialog,
        // and a query without the permission for an unencrypted login brings up the box about
        // missing TLS. The certificate question needs no change to the URL.
        if (kind == int(ZModalAnswerer::Kind::PasswordDialog)) {
            url.setPassword(QString());
        } else if (kind == int(ZModalAnswerer::Kind::MessageBox)) {
            url.setQuery(QStringLiteral("x-mech=PLAIN"));
        }
        SieveJob *job = SieveJob::list(url);
        setReplyTimeout(url, kShortReplyTimeout);
        const auto watcher = ZSieveTest::runJob(job);
        QVERIFY(watcher->finished);
        QCOMPARE(watcher->success, success);
        QCOMPARE(watcher->errorString, error);
        // Asked exactly once: a connection that timed out behind the dialog and was opened anew
        // could have brought the question up again.
        QCOMPARE(questions.count(ZModalAnswerer::Kind(kind)), 1);
        // Waits, because the last command, such as the LOGOUT after a cancel, may reach the server
        // only after the job has reported.
        QTRY_VERIFY(mServer->scriptsDone());
    }

    void closedPortFailsEveryJobWithoutABox()
    {
        // Twenty accounts on a server that is down: each job says why, nobody gets a box.
        ZSieveTest::RefusingPort port;
        QVERIFY(port.start());
        // Taken after the port is bound and before the first job, so that both mServer's sockets
        // and the refusing one are part of the base value.
        const int socketsBefore = openSockets();
        QuestionRecorder questions;
        QList<JobWatcher *> watchers;
        // 20 users with 3 jobs each make 60 jobs. Different users mean different accounts, so the
        // failures arise separately, and within an account the waiting jobs must fail with the
        // running one.
        for (int account = 0; account < 20; ++account) {
            const QString user = QStringLiteral("user%1").arg(account);
            watchers << new JobWatcher(SieveJob::list(port.url({}, user)), this) << new JobWatcher(SieveJob::get(port.url(QStringLiteral("s"), user)), this)
                     << new JobWatcher(SieveJob::activate(port.url(QStringLiteral("s"), user)), this);
        }
        QVERIFY(JobWatcher::waitAll(watchers));
        for (const JobWatcher *watcher : std::as_const(watchers)) {
            QVERIFY(!watcher->success);
            QCOMPARE(watcher->finalCount, 1);
            // The bare socket error, without the introduction that the box in
            // errorThatNoJobReportsIsShown() puts in front.
            QCOMPARE(watcher->errorString, QStringLiteral("Connection refused"));
        }
        qDeleteAll(watchers);
        QCOMPARE(questions.questions.size(), 0);
        // No session keeps a socket of its failed attempt.
        QTRY_COMPARE(openSockets(), socketsBefore);

        // The next job tries again and is told again.
        const auto again = ZSieveTest::runJob(SieveJob::list(port.url()));
        QVERIFY(again->finished);
        QCOMPARE(again->errorString, QStringLiteral("Connection refused"));
        QCOMPARE(questions.questions.size(), 0);
    }

    void errorThatNoJobReportsIsShown()
    {
        // The only job was withdrawn before the connection failed: the box is the one report.
        ZSieveTest::RefusingPort port;
        QVERIFY(port.start());
        QuestionRecorder questions;
        // The kill comes in the same turn as the creation, before the event loop can deliver the
        // refusal. Being silent, it leaves no job that could report the error.
        SieveJob::list(port.url())->kill(ZJob::SilentKill);
        // The refusal arrives through the event loop, so the box has to be waited for. The count
        // must be exactly 1.
        QTRY_COMPARE(questions.count(ZModalAnswerer::Kind::MessageBox), 1);
        QCOMPARE(questions.questions.constFirst().text, QStringLiteral("The Sieve server on 127.0.0.1 has reported an error:\nConnection refused"));
        QCOMPARE(questions.questions.constFirst().title, QStringLiteral("Sieve Manager"));
    }

    void disconnectFailsEveryJobOnce()
    {
        // The server greets and then stops, so the jobs are still open when the session is told to
        // disconnect.
        mServer->addConnection({send(FakeSieveServer::greeting("Fake", false)), FakeSieveServer::pause()});
        const QUrl url = mServer->url(QStringLiteral("s"));
        QList<JobWatcher *> watchers;
        for (int i = 0; i < 3; ++i) {
            watchers << new JobWatcher(SieveJob::get(url), this);
        }
        // A QPointer turns null when the session is deleted, which is how the end of the test sees
        // that it is gone.
        QPointer<ZManageSieve::Session> session = ZManageSieve::SessionRegistry::findSession(url);
        QVERIFY(session);
        // Makes sure that there is a connection to end; before this point the session might still
        // be connecting.
        QTRY_COMPARE(mServer->connectionCount(), 1);
        session->disconnectFromHost(true);
        QVERIFY(JobWatcher::waitAll(watchers));
        for (const JobWatcher *watcher : std::as_const(watchers)) {
            // One final report and one result for each job: ending the session and the closing of
            // its socket must not both report the same job.
            QCOMPARE(watcher->finalCount, 1);
            QCOMPARE(watcher->resultCount, 1);
            QVERIFY(!watcher->success);
            QVERIFY(!watcher->errorString.isEmpty());
        }
        // The session is gone for good; the next job gets a new one.
        QTRY_VERIFY(!session);
        // A deleted session must also have left the registry, or a later job for this URL would be
        // handed a dangling pointer.
        QVERIFY(!ZManageSieve::SessionRegistry::findSession(url));
        qDeleteAll(watchers);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output is included below, where the
// complete class is visible.
ZSIEVE_TEST_MAIN(FakeServerTest)

#include "tst_fakeserver.moc"
