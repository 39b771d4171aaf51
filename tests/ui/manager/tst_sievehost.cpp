// The desktop example host as a user starts it: its own process, accounts on its command line,
// passwords on standard input, against a real server, until its tree has listed the scripts.

#include "dovecotserver.h"
#include "fakeimapresource.h"
#include "zskip.h"
#include "ztestmain.h"

#include <QProcess>
#include <QTest>

using ZSieveTest::DovecotServer;

class SieveHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsEveryAccountsScripts()
    {
        for (const QString &reason : {DovecotServer::unavailableReason(), ZSieveTest::FakeImapResource::unavailableReason()}) {
            if (!reason.isEmpty()) {
                ZSIEVE_SKIP(reason);
            }
        }
        DovecotServer::Options options;
        options.extensions = {QStringLiteral("-include")};
        DovecotServer server(options);
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        QVERIFY(server.putScript(QStringLiteral("alice"), QStringLiteral("alpha"), "keep;\n"));
        QVERIFY(server.putScript(QStringLiteral("alice"), QStringLiteral("beta"), "discard;\n", true));
        QVERIFY(server.putScript(QStringLiteral("bob"), QStringLiteral("gamma"), "keep;\n"));

        const QString port = QString::number(server.port());
        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(ZSIEVE_HOST_PROGRAM),
                   {QStringLiteral("--ca-file"), server.certificatePath(), QStringLiteral("--password-stdin"), QStringLiteral("--list"),
                    QStringLiteral("alice@127.0.0.1:") + port, QStringLiteral("bob@127.0.0.1:") + port});
        QVERIFY(host.waitForStarted(10000));
        host.write((server.password(QStringLiteral("alice")) + QLatin1Char('\n') + server.password(QStringLiteral("bob")) + QLatin1Char('\n')).toUtf8());
        host.closeWriteChannel();
        const bool finished = host.waitForFinished(90000);
        if (!finished) {
            host.kill();
            host.waitForFinished(5000);
        }
        QVERIFY(finished);
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
        const QString expected = QStringLiteral(
            "alice@127.0.0.1 (alice):\n"
            "  alpha\n"
            "  beta (active)\n"
            "bob@127.0.0.1 (bob):\n"
            "  gamma\n");
        QCOMPARE(QString::fromUtf8(host.readAllStandardOutput()), expected);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveHostTest)

#include "tst_sievehost.moc"
