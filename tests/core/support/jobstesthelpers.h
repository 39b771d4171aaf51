#pragma once

#include "dovecotserver.h"
#include "zskip.h"
#include "jobwatcher.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariantList>

#include <memory>

// In initTestCase(): starts a private Dovecot server whose certificate the client trusts, or
// skips the test when no server can run on this machine.
#define ZSIEVE_START_TRUSTED_SERVER(server, options)                                                                                                          \
    do {                                                                                                                                                       \
        const QString reason = ZSieveTest::DovecotServer::unavailableReason();                                                                                 \
        if (!reason.isEmpty()) {                                                                                                                               \
            ZSIEVE_SKIP(reason);                                                                                                                         \
        }                                                                                                                                                      \
        server = std::make_unique<ZSieveTest::DovecotServer>(options);                                                                                         \
        QVERIFY2(server->start(), qPrintable(server->errorString()));                                                                                          \
        ZSieveTest::trustCertificates(server->certificatePath());                                                                                              \
    } while (false)

namespace ZSieveTest
{
// A Sieve server that hangs up on every connection at once, on a port of 127.0.0.1 that
// it keeps for itself, so that no other server can take it over.
class HangingUpServer : public QTcpServer
{
public:
    HangingUpServer()
    {
        listen(QHostAddress::LocalHost, 0);
    }

    QUrl url(const QString &script) const
    {
        QUrl url;
        url.setScheme(QStringLiteral("sieve"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(serverPort());
        url.setUserName(QStringLiteral("nobody"));
        url.setPassword(QStringLiteral("nopw"));
        url.setPath(QLatin1Char('/') + script);
        url.setQuery(QStringLiteral("x-allow-unencrypted=true"));
        return url;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket socket;
        socket.setSocketDescriptor(descriptor);
        socket.abort();
    }
};

// What a job that deletes itself reported: the arguments of each emission of its finishing
// signal. A job that does not delete itself in time fails the running test.
template<typename Job, typename Signal>
QList<QVariantList> runSelfDeletingJob(Job *job, Signal finishingSignal, int timeoutMs = 20000)
{
    QSignalSpy spy(job, finishingSignal);
    const QPointer<Job> guard(job);
    job->start();
    if (!QTest::qWaitFor(
            [&] {
                return guard.isNull();
            },
            timeoutMs)) {
        QTest::qFail("the job did not delete itself", __FILE__, __LINE__);
        return {};
    }
    return QList<QVariantList>(spy.cbegin(), spy.cend());
}

// Compiles script with Pigeonhole's sievec, the scripts in personal being what its
// "include :personal" commands find. Empty when it compiled, else sievec's complaint.
inline QString sievecErrors(const QByteArray &script, const QMap<QString, QByteArray> &personal = {})
{
    const QString sievec = QStandardPaths::findExecutable(QStringLiteral("sievec"));
    if (sievec.isEmpty()) {
        return QStringLiteral("sievec not found");
    }
    QTemporaryDir directory;
    const QDir dir(directory.path());
    dir.mkdir(QStringLiteral("sieve"));
    for (auto it = personal.cbegin(); it != personal.cend(); ++it) {
        QFile file(dir.filePath(QStringLiteral("sieve/%1.sieve").arg(it.key())));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size()) {
            return QStringLiteral("cannot write %1").arg(file.fileName());
        }
    }
    QFile configuration(dir.filePath(QStringLiteral("sievec.conf")));
    QFile source(dir.filePath(QStringLiteral("script.sieve")));
    if (!configuration.open(QIODevice::WriteOnly) || !source.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot write into %1").arg(dir.path());
    }
    configuration.write("plugin {\n  sieve = file:" + dir.filePath(QStringLiteral("sieve")).toUtf8() + "\n}\n");
    configuration.close();
    source.write(script);
    source.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Never /dev/null as the output: sievec replaces its output file by renaming onto it.
    process.start(sievec, {QStringLiteral("-c"), configuration.fileName(), source.fileName(), dir.filePath(QStringLiteral("out.svbin"))});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("sievec did not finish");
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        return {};
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    return output.isEmpty() ? QStringLiteral("sievec failed") : output;
}
}
