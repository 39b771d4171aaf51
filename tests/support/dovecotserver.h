#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace ZSieveTest
{
// A private Dovecot ManageSieve server for one test: its own configuration, users, mail and
// script storage and a freshly made certificate in a temporary directory, listening only on
// 127.0.0.1 on a free port. It is stopped by its pid when the object goes, also when the test
// fails, and with the test process when that dies.
class DovecotServer
{
public:
    struct User {
        QString name;
        QString password;
    };

    struct Options {
        bool tls = true;
        // SASL mechanisms offered, in Dovecot's spelling.
        QStringList mechanisms = {QStringLiteral("plain"), QStringLiteral("login"), QStringLiteral("cram-md5"), QStringLiteral("digest-md5"), QStringLiteral("scram-sha-1")};
        // Sieve extensions to add ("editheader") or remove ("-vacation") from the default set.
        QStringList extensions;
        QList<User> users = {{QStringLiteral("alice"), QStringLiteral("alicepw")}, {QStringLiteral("bob"), QStringLiteral("bobpw")}};
        bool disablePlaintextAuth = false;
        // Raw lines for the top level and for the plugin section of the configuration.
        QStringList settings;
        QStringList pluginSettings;
    };

    DovecotServer();
    explicit DovecotServer(const Options &options);
    ~DovecotServer();

    DovecotServer(const DovecotServer &) = delete;
    DovecotServer &operator=(const DovecotServer &) = delete;

    // Empty when a server can run on this machine, else why not (for ZSIEVE_SKIP).
    static QString unavailableReason();

    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const;

    QString host() const;
    quint16 port() const;
    // sieve://user:password@127.0.0.1:port/script; without the password when withPassword is false.
    QUrl url(const QString &user, const QString &script = {}, bool withPassword = true) const;
    QString password(const QString &user) const;

    QString directory() const;
    QString certificatePath() const;
    QString configurationPath() const;
    QString logPath() const;
    QByteArray log() const;

    // Out-of-band access to a user's scripts, past the ManageSieve service.
    QString scriptPath(const QString &user, const QString &script) const;
    bool putScript(const QString &user, const QString &script, const QByteArray &content, bool activate = false) const;
    QByteArray scriptContent(const QString &user, const QString &script, bool *exists = nullptr) const;
    QStringList scriptNames(const QString &user) const;
    QString activeScript(const QString &user) const;
    bool runDoveadm(const QStringList &arguments, const QByteArray &input = {}, QByteArray *output = nullptr) const;

private:
    bool prepare();
    bool writeConfiguration();
    bool launch();
    bool waitUntilListening(int timeoutMs);
    bool fail(const QString &message);

    Options mOptions;
    std::unique_ptr<QTemporaryDir> mDirectory;
    std::unique_ptr<QProcess> mProcess;
    quint16 mPort = 0;
    QString mError;
};
}
