// The desktop example host as a user starts it: its own process, accounts on its command line,
// passwords on standard input, against a real server, until its tree has listed the scripts or
// it has pictured its main steps.

#include "dovecotserver.h"
#include "fakeimapresource.h"
#include "zskip.h"
#include "ztestmain.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using ZSieveTest::DovecotServer;

class SieveHostTest : public QObject
{
    Q_OBJECT

    // Why the host cannot run here; empty when it can.
    static QString unavailableReason()
    {
        for (const QString &reason : {DovecotServer::unavailableReason(), ZSieveTest::FakeImapResource::unavailableReason()}) {
            if (!reason.isEmpty()) {
                return reason;
            }
        }
        return {};
    }

    // A server without "include": alice holds alpha and the active beta, bob holds gamma.
    static bool startServer(DovecotServer &server)
    {
        return server.start() && server.putScript(QStringLiteral("alice"), QStringLiteral("alpha"), "keep;\n")
            && server.putScript(QStringLiteral("alice"), QStringLiteral("beta"), "require \"fileinto\";\nif size :over 1M {\n  fileinto \"Big\";\n}\n", true)
            && server.putScript(QStringLiteral("bob"), QStringLiteral("gamma"), "keep;\n");
    }

    // Runs the host on the users' accounts, their passwords on standard input, until it quits
    // by itself; its standard output.
    static std::optional<QString> runHost(const DovecotServer &server, const QStringList &options, const QStringList &users)
    {
        QStringList arguments = {QStringLiteral("--ca-file"), server.certificatePath(), QStringLiteral("--password-stdin")};
        arguments << options;
        QByteArray passwords;
        for (const QString &user : users) {
            arguments << user + QStringLiteral("@127.0.0.1:") + QString::number(server.port());
            passwords += server.password(user).toUtf8() + '\n';
        }
        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(ZSIEVE_HOST_PROGRAM), arguments);
        if (!host.waitForStarted(10000)) {
            return std::nullopt;
        }
        host.write(passwords);
        host.closeWriteChannel();
        if (!host.waitForFinished(120000)) {
            host.kill();
            host.waitForFinished(5000);
            qWarning("the host did not quit");
            return std::nullopt;
        }
        if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
            qWarning("the host failed with %d", host.exitCode());
            return std::nullopt;
        }
        return QString::fromUtf8(host.readAllStandardOutput());
    }

    std::unique_ptr<DovecotServer> mServer;

private Q_SLOTS:
    void init()
    {
        if (const QString reason = unavailableReason(); !reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        DovecotServer::Options options;
        options.extensions = {QStringLiteral("-include")};
        mServer = std::make_unique<DovecotServer>(options);
        QVERIFY2(startServer(*mServer), qPrintable(mServer->errorString()));
    }

    void cleanup()
    {
        mServer.reset();
    }

    void listsEveryAccountsScripts()
    {
        const std::optional<QString> output = runHost(*mServer, {QStringLiteral("--list")}, {QStringLiteral("alice"), QStringLiteral("bob")});
        QVERIFY(output);
        const QString expected = QStringLiteral(
            "alice@127.0.0.1 (alice):\n"
            "  alpha\n"
            "  beta (active)\n"
            "bob@127.0.0.1 (bob):\n"
            "  gamma\n");
        QCOMPARE(*output, expected);
    }

    // The walk demo.sh runs where there is no display: every main step pictured.
    void picturesEveryMainStep()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::optional<QString> output = runHost(*mServer, {QStringLiteral("--screenshots"), folder.path()}, {QStringLiteral("alice")});
        QVERIFY(output);
        QStringList expected;
        for (const char *name : {"host-tree", "host-diagnostics", "host-vacation", "host-scripts", "host-editor-text", "host-editor-graphical"}) {
            expected << QDir(folder.path()).absoluteFilePath(QLatin1String(name) + QStringLiteral(".png"));
        }
        QCOMPARE(output->split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        for (const QString &path : std::as_const(expected)) {
            const QImage picture(path);
            QVERIFY2(picture.width() > 200 && picture.height() > 100, qPrintable(path));
        }
        // The tour only looked: the server holds what it held.
        QCOMPARE(mServer->activeScript(QStringLiteral("alice")), QStringLiteral("beta"));
        QCOMPARE(mServer->scriptContent(QStringLiteral("alice"), QStringLiteral("alpha")), QByteArray("keep;\n"));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveHostTest)

#include "tst_sievehost.moc"
