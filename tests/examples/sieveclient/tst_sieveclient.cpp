#include "dovecotserver.h"
#include "zskip.h"
#include "ztestmain.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using ZSieveTest::DovecotServer;

namespace
{
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};
}

// The example host as its users meet it: what it prints and how it exits.
class SieveClientTest : public QObject
{
    Q_OBJECT

    Run client(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(ZSIEVE_CLIENT_PATH), QStringList{QStringLiteral("--ca-file"), mServer->certificatePath()} + arguments);
        Run run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QString url(const QString &script = {}) const
    {
        return mServer->url(QStringLiteral("alice"), script).toString(QUrl::FullyEncoded);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        mServer = std::make_unique<DovecotServer>();
        QVERIFY2(mServer->start(), qPrintable(mServer->errorString()));
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    // A URL the program cannot use is refused before any connection, saying why.
    void unusableUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("reason");
        QTest::newRow("other scheme") << QStringLiteral("imap://alice@127.0.0.1/x") << QStringLiteral("the scheme must be \"sieve\"");
        QTest::newRow("no host") << QStringLiteral("sieve:///x") << QStringLiteral("no host is given");
        QTest::newRow("invalid") << QStringLiteral("sieve://alice@127.0.0.1:port/x") << QStringLiteral("Invalid port");
        QTest::newRow("unencoded #") << QStringLiteral("sieve://alice@127.0.0.1/my#script") << QStringLiteral("a \"#\" in a script name must be written %23");
        QTest::newRow("unencoded ?") << QStringLiteral("sieve://alice@127.0.0.1/why?not") << QStringLiteral("a \"?\" in a script name must be written %3F");
    }

    void unusableUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, reason);
        const Run run = client({QStringLiteral("get"), url});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("not a sieve: URL: ") + url + QStringLiteral(": ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    }

    void encodedNameAndQueryAreUsed()
    {
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("a#b?c"), "keep;\r\n"));
        const Run run = client({QStringLiteral("get"), url(QStringLiteral("a#b?c")) + QStringLiteral("?x-mech=PLAIN")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, QStringLiteral("keep;\r\n"));
    }

    void getOfMissingScriptFails()
    {
        const Run run = client({QStringLiteral("get"), url(QStringLiteral("missing"))});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("no such script\n"));
        QVERIFY(run.out.isEmpty());
    }

    // What the file holds goes up with every bare line feed made CRLF; existing CRLFs stay.
    void putSendsCrLf()
    {
        QTemporaryDir directory;
        QFile file(directory.filePath(QStringLiteral("upload.sieve")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# mixed\nkeep;\r\nstop;\n");
        file.close();
        const Run run = client({QStringLiteral("put"), url(QStringLiteral("upload")), file.fileName()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("put: done\n"));
        QCOMPARE(mServer->scriptContent(QStringLiteral("alice"), QStringLiteral("upload")), QByteArray("# mixed\r\nkeep;\r\nstop;\r\n"));
    }

private:
    std::unique_ptr<DovecotServer> mServer;
};

ZSIEVE_TEST_MAIN(SieveClientTest)

#include "tst_sieveclient.moc"
