/*
 * Starts real servers through DovecotServer and talks to them over sockets, to check the fixture
 * itself: its greeting, TLS with its certificate, its choice of extensions, scripts stored without
 * a client, and a port that closes. The tests share no server: each builds its own and checks
 * start() before it asks for host and port. Responses are read with readUntilStatus(), which has
 * to consume one whole response before the next command goes out, or an old OK would pass for the
 * new answer.
 */
#include "dovecotserver.h"
#include "zskip.h"
#include "ztestmain.h"

#include <QSslSocket>
#include <QTcpSocket>

using ZSieveTest::DovecotServer;

namespace
{
// Reads response lines up to and including the first one that starts with OK, NO or BYE.
QList<QByteArray> readUntilStatus(QTcpSocket &socket)
{
    QList<QByteArray> lines;
    QElapsedTimer clock;
    clock.start();
    // The ten seconds cover the whole response, not one line. If they run out or the peer closes,
    // the lines so far come back without a status line, so callers check for an empty list first
    // and then look at last().
    while (clock.elapsed() < 10000) {
        while (socket.canReadLine()) {
            const QByteArray line = socket.readLine();
            lines << line;
            // Capability lines begin with a quote, so a capability name cannot be mistaken for a
            // status here.
            if (line.startsWith("OK") || line.startsWith("NO") || line.startsWith("BYE")) {
                return lines;
            }
        }
        // A wait that fails while still connected only means half a second of silence, so the loop
        // goes on; only a lost connection ends it early.
        if (!socket.waitForReadyRead(500) && socket.state() != QAbstractSocket::ConnectedState) {
            break;
        }
    }
    return lines;
}

// Matches the quoted name at the start of the line: SASL is looked for as "SASL" with both quotes,
// so the same word inside another capability's value does not count.
bool hasCapability(const QList<QByteArray> &lines, const QByteArray &name)
{
    return std::any_of(lines.cbegin(), lines.cend(), [&name](const QByteArray &line) {
        return line.startsWith(QByteArray('"' + name + '"'));
    });
}
}

class DovecotServerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A skip or failure in initTestCase() keeps Qt Test from running the test functions, so none
    // of them has to ask again whether the server is available.
    void initTestCase()
    {
        const QString reason = DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
    }

    void greetingOffersTheProtocol_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("with STARTTLS") << true;
        QTest::newRow("without TLS") << false;
    }

    void greetingOffersTheProtocol()
    {
        QFETCH(bool, tls);
        DovecotServer::Options options;
        options.tls = tls;
        DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        QTcpSocket socket;
        socket.connectToHost(server.host(), server.port());
        QVERIFY(socket.waitForConnected(5000));
        const QList<QByteArray> greeting = readUntilStatus(socket);
        QVERIFY2(!greeting.isEmpty() && greeting.last().startsWith("OK"), greeting.join().constData());
        for (const QByteArray &name : {QByteArrayLiteral("IMPLEMENTATION"), QByteArrayLiteral("SIEVE"), QByteArrayLiteral("SASL")}) {
            QVERIFY2(hasCapability(greeting, name), name.constData());
        }
        // Compares in both directions: STARTTLS has to be offered with TLS on and has to be absent
        // with it off.
        QCOMPARE(hasCapability(greeting, "STARTTLS"), tls);
    }

    // The certificate the fixture makes is the one the server presents, for the name
    // clients check, so a test can trust exactly it.
    void startTlsWithTheGeneratedCertificate()
    {
        DovecotServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QSslSocket socket;
        QSslConfiguration configuration = socket.sslConfiguration();
        // Replaces the socket's authorities with the fixture's certificate alone, so the handshake
        // cannot succeed through one the system happens to trust.
        configuration.setCaCertificates(QSslCertificate::fromPath(server.certificatePath()));
        socket.setSslConfiguration(configuration);
        socket.setPeerVerifyName(QStringLiteral("localhost"));
        socket.connectToHost(server.host(), server.port());
        QVERIFY(socket.waitForConnected(5000));
        // Takes the greeting off the socket; its OK would otherwise be read as the answer to
        // STARTTLS.
        readUntilStatus(socket);
        socket.write("STARTTLS\r\n");
        const QList<QByteArray> answer = readUntilStatus(socket);
        QVERIFY(!answer.isEmpty() && answer.last().startsWith("OK"));
        socket.startClientEncryption();
        // No TLS error is ignored, so a certificate that does not verify for localhost fails here.
        QVERIFY2(socket.waitForEncrypted(10000), qPrintable(socket.errorString()));
        // The server sends its capabilities again once encrypted, unasked. They must be read
        // before AUTHENTICATE, and STARTTLS must no longer be among them.
        const QList<QByteArray> capabilities = readUntilStatus(socket);
        QVERIFY(hasCapability(capabilities, "SASL"));
        QVERIFY(!hasCapability(capabilities, "STARTTLS"));

        // PLAIN wants an empty authorization name, a null, the user, a null and the password: 1 +
        // 5 + 1 + 7 = 14 bytes. The length is spelled out because the text starts with a null, at
        // which a plain C string would end.
        const QByteArray plain = QByteArray("\0alice\0alicepw", 14).toBase64();
        socket.write("AUTHENTICATE \"PLAIN\" \"" + plain + "\"\r\n");
        const QList<QByteArray> login = readUntilStatus(socket);
        QVERIFY2(!login.isEmpty() && login.last().startsWith("OK"), login.join().constData());
    }

    void extensionsAndScriptsOutOfBand()
    {
        DovecotServer::Options options;
        options.tls = false;
        // A bare name adds an extension and a leading minus takes one away, as the two checks on
        // the SIEVE line below show.
        options.extensions = {QStringLiteral("editheader"), QStringLiteral("-enotify")};
        DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));

        QTcpSocket socket;
        socket.connectToHost(server.host(), server.port());
        QVERIFY(socket.waitForConnected(5000));
        const QList<QByteArray> greeting = readUntilStatus(socket);
        const auto sieve = std::find_if(greeting.cbegin(), greeting.cend(), [](const QByteArray &line) {
            return line.startsWith("\"SIEVE\"");
        });
        QVERIFY(sieve != greeting.cend());
        // The leading blank asks for a separate word in the list, whereas the next check finds
        // enotify anywhere in the line.
        QVERIFY(sieve->contains(" editheader"));
        QVERIFY(!sieve->contains("enotify"));

        const QByteArray script = "require \"fileinto\";\r\nfileinto \"INBOX.a\";\r\n";
        QVERIFY(server.putScript(QStringLiteral("alice"), QStringLiteral("first"), script, true));
        // Stored without the activating argument, so "first" has to remain the active script.
        QVERIFY(server.putScript(QStringLiteral("alice"), QStringLiteral("second"), "keep;\n"));
        QCOMPARE(server.scriptNames(QStringLiteral("alice")), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(server.activeScript(QStringLiteral("alice")), QStringLiteral("first"));
        // Starts as false so that the first lookup has to set it; the second lookup then finds it
        // true and has to clear it.
        bool exists = false;
        QCOMPARE(server.scriptContent(QStringLiteral("alice"), QStringLiteral("first"), &exists), script);
        QVERIFY(exists);
        server.scriptContent(QStringLiteral("alice"), QStringLiteral("missing"), &exists);
        QVERIFY(!exists);
        // An invalid script is refused out of band as well.
        QVERIFY(!server.putScript(QStringLiteral("alice"), QStringLiteral("bad"), "frobnicate;\n"));
    }

    void stopFreesThePort()
    {
        DovecotServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Read while the server runs, so the check does not depend on what port() gives after
        // stop().
        const quint16 port = server.port();
        server.stop();
        QVERIFY(!server.isRunning());
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        QVERIFY(!socket.waitForConnected(1000));
    }
};

ZSIEVE_TEST_MAIN(DovecotServerTest)

#include "tst_dovecotserver.moc"
