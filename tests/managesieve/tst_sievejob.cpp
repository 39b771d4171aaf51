/*
 * Runs the job factories of SieveJob against a local Dovecot server and compares what a job
 * reports with what the server has stored. A test usually prepares scripts directly on the server
 * with putScript(), runs a job through runJob(), and then reads names, content and active script
 * back from the server rather than from the client. The later tests turn to the queue: order,
 * kills, deletion in handlers, a cut connection and a server without TLS. The accounts alice and
 * bob keep their scripts from test to test, so the order of the slots matters where an account has
 * to be empty.
 */
#include "cuttingproxy.h"
#include "zskip.h"
#include "dovecotserver.h"
#include "jobwatcher.h"
#include "sievejob.h"
#include "zmessagebox.h"
#include "ztestmain.h"

#include <QSslConfiguration>
#include <QUrlQuery>

using ZManageSieve::SieveJob;
using ZSieveTest::DovecotServer;
using ZSieveTest::JobWatcher;
using ZSieveTest::LogCapture;
using ZSieveTest::QuestionRecorder;

namespace
{
// The server log grows over the whole run, so a caller takes one count before its jobs and
// compares the difference afterwards.
int occurrences(const QByteArray &haystack, const QByteArray &needle)
{
    return int(haystack.count(needle));
}

// A job of the factory named by kind, for every factory that names a script.
SieveJob *jobOfKind(const QString &kind, const QUrl &url)
{
    if (kind == QLatin1String("get")) {
        return SieveJob::get(url);
    }
    if (kind == QLatin1String("put")) {
        // Uploads "discard" and activates it, so that a put which reached the wrong script would
        // show in the content and in the active script, as the tests store "keep" themselves.
        return SieveJob::put(url, QStringLiteral("discard;\n"), true, false);
    }
    if (kind == QLatin1String("activate")) {
        return SieveJob::activate(url);
    }
    if (kind == QLatin1String("delete")) {
        return SieveJob::del(url);
    }
    if (kind == QLatin1String("rename")) {
        return SieveJob::rename(url, QStringLiteral("renamed"));
    }
    // Reached for "check" and also for any kind not named above, so a new kind needs its own
    // branch or it silently runs a check.
    return SieveJob::check(url, QStringLiteral("discard;\n"));
}
}

// Every job against a real Dovecot ManageSieve server over STARTTLS; one server for all
// cases, each case with script names of its own.
class SieveJobTest : public QObject
{
    Q_OBJECT

private:
    // Offers STARTTLS with a certificate trusted in initTestCase(). Null when Dovecot is
    // unavailable.
    std::unique_ptr<DovecotServer> mServer;
    // Offers no TLS. The first row of serverWithoutTls() starts it and the later rows reuse it.
    std::unique_ptr<DovecotServer> mPlainServer;

    // A URL of alice's account. Without a script name it addresses the account as a whole, which
    // is enough for a listing.
    QUrl url(const QString &script = {}) const
    {
        return mServer->url(QStringLiteral("alice"), script);
    }


private Q_SLOTS:
    // Trusting the certificate up front lets the jobs connect over TLS without a question that
    // nobody would answer.
    void initTestCase()
    {
        const QString reason = DovecotServer::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        mServer = std::make_unique<DovecotServer>();
        QVERIFY2(mServer->start(), qPrintable(mServer->errorString()));
        ZSieveTest::trustCertificates(mServer->certificatePath());
    }

    void cleanupTestCase()
    {
        mPlainServer.reset();
        mServer.reset();
    }

    // Stores three scripts with the middle one active, then checks the listing in both forms in
    // which it is reported: one item signal per name, and the complete list at the end.
    void listNamesEveryScriptAndTheActiveOne()
    {
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("list-a"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("list-b"), "keep;\n", true));
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("list-c"), "keep;\n"));
        const auto watcher = ZSieveTest::runJob(SieveJob::list(url()));
        QVERIFY(watcher->success);
        QCOMPARE(watcher->finalCount, 1);
        QCOMPARE(watcher->resultCount, 1);
        QStringList sorted = watcher->scriptList;
        sorted.sort();
        QVERIFY(sorted.contains(QStringLiteral("list-a")) && sorted.contains(QStringLiteral("list-b")) && sorted.contains(QStringLiteral("list-c")));
        QCOMPARE(watcher->items, watcher->scriptList);
        QCOMPARE(watcher->activeScript, QStringLiteral("list-b"));
        // itemActive runs parallel to items, so the index of a name in one is the index of its
        // flag in the other. Together with the count below it shows that list-b alone is flagged.
        QCOMPARE(watcher->itemActive.at(watcher->items.indexOf(QStringLiteral("list-b"))), true);
        QCOMPARE(watcher->itemActive.count(true), 1);
        // item per name, then result, then gotList.
        QCOMPARE(watcher->signalOrder.count(QStringLiteral("item")), watcher->items.size());
        // Skipping one entry per item leaves the end of the sequence. With exactly three scripts
        // the order would be item, item, item, result, gotList, and mid(3) keeps the last two.
        QCOMPARE(watcher->signalOrder.mid(watcher->items.size()), QStringList({QStringLiteral("result"), QStringLiteral("gotList")}));
        QVERIFY(watcher->capabilities.contains(QStringLiteral("fileinto")));
        QVERIFY(watcher->capabilities.contains(QStringLiteral("vacation")));
    }

    // Has to run before put() and the other tests that store scripts for bob and leave them there.
    // Qt Test runs the slots in the order of their declaration.
    void listOfAnAccountWithoutScripts()
    {
        const auto watcher = ZSieveTest::runJob(SieveJob::list(mServer->url(QStringLiteral("bob"))));
        QVERIFY(watcher->success);
        QVERIFY(watcher->scriptList.isEmpty());
        QVERIFY(watcher->activeScript.isEmpty());
        QVERIFY(watcher->items.isEmpty());
    }

    void getScript_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("makeActive");
        QTest::newRow("active script") << QStringLiteral("get-active") << true << true;
        QTest::newRow("inactive script") << QStringLiteral("get-inactive") << true << false;
        // Asking for a script that does not exist is no error: the job succeeds with an empty
        // text, and fileExists tells this case from a script that is really empty.
        QTest::newRow("missing script") << QStringLiteral("get-missing") << false << false;
    }

    // A get first lists the account, which yields the active flag and the existence of the script,
    // and fetches the text only afterwards.
    void getScript()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        QFETCH(bool, makeActive);
        // The name is part of the text, so a mix-up of two scripts would show. The lines already
        // end in CRLF, so the text must come back unchanged.
        const QByteArray text = "require \"fileinto\";\r\nfileinto \"" + name.toUtf8() + "\";\r\n";
        if (stored) {
            QVERIFY(mServer->putScript(QStringLiteral("alice"), name, text, makeActive));
        }
        LogCapture log;
        const auto watcher = ZSieveTest::runJob(SieveJob::get(url(name)));
        QVERIFY(watcher->finished);
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(watcher->script, stored ? QString::fromUtf8(text) : QString());
        QCOMPARE(watcher->active, makeActive);
        QCOMPARE(watcher->fileExists, stored);
        // The listing's names come first, as items.
        QCOMPARE(watcher->signalOrder.mid(watcher->signalOrder.size() - 2), QStringList({QStringLiteral("result"), QStringLiteral("gotScript")}));
        // With the last two signals accounted for, this leaves no room for anything but items
        // before them, and rules out a second result.
        QCOMPARE(watcher->signalOrder.count(QStringLiteral("item")), watcher->signalOrder.size() - 2);
        // A script the listing does not name is not fetched.
        QCOMPARE(log.contains(QStringLiteral("C: GETSCRIPT")), stored);
    }

    // The flags are put()'s last two arguments. With both false the active script stays as it was,
    // makeActive switches to the uploaded one, and wasActive alone switches the active script off.
    void put_data()
    {
        QTest::addColumn<bool>("makeActive");
        QTest::addColumn<bool>("wasActive");
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("upload only") << false << false << QStringLiteral("put-other");
        QTest::newRow("upload and activate") << true << false << QStringLiteral("put-me");
        QTest::newRow("upload, deactivate") << false << true << QString();
        QTest::newRow("upload, deactivate, activate") << true << true << QStringLiteral("put-me");
    }

    // Uploads put-me while put-other is active and reads the outcome from the server.
    void put()
    {
        QFETCH(bool, makeActive);
        QFETCH(bool, wasActive);
        QFETCH(QString, activeAfter);
        const QString user = QStringLiteral("bob");
        // Earlier rows change the active script, so each row makes put-other active again. In the
        // row "upload, deactivate" it is this script that gets switched off, since wasActive is
        // the caller's word and deactivating applies to whichever script is active.
        QVERIFY(mServer->putScript(user, QStringLiteral("put-other"), "keep;\n", true));
        const QString script = QStringLiteral("# put test\nkeep;\n");
        const auto watcher = ZSieveTest::runJob(SieveJob::put(mServer->url(user, QStringLiteral("put-me")), script, makeActive, wasActive));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        // Unlike a get, a put reports no items, as it needs no listing.
        QCOMPARE(watcher->signalOrder, QStringList({QStringLiteral("result"), QStringLiteral("gotScript")}));
        // Bare LFs travel as CRLF.
        QCOMPARE(mServer->scriptContent(user, QStringLiteral("put-me")), QByteArray("# put test\r\nkeep;\r\n"));
        QCOMPARE(mServer->activeScript(user), activeAfter);
    }

    // The script is wrong in two ways, an unknown extension and an unknown command. The error text
    // has to carry the server's message, which names the extension.
    void putOfAnInvalidScriptReportsTheServersWords()
    {
        const auto watcher = ZSieveTest::runJob(SieveJob::put(url(QStringLiteral("put-bad")), QStringLiteral("require [\"nosuchext\"];\nfoo bar;\n"), true, false));
        QVERIFY(watcher->finished);
        QVERIFY(!watcher->success);
        QVERIFY2(watcher->errorString.contains(QStringLiteral("nosuchext")), qPrintable(watcher->errorString));
        QVERIFY(!mServer->scriptNames(QStringLiteral("alice")).contains(QStringLiteral("put-bad")));
        // The failed upload activates nothing, and the session goes on.
        QVERIFY(ZSieveTest::runJob(SieveJob::list(url()))->success);
    }

    // Switches one script on and off again, then tries a name that does not exist, which must fail
    // with the server's message.
    void activateAndDeactivate()
    {
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("toggle"), "keep;\n"));
        auto watcher = ZSieveTest::runJob(SieveJob::activate(url(QStringLiteral("toggle"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(mServer->activeScript(QStringLiteral("alice")), QStringLiteral("toggle"));
        // The server's active script is read again after each step, so a job that merely reported
        // success would not pass.
        watcher = ZSieveTest::runJob(SieveJob::deactivate(url(QStringLiteral("toggle"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(mServer->activeScript(QStringLiteral("alice")), QString());
        watcher = ZSieveTest::runJob(SieveJob::activate(url(QStringLiteral("toggle-missing"))));
        QVERIFY(!watcher->success);
        QVERIFY2(watcher->errorString.contains(QStringLiteral("not found")), qPrintable(watcher->errorString));
    }

    void deleteScript_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        QTest::newRow("inactive script") << false << true << QString();
        // The expected error is the server's complete reply line with its response code, passed on
        // word for word.
        QTest::newRow("the active script") << true << false << QStringLiteral("NO (ACTIVE) \"Cannot delete the active Sieve script.\"");
    }

    // A server refuses to delete the active script, and the job must report this and leave the
    // script in place.
    void deleteScript()
    {
        QFETCH(bool, active);
        QFETCH(bool, success);
        QFETCH(QString, error);
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("doomed"), "keep;\n", active));
        const auto watcher = ZSieveTest::runJob(SieveJob::del(url(QStringLiteral("doomed"))));
        QVERIFY(watcher->finished);
        QCOMPARE(watcher->success, success);
        QCOMPARE(watcher->errorString, error);
        QCOMPARE(mServer->scriptNames(QStringLiteral("alice")).contains(QStringLiteral("doomed")), !success);
        // Deactivating first makes the same deletion succeed, so the refusal was due to the active
        // state alone. It also leaves the account without "doomed".
        if (active) {
            QVERIFY(ZSieveTest::runJob(SieveJob::deactivate(url(QStringLiteral("doomed"))))->success);
            QVERIFY(ZSieveTest::runJob(SieveJob::del(url(QStringLiteral("doomed"))))->success);
        }
    }

    // Renames to a free name and then to one in use. The second must fail with the server's
    // response code and not overwrite the script called "taken".
    void renameScript()
    {
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("old-name"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("taken"), "keep;\n"));
        auto watcher = ZSieveTest::runJob(SieveJob::rename(url(QStringLiteral("old-name")), QStringLiteral("new-name")));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QVERIFY(mServer->scriptNames(QStringLiteral("alice")).contains(QStringLiteral("new-name")));
        QVERIFY(!mServer->scriptNames(QStringLiteral("alice")).contains(QStringLiteral("old-name")));
        watcher = ZSieveTest::runJob(SieveJob::rename(url(QStringLiteral("new-name")), QStringLiteral("taken")));
        QVERIFY(!watcher->success);
        QVERIFY2(watcher->errorString.contains(QStringLiteral("ALREADYEXISTS")), qPrintable(watcher->errorString));
    }

    void checkScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("serverWords");
        QTest::newRow("valid") << QStringLiteral("require \"fileinto\";\nfileinto \"INBOX.x\";\n") << true << QString();
        QTest::newRow("syntax error") << QStringLiteral("if true { stop }\n") << false << QStringLiteral("parse failed");
        QTest::newRow("unknown extension") << QStringLiteral("require \"nosuchext\";\n") << false << QStringLiteral("nosuchext");
    }

    // A check has the server compile the text without storing it. The name in the URL is needed by
    // the job but must not turn up in the account afterwards.
    void checkScript()
    {
        QFETCH(QString, script);
        QFETCH(bool, valid);
        QFETCH(QString, serverWords);
        const auto watcher = ZSieveTest::runJob(SieveJob::check(url(QStringLiteral("checked")), script));
        QVERIFY(watcher->finished);
        QCOMPARE(watcher->success, valid);
        QVERIFY2(watcher->errorString.contains(serverWords), qPrintable(watcher->errorString));
        QVERIFY(!mServer->scriptNames(QStringLiteral("alice")).contains(QStringLiteral("checked")));
    }

    void awkwardScriptNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
        QTest::newRow("backslash") << QStringLiteral("back\\slash");
        QTest::newRow("blanks") << QStringLiteral("my  filter rules");
        QTest::newRow("non-ASCII letters") << QStringLiteral("Urlaub für Jürgen ∑");
        QTest::newRow("accents") << QStringLiteral("Réponse");
        QTest::newRow("CJK") << QStringLiteral("休暇の返信");
        QTest::newRow("emoji") << QString::fromUtf8("vacation \xf0\x9f\x8f\x96\xef\xb8\x8f");
        // Decoded once only: the name is not read as an escape.
        QTest::newRow("percent sign") << QStringLiteral("100% done %2F");
        // The server quotes it in its replies; a reader that took the braces for a literal
        // would wait forever.
        QTest::newRow("braces and digits") << QStringLiteral("list{5}");
    }

    // Takes one name through put, list, get, rename, deactivate and delete, so it is both sent and
    // parsed in each of these commands and replies.
    void awkwardScriptNames()
    {
        QFETCH(QString, name);
        // The name also goes into the text of the script, so the same characters are tested as
        // content in both directions.
        const QString script = QStringLiteral("# %1\nkeep;\n").arg(name);
        LogCapture log;
        auto watcher = ZSieveTest::runJob(SieveJob::put(url(name), script, true, false));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(mServer->activeScript(QStringLiteral("alice")), name);
        QVERIFY(mServer->scriptNames(QStringLiteral("alice")).contains(name));
        const QByteArray bytes = name.toUtf8();
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison;
        // where it is unsigned they fail the second. The result is the same on either platform.
        const bool plainAscii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
            return c >= 0x20 && c < 0x7f;
        });
        // A name outside printable ASCII goes as a literal, which every server takes.
        const QString sentName = plainAscii ? QStringLiteral("\"") : QStringLiteral("{%1+}\r\n%2 ").arg(bytes.size()).arg(name);
        // The literal's length counts UTF-8 bytes, not characters: "Réponse" has 7 characters but
        // 8 bytes, so "{8+}" must precede it. The plus sign means that the client sends on without
        // waiting for the server. For an ASCII name only the opening quote is compared, as the
        // rest may contain escapes.
        QVERIFY2(log.contains(QStringLiteral("C: PUTSCRIPT ") + sentName), qPrintable(log.text()));
        // SETACTIVE takes no argument after the name, so the blank that separates name and script
        // in PUTSCRIPT has to go.
        QVERIFY2(log.contains(QStringLiteral("C: SETACTIVE ") + sentName.trimmed()), qPrintable(log.text()));

        watcher = ZSieveTest::runJob(SieveJob::list(url()));
        QVERIFY(watcher->scriptList.contains(name));
        QCOMPARE(watcher->activeScript, name);

        watcher = ZSieveTest::runJob(SieveJob::get(url(name)));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QVERIFY(watcher->active);
        QVERIFY(watcher->fileExists);
        // replace() changes the string it is called on, so it works on a copy. The script was
        // written with bare LFs and comes back with CRLF.
        QCOMPARE(watcher->script, QString(script).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));

        // The suffix keeps the awkward characters in the new name, so RENAMESCRIPT has to send two
        // such names in one command.
        const QString renamed = name + QStringLiteral(" (2)");
        QVERIFY(ZSieveTest::runJob(SieveJob::rename(url(name), renamed))->success);
        QVERIFY(mServer->scriptNames(QStringLiteral("alice")).contains(renamed));
        QVERIFY(!mServer->scriptNames(QStringLiteral("alice")).contains(name));
        // The put made the script active and a rename keeps it so. The server would refuse the
        // deletion without this step.
        QVERIFY(ZSieveTest::runJob(SieveJob::deactivate(url(renamed)))->success);
        QVERIFY(ZSieveTest::runJob(SieveJob::del(url(renamed)))->success);
        QVERIFY(!mServer->scriptNames(QStringLiteral("alice")).contains(renamed));
        // A failing reply that quotes the name ends the job as well.
        watcher = ZSieveTest::runJob(SieveJob::del(url(renamed)));
        QVERIFY(watcher->finished);
        QVERIFY(!watcher->success);
        // A session that lost its place in the failing reply would not get through another
        // listing.
        QVERIFY(ZSieveTest::runJob(SieveJob::list(url()))->success);
    }

    // Four paths for each of six job kinds, 24 rows in all. None of the paths holds a usable
    // script name, so all jobs must fail before they change anything.
    void namesThatReachNoOtherScript_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        const QString noName = QStringLiteral("No script name was given.");
        for (const QString &kind : {QStringLiteral("get"), QStringLiteral("put"), QStringLiteral("activate"), QStringLiteral("delete"), QStringLiteral("rename"), QStringLiteral("check")}) {
            // The encoded "/" must not make "b" the name.
            QTest::addRow("%s, encoded slash", qPrintable(kind)) << kind << QStringLiteral("/Work%2Fb")
                                                                 << QStringLiteral("The script name \"Work/b\" contains a \"/\", which Sieve servers do not accept.");
            // SETACTIVE "" would switch the active script off.
            QTest::addRow("%s, no path", qPrintable(kind)) << kind << QString() << noName;
            // Unlike the row before, the URL does have a path here, but there is nothing after the
            // slash.
            QTest::addRow("%s, slash alone", qPrintable(kind)) << kind << QStringLiteral("/") << noName;
            // Dropping the trailing slash would make "b" the name, and "b" is the active script of
            // the account.
            QTest::addRow("%s, empty last segment", qPrintable(kind)) << kind << QStringLiteral("/b/") << noName;
        }
    }

    // bob has scripts named "b" and "Work", the two names that a wrong split of "Work/b" would
    // arrive at. After the job the names, the active script and the content of "b" must be as
    // before.
    void namesThatReachNoOtherScript()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, error);
        const QString user = QStringLiteral("bob");
        QVERIFY(mServer->putScript(user, QStringLiteral("b"), "keep;\n", true));
        QVERIFY(mServer->putScript(user, QStringLiteral("Work"), "keep;\n"));
        const QStringList namesBefore = mServer->scriptNames(user);
        QUrl target = mServer->url(user);
        // setPath() by default takes the text as already decoded and would turn "%2F" into a
        // literal percent sign. Tolerant mode keeps it as an encoded slash, which is the case
        // under test.
        target.setPath(path, QUrl::TolerantMode);
        const auto watcher = ZSieveTest::runJob(jobOfKind(kind, target));
        QVERIFY(watcher->finished);
        QVERIFY(!watcher->success);
        QCOMPARE(watcher->finalCount, 1);
        QCOMPARE(watcher->errorString, error);
        // Only a get delivers a script, so the other kinds have nothing to check here.
        if (kind == QLatin1String("get")) {
            QVERIFY(watcher->script.isEmpty());
        }
        QCOMPARE(mServer->scriptNames(user), namesBefore);
        QCOMPARE(mServer->activeScript(user), QStringLiteral("b"));
        // putScript() stores the bare LF as given, while an upload by a job would have left
        // "discard" and CRLF.
        QCOMPARE(mServer->scriptContent(user, QStringLiteral("b")), QByteArray("keep;\n"));
    }

    // Deactivating applies to the whole account, so a URL without a name must work here, although
    // the other script commands reject it.
    void deactivateNeedsNoName()
    {
        QVERIFY(mServer->putScript(QStringLiteral("bob"), QStringLiteral("on"), "keep;\n", true));
        const auto watcher = ZSieveTest::runJob(SieveJob::deactivate(mServer->url(QStringLiteral("bob"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(mServer->activeScript(QStringLiteral("bob")), QString());
    }

    void largeScriptBothWays()
    {
        // Just below the server's limit of 1 MiB.
        QString script;
        // The loop ends at the first length of 999000 or more. A line has 61 characters with its
        // CRLF, so 16378 lines make 999058, and the final "keep;" line brings it to 999065, below
        // 1048576. The text is ASCII, so characters and bytes are equal in number.
        script.reserve(1000000);
        int line = 0;
        while (script.size() < 999000) {
            // The line number is padded to six digits, which keeps the lines equally long and yet
            // different, so a lost or repeated block would show.
            script += QStringLiteral("# line %1 of a long script with some text to fill it up\r\n").arg(line++, 6, 10, QLatin1Char('0'));
        }
        script += QStringLiteral("keep;\r\n");
        auto watcher = ZSieveTest::runJob(SieveJob::put(url(QStringLiteral("large")), script, false, false));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        QCOMPARE(mServer->scriptContent(QStringLiteral("alice"), QStringLiteral("large")), script.toUtf8());
        watcher = ZSieveTest::runJob(SieveJob::get(url(QStringLiteral("large"))));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        // Comparing the sizes first gives two numbers when part of the text is missing; the
        // comparison of the content below only says whether it matches.
        QCOMPARE(watcher->script.size(), script.size());
        QVERIFY(watcher->script == script);
    }

    // Queues five jobs that build on one another before the session has logged in. Any other order
    // would make one of them fail or report a different state, for example a get before the
    // activate.
    void jobsQueuedBeforeLoginRunInOrderOverOneConnection()
    {
        const QUrl base = ZSieveTest::withQuery(url(), QStringLiteral("x-case=order"));
        const int loginsBefore = occurrences(mServer->log(), "Login: user=<alice>");
        // Works on a copy of base and changes the path alone, so the query stays the same and the
        // jobs share a session.
        auto at = [&base](const QString &name) {
            QUrl u = base;
            u.setPath(QLatin1Char('/') + name);
            return u;
        };
        // The counter is static and has run on through the earlier tests. From zero, the finishing
        // number of each job must equal its place in the queue.
        JobWatcher::sFinishCounter = 0;
        QList<JobWatcher *> watchers;
        // The watchers belong to the test object as well, so they are still destroyed at the end
        // if an assertion leaves the function before qDeleteAll().
        watchers << new JobWatcher(SieveJob::put(at(QStringLiteral("order")), QStringLiteral("keep;\n"), false, false), this);
        watchers << new JobWatcher(SieveJob::activate(at(QStringLiteral("order"))), this);
        watchers << new JobWatcher(SieveJob::get(at(QStringLiteral("order"))), this);
        watchers << new JobWatcher(SieveJob::rename(at(QStringLiteral("order")), QStringLiteral("order-renamed")), this);
        watchers << new JobWatcher(SieveJob::list(at(QString())), this);
        QVERIFY(JobWatcher::waitAll(watchers));
        for (int i = 0; i < watchers.size(); ++i) {
            QVERIFY2(watchers.at(i)->success, qPrintable(watchers.at(i)->errorString));
            QCOMPARE(watchers.at(i)->finishOrder, i);
        }
        // The upload went through a job, which turned the LF into CRLF.
        QCOMPARE(watchers.at(2)->script, QStringLiteral("keep;\r\n"));
        QVERIFY(watchers.at(2)->active);
        // The activated script was renamed, and its active state moved along with the name.
        QCOMPARE(watchers.at(4)->activeScript, QStringLiteral("order-renamed"));
        // Five jobs but one login, so they went over a single connection.
        QCOMPARE(occurrences(mServer->log(), "Login: user=<alice>") - loginsBefore, 1);
        qDeleteAll(watchers);
    }

    // A get is killed in the middle of its listing with another job queued behind it. The session
    // must still read the rest of the first reply and discard it, or the second job would take it
    // for its own.
    void killedJobsRepliesDoNotReachTheNextJob()
    {
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("kill-a"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("kill-b"), "keep;\n"));
        // Connected first, so that the listing comes in one piece after the kill.
        QVERIFY(ZSieveTest::runJob(SieveJob::list(url()))->success);
        SieveJob *victim = SieveJob::get(url(QStringLiteral("kill-a")));
        JobWatcher victimWatcher(victim);
        // The first name triggers the kill, and the two scripts stored above ensure that at least
        // one more name follows in the same reply.
        connect(victim, &SieveJob::item, victim, [victim] {
            victim->kill(ZJob::ReportingKill);
        });
        SieveJob *next = SieveJob::list(url());
        JobWatcher nextWatcher(next);
        QVERIFY(nextWatcher.wait());
        QVERIFY(victimWatcher.finished);
        QVERIFY(!victimWatcher.success);
        QCOMPARE(victimWatcher.finalCount, 1);
        QCOMPARE(victimWatcher.errorString, QStringLiteral("The job was cancelled."));
        QVERIFY2(nextWatcher.success, qPrintable(nextWatcher.errorString));
        // Read from the server itself, so a name that leaked in from the first reply or got lost
        // with it would show. Both lists are sorted because their order may differ.
        QStringList expected = mServer->scriptNames(QStringLiteral("alice"));
        QStringList got = nextWatcher.scriptList;
        expected.sort();
        got.sort();
        QCOMPARE(got, expected);
    }

    void killOfQueuedJobs_data()
    {
        QTest::addColumn<int>("verbosity");
        QTest::newRow("silent") << int(ZJob::SilentKill);
        QTest::newRow("reporting") << int(ZJob::ReportingKill);
    }

    // Kills the second of two queued jobs before the event loop has run, so none of its commands
    // has been sent.
    void killOfQueuedJobs()
    {
        QFETCH(int, verbosity);
        const QUrl base = ZSieveTest::withQuery(url(QStringLiteral("kill-queued")), QStringLiteral("x-case=kill%1").arg(verbosity));
        SieveJob *first = SieveJob::list(base);
        SieveJob *killed = SieveJob::get(base);
        JobWatcher firstWatcher(first);
        JobWatcher killedWatcher(killed);
        // Tells when the job is gone, as its pointer must not be used after that.
        QPointer<SieveJob> guard(killed);
        killed->kill(ZJob::KillVerbosity(verbosity));
        // Checked directly after kill(), so a reporting kill must emit its signals before it
        // returns, and a silent one must not emit any.
        QCOMPARE(killedWatcher.finalCount, verbosity == ZJob::ReportingKill ? 1 : 0);
        QCOMPARE(killedWatcher.resultCount, verbosity == ZJob::ReportingKill ? 1 : 0);
        QVERIFY(!killedWatcher.success);
        if (verbosity == ZJob::ReportingKill) {
            QCOMPARE(killedWatcher.errorString, QStringLiteral("The job was cancelled."));
        }
        // The killed job destroys itself, but only once events are processed.
        QTRY_VERIFY(!guard);
        QVERIFY(firstWatcher.wait());
        QVERIFY(firstWatcher.success);
        // A killed job never ran, and its session is not held up.
        QVERIFY(ZSieveTest::runJob(SieveJob::list(base))->success);
    }

    // A job made with the constructor instead of a factory has no commands and no session. A
    // reporting kill must leave it alone: no signal, no error text and no deletion.
    void jobWithoutCommandsNeverRuns()
    {
        auto *job = new SieveJob(this);
        JobWatcher watcher(job);
        QPointer<SieveJob> guard(job);
        job->kill(ZJob::ReportingKill);
        // Gives a deferred deletion the chance to happen, so that the guard below would notice it.
        QTest::qWait(50);
        QVERIFY(guard);
        QCOMPARE(watcher.resultCount, 0);
        QVERIFY(job->errorString().isEmpty());
        QVERIFY(job->sieveCapabilities().isEmpty());
        QVERIFY(!job->fileExists());
        // Nothing else deletes a job that never ran, apart from the parent at the end of the whole
        // test.
        delete job;
    }

    // Deletes a queued job outright instead of killing it. It must emit nothing, and the next job
    // on the same session must run, which it could not if the queue still held the dead pointer.
    void destroyedJobLeavesTheQueue()
    {
        const QUrl base = ZSieveTest::withQuery(url(QStringLiteral("destroyed")), QStringLiteral("x-case=destroy"));
        SieveJob *gone = SieveJob::get(base);
        JobWatcher goneWatcher(gone);
        delete gone;
        const auto watcher = ZSieveTest::runJob(SieveJob::list(base));
        QVERIFY(watcher->success);
        QCOMPARE(goneWatcher.finalCount, 0);
    }

    // Covers each signal at the end of a job. A job deleted in result must not go on to emit
    // gotList or gotScript, and the failing delete takes the same path with an error.
    void jobDeletedInItsOwnHandler_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<bool>("inResult");
        QTest::newRow("list, in result") << QStringLiteral("list") << true;
        QTest::newRow("list, in gotList") << QStringLiteral("list") << false;
        QTest::newRow("get, in result") << QStringLiteral("get") << true;
        QTest::newRow("get, in gotScript") << QStringLiteral("get") << false;
        QTest::newRow("failing delete, in result") << QStringLiteral("del") << true;
    }

    // The handler destroys the job while that job's own signal is still being delivered, so
    // neither the job nor the session may touch its members after the emit.
    void jobDeletedInItsOwnHandler()
    {
        QFETCH(QString, job);
        QFETCH(bool, inResult);
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("self-deleted"), "keep;\n"));
        // The delete job gets a name that was never stored, so that it fails. The list job ignores
        // the name in its URL.
        const QUrl scriptUrl = url(job == QLatin1String("del") ? QStringLiteral("self-deleted-missing") : QStringLiteral("self-deleted"));
        SieveJob *victim = job == QLatin1String("list") ? SieveJob::list(scriptUrl) : job == QLatin1String("get") ? SieveJob::get(scriptUrl) : SieveJob::del(scriptUrl);
        int reports = 0;
        // The counter lives on the stack, which is fine because runJob() below returns only after
        // the first job is over. A second call would delete the job twice, so the count must end
        // at 1.
        const auto deleteIt = [victim, &reports] {
            ++reports;
            delete victim;
        };
        if (inResult) {
            connect(victim, &SieveJob::result, this, deleteIt);
        } else {
            // Both signals are connected, but a list emits only gotList and a get only gotScript,
            // so the handler runs once.
            connect(victim, &SieveJob::gotList, this, deleteIt);
            connect(victim, &SieveJob::gotScript, this, deleteIt);
        }
        // Queued behind it on the same connection: it runs only if the session is sound.
        const auto next = ZSieveTest::runJob(SieveJob::list(url()));
        QCOMPARE(reports, 1);
        QVERIFY2(next->success, qPrintable(next->errorString));
        QVERIFY(next->scriptList.contains(QStringLiteral("self-deleted")));
    }

    // The proxy sits between client and server and can drop the connection on demand. The job that
    // is running then must fail, and the next one must connect anew by itself.
    void serverClosingDuringAJobFailsItAndTheNextJobReconnects()
    {
        ZSieveTest::CuttingProxy proxy(mServer->port());
        QVERIFY(proxy.start());
        QUrl viaProxy = url(QStringLiteral("cut"));
        // The proxy's port makes this a different URL from alice's usual one, so the jobs get a
        // session that runs through the proxy.
        viaProxy.setPort(proxy.serverPort());
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("cut"), "keep;\n"));
        // Logs in first, so that the cut hits an established session and not the handshake.
        QVERIFY(ZSieveTest::runJob(SieveJob::list(viaProxy))->success);

        QuestionRecorder questions;
        // Armed only now: the next bytes from the client are the first command of the get below.
        proxy.cutOnNextClientData();
        auto watcher = ZSieveTest::runJob(SieveJob::get(viaProxy));
        QVERIFY(watcher->finished);
        QVERIFY(!watcher->success);
        QVERIFY(!watcher->errorString.isEmpty());
        // One cut and a failed job show that the session does not quietly repeat the interrupted
        // command.
        QCOMPARE(proxy.cutCount(), 1);
        // The job told of it; nobody else needs to be.
        QCOMPARE(questions.questions.size(), 0);

        watcher = ZSieveTest::runJob(SieveJob::get(viaProxy));
        QVERIFY2(watcher->success, qPrintable(watcher->errorString));
        // This script was stored by putScript() and never went through an upload, so its bare LF
        // is still there.
        QCOMPARE(watcher->script, QStringLiteral("keep;\n"));
        // The first connection served the listing and the cut get, the second was opened for the
        // last get.
        QCOMPARE(proxy.connectionCount(), 2);
    }

    // Only the value "true" allows a connection without TLS. With "yes" the question still
    // appears, as it does without the item, and choosing to continue ends in the server's refusal
    // of STARTTLS.
    void serverWithoutTls_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("error");
        QTest::newRow("unencrypted allowed") << QStringLiteral("x-allow-unencrypted=true") << 0 << false << true << QString();
        QTest::newRow("cancelled") << QString() << int(ZMessageBox::Cancel) << true << false << QStringLiteral("TLS encryption requested, but not supported by server.");
        QTest::newRow("TLS tried nonetheless") << QStringLiteral("x-allow-unencrypted=yes") << int(ZMessageBox::Continue) << true << false
                                                << QStringLiteral("The server does not seem to support TLS. Disable TLS if you want to connect without encryption.");
    }

    // Two jobs wait on one session while it finds out that the server offers no TLS. The question
    // must come at most once and its outcome must apply to both.
    void serverWithoutTls()
    {
        QFETCH(QString, query);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, success);
        QFETCH(QString, error);
        if (!mPlainServer) {
            DovecotServer::Options options;
            options.tls = false;
            mPlainServer = std::make_unique<DovecotServer>(options);
            QVERIFY2(mPlainServer->start(), qPrintable(mPlainServer->errorString()));
        }
        QuestionRecorder questions;
        // Registered in the first row too, where no such question may appear; the count below
        // checks that.
        questions.answer(ZModalAnswerer::Kind::MessageBox, answer);
        const QUrl target = ZSieveTest::withQuery(mPlainServer->url(QStringLiteral("alice")), query);
        const auto first = new JobWatcher(SieveJob::list(target), this);
        const auto second = new JobWatcher(SieveJob::list(target), this);
        QVERIFY(JobWatcher::waitAll({first, second}));
        QCOMPARE(first->success, success);
        QCOMPARE(second->success, success);
        // The queued job fails with the same reason as the first one.
        QCOMPARE(first->errorString, error);
        QCOMPARE(second->errorString, error);
        // Counts by type, so that other message boxes do not distort the number.
        const int warnings = int(std::count_if(questions.questions.cbegin(), questions.questions.cend(), [](const ZModalAnswerer::Question &q) {
            return q.details.value(QStringLiteral("type")) == QLatin1String("warningContinueCancel");
        }));
        QCOMPARE(warnings, asked ? 1 : 0);
        if (asked) {
            // The count above was 1 if this point is reached with asked set, so the search finds
            // an entry and the iterator can be dereferenced.
            const auto question = std::find_if(questions.questions.cbegin(), questions.questions.cend(), [](const ZModalAnswerer::Question &q) {
                return q.details.value(QStringLiteral("type")) == QLatin1String("warningContinueCancel");
            });
            QCOMPARE(question->title, QStringLiteral("Sieve Server Does Not Advertise TLS"));
            // The key for "do not ask again" contains the host but not the port.
            QCOMPARE(question->details.value(QStringLiteral("dontAskAgainName")).toString(), QStringLiteral("ask_starttls_127.0.0.1"));
            QCOMPARE(question->details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("&Start TLS nonetheless"));
        }
        // Ends the watchers with the row instead of leaving them to their parent, which would keep
        // them until the whole test object goes.
        delete first;
        delete second;
    }
};

// As the class is defined in this .cpp file, its moc output has to be included after it.
ZSIEVE_TEST_MAIN(SieveJobTest)

#include "tst_sievejob.moc"
