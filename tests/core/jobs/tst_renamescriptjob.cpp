/*
 * Runs rename jobs against a server and compares the single report they send, and what the server
 * holds or received afterwards, with the expected outcome. Small helpers build the job, run it
 * until it has deleted itself and unpack the signal's arguments into a plain struct. The tests on
 * the real server share one instance and one user, so scripts stored for one row are still there
 * in the next, and the rows use different names to stay apart. The tests on a scripted server
 * start a fresh one and spell out the exchange, which also checks the order of the commands.
 */
#include "dovecotserver.h"
#include "fakesieveserver.h"
#include "jobstesthelpers.h"
#include "logcapture.h"
#include "renamescriptjob.h"
#include "ztestmain.h"


using ZSieveCore::RenameScriptJob;
using ZSieveTest::DovecotServer;
using ZSieveTest::FakeSieveServer;

namespace
{
// The arguments of the job's finished signal, plus whether there was exactly one such signal. The
// other members keep their defaults when reported is false, so a test has to check reported first:
// a job that never reported would otherwise look like one that was refused.
struct Outcome {
    bool reported = false;
    QUrl oldUrl;
    QUrl newUrl;
    QString error;
    bool success = false;
};

// Returns a job that has not been started and has no parent. Pass it to runRename(), after which
// the pointer is dangling because the job deletes itself.
RenameScriptJob *makeJob(const QUrl &oldUrl, const QString &newName, bool active)
{
    auto *job = new RenameScriptJob;
    job->setOldUrl(oldUrl);
    job->setNewName(newName);
    job->setIsActive(active);
    return job;
}

// Runs a rename to its end: its one report, once the job has deleted itself.
Outcome runRename(RenameScriptJob *job)
{
    Outcome outcome;
    const QList<QVariantList> reports = ZSieveTest::runSelfDeletingJob(job, &RenameScriptJob::finished);
    // No report and two reports both leave reported false, so a job that signals twice fails the
    // same check as one that stays silent.
    if (reports.size() == 1) {
        outcome.reported = true;
        outcome.oldUrl = reports.at(0).at(0).toUrl();
        outcome.newUrl = reports.at(0).at(1).toUrl();
        outcome.error = reports.at(0).at(2).toString();
        outcome.success = reports.at(0).at(3).toBool();
    }
    return outcome;
}

// The content names its own script, so a mix-up of source and target shows up when contents are
// compared. For "ref-a" it is the comment line "# ref-a" followed by "keep;".
QByteArray text(const QString &name)
{
    return "# " + name.toUtf8() + "\r\nkeep;\r\n";
}

// Frames bytes as a protocol literal: the count in braces, a line break, then the bytes. The count
// is of bytes, not characters, and leaves out the closing line break, so "keep;" is sent with {5}
// in front.
QByteArray literal(const QByteArray &bytes)
{
    return '{' + QByteArray::number(bytes.size()) + "}\r\n" + bytes + "\r\n";
}
}

// Renaming on a real Dovecot server, which renames in place, and on a scripted server that
// announces no protocol version, where the job copies and deletes. Neither way may a script
// be overwritten or lost.
class RenameScriptJobTest : public QObject
{
    Q_OBJECT

private:
    // Started once for all tests and shared by them, so stored scripts and the active script carry
    // over from row to row.
    std::unique_ptr<DovecotServer> mServer;
    const QString mUser = QStringLiteral("alice");

    QUrl url(const QString &script) const
    {
        return mServer->url(mUser, script);
    }

    // Tells a missing script from an empty one. The marker cannot be taken for content written by
    // text(), which starts with a hash sign.
    QByteArray stored(const QString &script) const
    {
        bool exists = false;
        const QByteArray content = mServer->scriptContent(mUser, script, &exists);
        return exists ? content : QByteArray("<missing>");
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZSIEVE_START_TRUSTED_SERVER(mServer, DovecotServer::Options());
    }

    void cleanupTestCase()
    {
        // Ends the server while the test application is still running, instead of leaving it to
        // the destruction of the test object.
        mServer.reset();
    }

    void rename_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("active script") << QStringLiteral("ren-active") << true << QStringLiteral("ren-active-new") << QStringLiteral("ren-active-new");
        QTest::newRow("inactive script") << QStringLiteral("ren-inactive") << false << QStringLiteral("ren-inactive-new") << QStringLiteral("ren-inactive-new");
        // Blanks around the name must be trimmed both in the reported URL and in the name stored
        // on the server.
        QTest::newRow("blanks around the name") << QStringLiteral("ren-old") << false << QStringLiteral("  ren-new \t") << QStringLiteral("ren-new");
        // Put into a URL without encoding, the question mark would start a query, the hash sign a
        // fragment, and the percent sign could be read as an escape. The name has to come through
        // all of this unchanged.
        QTest::newRow("characters of URLs") << QStringLiteral("ren-plain") << false << QStringLiteral("50% off? #1") << QStringLiteral("50% off? #1");
    }

    void rename()
    {
        QFETCH(QString, oldName);
        QFETCH(bool, active);
        QFETCH(QString, newName);
        QFETCH(QString, expectedName);
        QVERIFY(mServer->putScript(mUser, oldName, text(oldName), active));
        // An inactive source needs some other active script, so that the test can see that the
        // rename leaves it active. This is skipped for an active source, which would lose its
        // place to the bystander: a user has at most one active script.
        if (!active) {
            QVERIFY(mServer->putScript(mUser, QStringLiteral("ren-bystander"), "keep;\n", true));
        }
        // The script is stored under its bare name. The folder is in the URL alone, and the new
        // URL has to keep it.
        QUrl oldUrl = url(QStringLiteral("folder/") + oldName);

        // Created before the job runs, because the last two checks look for commands logged during
        // the run.
        const ZSieveTest::LogCapture log;
        const Outcome outcome = runRename(makeJob(oldUrl, newName, active));
        QVERIFY(outcome.reported);
        QVERIFY2(outcome.success, qPrintable(outcome.error));
        QCOMPARE(outcome.error, QString());
        QCOMPARE(outcome.oldUrl, oldUrl);
        QUrl expectedUrl = oldUrl;
        // setPath() takes decoded text by default, so the percent sign of "50% off? #1" is kept as
        // a character and not parsed as an escape.
        expectedUrl.setPath(QStringLiteral("/folder/") + expectedName);
        QCOMPARE(outcome.newUrl.fileName(), expectedName);
        QCOMPARE(outcome.newUrl.path(), expectedUrl.path());
        QCOMPARE(outcome.newUrl.host(), oldUrl.host());
        QCOMPARE(outcome.newUrl.port(), oldUrl.port());
        QCOMPARE(outcome.newUrl.userName(), oldUrl.userName());

        QCOMPARE(stored(oldName), QByteArray("<missing>"));
        QCOMPARE(stored(expectedName), text(oldName));
        // The active state has to move with a renamed active script, and has to stay with the
        // bystander otherwise.
        QCOMPARE(mServer->activeScript(mUser), active ? expectedName : QStringLiteral("ren-bystander"));
        // Dovecot speaks RFC 5804, so the server renamed it in place.
        QVERIFY(log.contains(QStringLiteral("C: RENAMESCRIPT")));
        QVERIFY(!log.contains(QStringLiteral("C: DELETESCRIPT")));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("sourceStored");
        QTest::addColumn<bool>("targetStored");
        QTest::addColumn<QString>("error");
        QTest::newRow("target name taken") << QStringLiteral("ref-a") << true << true << QStringLiteral("A script named \"ref-a-new\" already exists on the server.");
        QTest::newRow("missing source") << QStringLiteral("ref-b") << false << false << QStringLiteral("The script \"ref-b\" does not exist on the server.");
        // Both complaints would be true here, a missing source and a taken target. The missing
        // source is the one to be reported.
        QTest::newRow("missing source, target present") << QStringLiteral("ref-c") << false << true << QStringLiteral("The script \"ref-c\" does not exist on the server.");
    }

    void refused()
    {
        QFETCH(QString, source);
        QFETCH(bool, sourceStored);
        QFETCH(bool, targetStored);
        QFETCH(QString, error);
        const QString target = source + QStringLiteral("-new");
        if (sourceStored) {
            QVERIFY(mServer->putScript(mUser, source, text(source), true));
        }
        if (targetStored) {
            QVERIFY(mServer->putScript(mUser, target, text(target)));
        }
        // Read from the server because it differs by row: in the first row the source has just
        // become active, in the others it is whatever was active before.
        const QString activeBefore = mServer->activeScript(mUser);
        // The job is told that the source is active even where it does not exist, so a wrong
        // activation would show in the last check.
        const Outcome outcome = runRename(makeJob(url(source), target, true));
        QVERIFY(outcome.reported);
        QCOMPARE(outcome.success, false);
        QCOMPARE(outcome.error, error);
        QCOMPARE(stored(source), sourceStored ? text(source) : QByteArray("<missing>"));
        QCOMPARE(stored(target), targetStored ? text(target) : QByteArray("<missing>"));
        QCOMPARE(mServer->activeScript(mUser), activeBefore);
    }

    void cannotStart_data()
    {
        QTest::addColumn<QUrl>("oldUrl");
        QTest::addColumn<QString>("newName");
        // These rows need no server to answer: the job has to turn them down on the strength of
        // the URL and the name alone.
        const QUrl old = QUrl(QStringLiteral("sieve://alice@127.0.0.1:1/folder/old"));
        QTest::newRow("same name") << old << QStringLiteral("old");
        // The name is trimmed before it is compared, so " old " is the same name as "old" and
        // there is nothing to rename.
        QTest::newRow("same name with blanks") << old << QStringLiteral(" old ");
        QTest::newRow("white space only") << old << QStringLiteral(" \t ");
        QTest::newRow("empty") << old << QString();
        // The bracket opens an IPv6 host and is not closed, which makes the whole URL invalid.
        QTest::newRow("invalid old URL") << QUrl(QStringLiteral("sieve://[bad/old")) << QStringLiteral("new");
        // The path is just "/", so its file name is empty.
        QTest::newRow("no script in the old URL") << QUrl(QStringLiteral("sieve://alice@127.0.0.1:1/")) << QStringLiteral("new");
        QTest::newRow("slash in the new name") << old << QStringLiteral("../USER");
        // Read as the client reads it, the old name is "a/old", not the script "old".
        QTest::newRow("encoded slash in the old name") << QUrl(QStringLiteral("sieve://alice@127.0.0.1:1/a%2Fold")) << QStringLiteral("new");
        QTest::newRow("line feed in the new name") << old << QStringLiteral("a\nb");
    }

    void cannotStart()
    {
        QFETCH(QUrl, oldUrl);
        QFETCH(QString, newName);
        RenameScriptJob *job = makeJob(oldUrl, newName, false);
        // Has to be asked before runRename(), since the job no longer exists after it.
        QCOMPARE(job->canStart(), false);
        const Outcome outcome = runRename(job);
        QVERIFY(outcome.reported);
        QCOMPARE(outcome.success, false);
        QCOMPARE(outcome.error, QStringLiteral("Impossible to start job"));
        // The old URL is reported as it was given, even an invalid one, while the new URL stays
        // empty because no rename took place.
        QCOMPARE(outcome.oldUrl, oldUrl);
        QCOMPARE(outcome.newUrl, QUrl());
    }

    // A server without VERSION has no RENAMESCRIPT: the job copies, then deletes.
    void copyAndDelete_data()
    {
        // The listing is the body of the LISTSCRIPTS reply, to which the test adds the closing OK.
        // The commands are what the client has to send after the login, in order and without the
        // literals.
        QTest::addColumn<QString>("listing");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("putAccepted");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        // The old script is deleted last, after the upload was accepted, so its content is on the
        // server under at least one name at each step.
        QTest::newRow("inactive") << QStringLiteral("\"old\"\r\n\"other\" ACTIVE\r\n") << false << true
                                  << QList<QByteArray>{"LISTSCRIPTS", "LISTSCRIPTS", "GETSCRIPT \"old\"", "PUTSCRIPT \"new\"", "DELETESCRIPT \"old\""} << true << QString();
        // The new script is activated before the old one is deleted, because a ManageSieve server
        // refuses to delete the active script.
        QTest::newRow("active") << QStringLiteral("\"old\" ACTIVE\r\n") << true << true
                                << QList<QByteArray>{"LISTSCRIPTS", "LISTSCRIPTS", "GETSCRIPT \"old\"", "PUTSCRIPT \"new\"", "SETACTIVE \"\"", "SETACTIVE \"new\"", "DELETESCRIPT \"old\""}
                                << true << QString();
        // No DELETESCRIPT may follow a refused upload, or the only copy would be gone.
        QTest::newRow("upload refused") << QStringLiteral("\"old\"\r\n") << false << false << QList<QByteArray>{"LISTSCRIPTS", "LISTSCRIPTS", "GETSCRIPT \"old\"", "PUTSCRIPT \"new\""}
                                        << false << QStringLiteral("An error occurred during saving the sieve script.");
        // A single listing is enough to refuse, here and in the next row, before anything is
        // fetched or written.
        QTest::newRow("target taken") << QStringLiteral("\"old\"\r\n\"new\"\r\n") << false << true << QList<QByteArray>{"LISTSCRIPTS"} << false
                                      << QStringLiteral("A script named \"new\" already exists on the server.");
        QTest::newRow("source missing") << QStringLiteral("\"other\"\r\n") << false << true << QList<QByteArray>{"LISTSCRIPTS"} << false
                                        << QStringLiteral("The script \"old\" does not exist on the server.");
    }

    void copyAndDelete()
    {
        QFETCH(QString, listing);
        QFETCH(bool, active);
        QFETCH(bool, putAccepted);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(bool, success);
        QFETCH(QString, error);
        const QByteArray script = "require \"fileinto\";\r\nfileinto \"x\";\r\n";
        const QByteArray list = listing.toUtf8() + "OK\r\n";

        FakeSieveServer server;
        QVERIFY(server.start());
        FakeSieveServer::Script steps = FakeSieveServer::loginWithoutTls("Old Sieve");
        steps << FakeSieveServer::expect("LISTSCRIPTS") << FakeSieveServer::send(list);
        // One expected command means that the job stops after its first listing. Otherwise the
        // exchange goes on with the second listing, the download and the upload.
        if (commands.size() > 1) {
            steps << FakeSieveServer::expect("LISTSCRIPTS") << FakeSieveServer::send(list) << FakeSieveServer::expect("GETSCRIPT \"old\"")
                  << FakeSieveServer::send(literal(script) + "OK\r\n") << FakeSieveServer::expect("PUTSCRIPT \"new\"");
            if (!putAccepted) {
                steps << FakeSieveServer::send("NO \"Quota exceeded\"\r\n");
            } else {
                steps << FakeSieveServer::send("OK\r\n");
                if (active) {
                    steps << FakeSieveServer::expect("SETACTIVE \"\"") << FakeSieveServer::send("OK\r\n") << FakeSieveServer::expect("SETACTIVE \"new\"")
                          << FakeSieveServer::send("OK\r\n");
                }
                steps << FakeSieveServer::expect("DELETESCRIPT \"old\"") << FakeSieveServer::send("OK\r\n");
            }
        }
        server.addConnection(steps);

        const QUrl oldUrl = server.url(QStringLiteral("old"));
        const Outcome outcome = runRename(makeJob(oldUrl, QStringLiteral("new"), active));
        QVERIFY(outcome.reported);
        QCOMPARE(outcome.success, success);
        QCOMPARE(outcome.error, error);
        QVERIFY2(server.failures().isEmpty(), qPrintable(server.failures().join(QLatin1Char('\n'))));
        QVERIFY(server.scriptsDone());
        // The first entry belongs to the login and is dropped.
        QList<QByteArray> sent = server.received(0).mid(1);
        for (QByteArray &line : sent) {
            // Cuts a literal and its size from a command, so PUTSCRIPT "new" {36+} with its 36
            // bytes becomes PUTSCRIPT "new". Commands without a literal stay whole.
            line = line.left(line.indexOf(" {") >= 0 ? line.indexOf(" {") : line.size());
        }
        QCOMPARE(sent, commands);
        if (success) {
            // The copy is the original, byte for byte.
            QCOMPARE(server.received(0).at(4), QByteArray("PUTSCRIPT \"new\" {" + QByteArray::number(script.size()) + "+}\r\n" + script));
            QCOMPARE(outcome.newUrl, server.url(QStringLiteral("new")));
        }
    }

    // A server that announces VERSION renames in place.
    void renameScriptCommand()
    {
        FakeSieveServer server;
        QVERIFY(server.start());
        // The listing shows the new name as free, but the server then refuses the rename because
        // the name is taken, as happens when another client is quicker.
        FakeSieveServer::Script steps = {FakeSieveServer::send("\"IMPLEMENTATION\" \"New Sieve\"\r\n\"SASL\" \"PLAIN\"\r\n\"SIEVE\" \"fileinto\"\r\n\"VERSION\" \"1.0\"\r\nOK\r\n"),
                                         FakeSieveServer::expect("AUTHENTICATE \"PLAIN\""),
                                         FakeSieveServer::send("OK\r\n"),
                                         FakeSieveServer::expect("LISTSCRIPTS"),
                                         FakeSieveServer::send("\"old\" ACTIVE\r\nOK\r\n"),
                                         FakeSieveServer::expect("RENAMESCRIPT \"old\" \"new\""),
                                         FakeSieveServer::send("NO (ALREADYEXISTS) \"Taken meanwhile\"\r\n")};
        server.addConnection(steps);
        const Outcome outcome = runRename(makeJob(server.url(QStringLiteral("old")), QStringLiteral("new"), true));
        QVERIFY(outcome.reported);
        QCOMPARE(outcome.success, false);
        QVERIFY2(outcome.error.startsWith(QStringLiteral("An error occurred during renaming the sieve script.\nThe server responded:\n")), qPrintable(outcome.error));
        QVERIFY2(outcome.error.contains(QStringLiteral("Taken meanwhile")), qPrintable(outcome.error));
        QVERIFY2(server.failures().isEmpty(), qPrintable(server.failures().join(QLatin1Char('\n'))));
        QVERIFY(server.scriptsDone());
        // Login, listing and rename, and nothing more: a refused RENAMESCRIPT must not make the
        // job fall back to copying and deleting.
        QCOMPARE(server.received(0).size(), 3);
    }
};

ZSIEVE_TEST_MAIN(RenameScriptJobTest)

#include "tst_renamescriptjob.moc"
