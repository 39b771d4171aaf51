#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QSslSocket;

namespace ZSieveTest
{
// A scripted ManageSieve peer on 127.0.0.1, for what a real server never does: each
// connection plays the next script, step by step, and records what the client sent.
class FakeSieveServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Step {
        enum Type { Send, SendByteByByte, Expect, StartTls, AwaitClientHello, Close, Pause };
        Type type = Send;
        QByteArray bytes;
    };
    using Script = QList<Step>;

    static Step send(const QByteArray &bytes);
    static Step sendByteByByte(const QByteArray &bytes);
    // Waits for the next client line and checks that it starts with prefix.
    static Step expect(const QByteArray &prefix);
    static Step startTls();
    // Waits until the client has begun a TLS handshake on the plain connection (its first
    // TLS record arrived), without answering it.
    static Step awaitClientHello();
    static Step close();
    // Holds the script until resume().
    static Step pause();

    // A greeting in the form of the given implementation, ending in OK.
    static QByteArray greeting(const QByteArray &implementation, bool startTls, const QByteArray &sasl = "PLAIN");
    // The steps up to a completed PLAIN login, without TLS.
    static Script loginWithoutTls(const QByteArray &implementation = "Fake Sieve");

    FakeSieveServer();
    ~FakeSieveServer() override;

    bool start();
    void addConnection(const Script &script);
    void resume();

    // sieve://alice:alicepw@127.0.0.1:port/script with the query items given.
    QUrl url(const QString &script = {}, const QString &query = QStringLiteral("x-mech=PLAIN&x-allow-unencrypted=true")) const;
    int connectionCount() const;
    QList<QByteArray> received(int connection) const;
    QStringList failures() const;
    bool scriptsDone() const;
    // The certificate of StartTls, trusted by the client through the default configuration.
    QSslCertificate certificate() const;
    QSslKey privateKey() const;
    bool makeCertificate(QString *error);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection;
    void advance(Connection *connection);
    void readLines(Connection *connection);

    QList<Script> mScripts;
    QList<Connection *> mConnections;
    QStringList mFailures;
    QSslCertificate mCertificate;
    QSslKey mKey;
};
}
