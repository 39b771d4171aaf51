#include "fakesieveserver.h"
#include "testcertificate.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

namespace ZSieveTest
{
struct FakeSieveServer::Connection {
    QPointer<QSslSocket> socket;
    Script script;
    qsizetype position = 0;
    QByteArray input;
    QList<QByteArray> lines;
    bool waitingForTls = false;
    bool clientHelloSeen = false;
    bool paused = false;
    bool sendingSlowly = false;
};

FakeSieveServer::Step FakeSieveServer::send(const QByteArray &bytes)
{
    return {Step::Send, bytes};
}

FakeSieveServer::Step FakeSieveServer::sendByteByByte(const QByteArray &bytes)
{
    return {Step::SendByteByByte, bytes};
}

FakeSieveServer::Step FakeSieveServer::expect(const QByteArray &prefix)
{
    return {Step::Expect, prefix};
}

FakeSieveServer::Step FakeSieveServer::startTls()
{
    return {Step::StartTls, {}};
}

FakeSieveServer::Step FakeSieveServer::awaitClientHello()
{
    return {Step::AwaitClientHello, {}};
}

FakeSieveServer::Step FakeSieveServer::close()
{
    return {Step::Close, {}};
}

FakeSieveServer::Step FakeSieveServer::pause()
{
    return {Step::Pause, {}};
}

QByteArray FakeSieveServer::greeting(const QByteArray &implementation, bool startTls, const QByteArray &sasl)
{
    QByteArray text = "\"IMPLEMENTATION\" \"" + implementation + "\"\r\n\"SASL\" \"" + sasl + "\"\r\n\"SIEVE\" \"fileinto vacation\"\r\n";
    if (startTls) {
        text += "\"STARTTLS\"\r\n";
    }
    return text + "OK\r\n";
}

FakeSieveServer::Script FakeSieveServer::loginWithoutTls(const QByteArray &implementation)
{
    return {send(greeting(implementation, false)), expect("AUTHENTICATE \"PLAIN\""), send("OK\r\n")};
}

FakeSieveServer::FakeSieveServer() = default;

FakeSieveServer::~FakeSieveServer()
{
    for (Connection *connection : std::as_const(mConnections)) {
        if (connection->socket) {
            connection->socket->abort();
        }
        delete connection;
    }
}

bool FakeSieveServer::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

bool FakeSieveServer::makeCertificate(QString *error)
{
    // One certificate per test process: made once, trusted once. Made on first use, since
    // Qt's TLS backend must not load before the application object exists.
    static QSslCertificate certificate;
    static QSslKey key;
    if (certificate.isNull()) {
        QTemporaryDir directory;
        const QString keyPath = directory.filePath(QStringLiteral("key.pem"));
        const QString certificatePath = directory.filePath(QStringLiteral("cert.pem"));
        if (!ZSieveTest::makeTestCertificate(keyPath, certificatePath, error)) {
            return false;
        }
        QFile keyFile(keyPath);
        keyFile.open(QIODevice::ReadOnly);
        const QSslKey readKey(keyFile.readAll(), QSsl::Ec);
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificatePath);
        if (certificates.isEmpty() || readKey.isNull()) {
            *error = QStringLiteral("cannot read the test certificate");
            return false;
        }
        certificate = certificates.constFirst();
        key = readKey;
    }
    mCertificate = certificate;
    mKey = key;
    return true;
}

QSslCertificate FakeSieveServer::certificate() const
{
    return mCertificate;
}

QSslKey FakeSieveServer::privateKey() const
{
    return mKey;
}

void FakeSieveServer::addConnection(const Script &script)
{
    mScripts.append(script);
}

void FakeSieveServer::resume()
{
    for (Connection *connection : std::as_const(mConnections)) {
        if (connection->paused) {
            connection->paused = false;
            advance(connection);
        }
    }
}

QUrl FakeSieveServer::url(const QString &script, const QString &query) const
{
    QUrl url;
    url.setScheme(QStringLiteral("sieve"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverPort());
    url.setUserName(QStringLiteral("alice"));
    url.setPassword(QStringLiteral("alicepw"));
    if (!script.isEmpty()) {
        url.setPath(QLatin1Char('/') + script);
    }
    url.setQuery(query);
    return url;
}

int FakeSieveServer::connectionCount() const
{
    return int(mConnections.size());
}

QList<QByteArray> FakeSieveServer::received(int connection) const
{
    return connection < mConnections.size() ? mConnections.at(connection)->lines : QList<QByteArray>();
}

QStringList FakeSieveServer::failures() const
{
    return mFailures;
}

bool FakeSieveServer::scriptsDone() const
{
    return std::all_of(mConnections.cbegin(), mConnections.cend(), [](const Connection *connection) {
        return connection->position >= connection->script.size();
    });
}

void FakeSieveServer::incomingConnection(qintptr descriptor)
{
    auto *connection = new Connection;
    auto *socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    connection->socket = socket;
    if (mConnections.size() < mScripts.size()) {
        connection->script = mScripts.at(mConnections.size());
    } else {
        connection->script = {close()};
    }
    mConnections.append(connection);
    connect(socket, &QSslSocket::readyRead, this, [this, connection] {
        readLines(connection);
        advance(connection);
    });
    connect(socket, &QSslSocket::encrypted, this, [this, connection] {
        connection->waitingForTls = false;
        advance(connection);
    });
    connect(socket, &QSslSocket::sslErrors, socket, [socket] {
        socket->ignoreSslErrors();
    });
    advance(connection);
}

void FakeSieveServer::readLines(Connection *connection)
{
    connection->input += connection->socket->readAll();
    // A TLS handshake record (type 22) on the plain connection: the client began TLS.
    if (!connection->socket->isEncrypted() && connection->input.startsWith('\x16')) {
        connection->clientHelloSeen = true;
        connection->input.clear();
        return;
    }
    while (true) {
        const qsizetype end = connection->input.indexOf("\r\n");
        if (end < 0) {
            return;
        }
        QByteArray line = connection->input.left(end);
        qsizetype consumed = end + 2;
        // A literal the client sends belongs to its command line.
        if (line.endsWith("+}")) {
            const qsizetype brace = line.lastIndexOf('{');
            const qsizetype size = line.mid(brace + 1, line.size() - brace - 3).toLongLong();
            if (connection->input.size() < consumed + size + 2) {
                return;
            }
            line += "\r\n" + connection->input.mid(consumed, size);
            consumed += size + 2;
        }
        connection->input.remove(0, consumed);
        connection->lines.append(line);
    }
}

void FakeSieveServer::advance(Connection *connection)
{
    while (connection->socket && !connection->waitingForTls && !connection->paused && !connection->sendingSlowly && connection->position < connection->script.size()) {
        const Step step = connection->script.at(connection->position);
        switch (step.type) {
        case Step::Send:
            connection->socket->write(step.bytes);
            break;
        case Step::SendByteByByte: {
            connection->sendingSlowly = true;
            auto index = std::make_shared<qsizetype>(0);
            auto *timer = new QTimer(connection->socket);
            timer->setInterval(1);
            connect(timer, &QTimer::timeout, this, [this, connection, timer, index, bytes = step.bytes] {
                if (*index < bytes.size()) {
                    connection->socket->write(bytes.mid(*index, 1));
                    connection->socket->flush();
                    ++*index;
                    return;
                }
                timer->deleteLater();
                connection->sendingSlowly = false;
                ++connection->position;
                advance(connection);
            });
            timer->start();
            return;
        }
        case Step::Expect: {
            // Lines are taken in order; an Expect consumes the oldest one not yet checked.
            const qsizetype checked = std::count_if(connection->script.cbegin(), connection->script.cbegin() + connection->position, [](const Step &s) {
                return s.type == Step::Expect;
            });
            if (connection->lines.size() <= checked) {
                return;
            }
            const QByteArray line = connection->lines.at(checked);
            if (!line.startsWith(step.bytes)) {
                mFailures << QStringLiteral("expected a line starting with \"%1\", got \"%2\"").arg(QString::fromUtf8(step.bytes), QString::fromUtf8(line.left(200)));
            }
            break;
        }
        case Step::StartTls:
            connection->waitingForTls = true;
            connection->socket->setLocalCertificate(mCertificate);
            connection->socket->setPrivateKey(mKey);
            ++connection->position;
            connection->socket->startServerEncryption();
            continue;
        case Step::AwaitClientHello:
            if (!connection->clientHelloSeen) {
                return;
            }
            break;
        case Step::Close:
            connection->socket->disconnectFromHost();
            break;
        case Step::Pause:
            connection->paused = true;
            ++connection->position;
            return;
        }
        ++connection->position;
    }
}
}
