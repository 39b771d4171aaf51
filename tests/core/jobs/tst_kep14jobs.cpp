#include "checkkolabkep14supportjob.h"
#include "dovecotserver.h"
#include "generateglobalscriptjob.h"
#include "jobstesthelpers.h"
#include "logcapture.h"
#include "parseuserscriptjob.h"
#include "scripturl_p.h"
#include "util.h"
#include "ztestmain.h"

#include <QPointer>
#include <QSignalSpy>

using namespace ZSieveCore;
using ZSieveTest::DovecotServer;
using ZSieveTest::LogCapture;

namespace
{
const QString kep = QStringLiteral("kep"); // active USER including a and b
const QString plain = QStringLiteral("plain"); // USER present, but another script active
const QString writer = QStringLiteral("writer"); // the USER script gets written here
const QString empty = QStringLiteral("empty"); // no scripts at all
const QString lower = QStringLiteral("lower"); // "user" active beside an inactive USER

const QByteArray userHeader =
    "# USER Management Script\n"
    "#\n"
    "# This script includes the various active sieve scripts\n"
    "# it is AUTOMATICALLY GENERATED. DO NOT EDIT MANUALLY!\n"
    "# \n"
    "# For more information, see https://wiki.kolab.org/KEP:14#USER\n"
    "#\n"
    "\n"
    "require [\"include\"];\n";

QByteArray userScript(const QList<QByteArray> &names)
{
    QByteArray text = userHeader;
    for (const QByteArray &name : names) {
        text += "\ninclude :personal \"" + name + "\";";
    }
    return text;
}
}

// The KEP:14 predicates, the support check, and reading and writing "USER", against a real
// Dovecot server whose accounts are laid out per case.
class Kep14JobsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DovecotServer> mServer;
    ZSieveTest::HangingUpServer mDownServer;

    QUrl url(const QString &user, const QString &script = {}) const
    {
        return mServer->url(user, script);
    }

    bool put(const QString &user, const QString &script, const QByteArray &text, bool activate = false)
    {
        return mServer->putScript(user, script, text, activate);
    }

private Q_SLOTS:
    void initTestCase()
    {
        DovecotServer::Options options;
        options.users.clear();
        for (const QString &user : {kep, plain, writer, empty, lower}) {
            options.users.append({user, user + QStringLiteral("pw")});
        }
        ZSIEVE_START_TRUSTED_SERVER(mServer, options);

        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("MASTER"), QStringLiteral("Management.siv")}) {
            QVERIFY(put(kep, name, "keep;\n"));
        }
        QVERIFY(put(kep, QStringLiteral("USER"), userScript({"a", "b", "a"}) + "\nif true { include :personal \"c\"; }\ninclude :personal \"MASTER\";\ninclude :personal \"Management.siv\";\n", true));

        QVERIFY(put(plain, QStringLiteral("USER"), userScript({})));
        QVERIFY(put(plain, QStringLiteral("vacation"), "keep;\n", true));

        // A user script of the convention's kind, but named in lower case, beside another USER.
        QVERIFY(put(lower, QStringLiteral("USER"), userScript({})));
        QVERIFY(put(lower, QStringLiteral("user"), userScript({}), true));

        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("other"), QStringLiteral("say \"hi\"")}) {
            QVERIFY(put(writer, name, "keep;\n"));
        }
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    void capabilitySupport_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("expected");
        QTest::newRow("include") << QStringList{QStringLiteral("fileinto"), QStringLiteral("include")} << true;
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("other case") << QStringList{QStringLiteral("Include")} << false;
    }

    void capabilitySupport()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, expected);
        QCOMPARE(Util::hasKep14CapabilitySupport(capabilities), expected);
    }

    void kep14Decision_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("expected");
        const QStringList include{QStringLiteral("include")};
        QTest::newRow("no include") << QStringList{QStringLiteral("fileinto")} << QStringList{QStringLiteral("USER")} << QStringLiteral("USER") << false;
        QTest::newRow("MASTER active") << include << QStringList{QStringLiteral("USER"), QStringLiteral("vacation")} << QStringLiteral("MASTER") << true;
        QTest::newRow("vacation active") << include << QStringList{QStringLiteral("USER"), QStringLiteral("vacation")} << QStringLiteral("vacation") << false;
        QTest::newRow("nothing active") << include << QStringList{QStringLiteral("USER")} << QString() << false;
        QTest::newRow("empty name skipped") << include << QStringList{QString(), QStringLiteral("USER")} << QStringLiteral("USER") << true;
        // The jobs read and write "USER": no other spelling of the name is the USER script.
        QTest::newRow("other spellings of USER") << include << QStringList{QString(), QStringLiteral("USER.sieve")} << QStringLiteral("user.siv") << false;
        QTest::newRow("lower-case user active") << include << QStringList{QStringLiteral("user"), QStringLiteral("USER")} << QStringLiteral("user") << false;
        QTest::newRow("only a lower-case user listed") << include << QStringList{QStringLiteral("user")} << QStringLiteral("MASTER") << false;
        QTest::newRow("a site-wide master.siv") << include << QStringList{QStringLiteral("USER")} << QStringLiteral("master.siv") << true;
        QTest::newRow("USER not listed") << include << QStringList{QStringLiteral("users"), QStringLiteral("my.user")} << QStringLiteral("USER") << false;
        QTest::newRow("management is not user") << include << QStringList{QStringLiteral("management")} << QStringLiteral("master") << false;
    }

    void kep14Decision()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QStringList, available);
        QFETCH(QString, active);
        QFETCH(bool, expected);
        QCOMPARE(Util::hasKep14Support(capabilities, available, active), expected);
    }

    void protectedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        for (const char *name : {"Management", "MASTER.siv", "user", "USER", "User.sieve", "master", "MANAGEMENT.x.y"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        }
        for (const char *name : {"users", "", "my.user", "vacation", ".user", "usermaster"}) {
            QTest::newRow(*name ? name : "empty") << QString::fromLatin1(name) << false;
        }
    }

    void protectedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        QCOMPARE(Util::isKep14ProtectedName(name), expected);
    }

    void scriptUrls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedPath");
        const QUrl account(QStringLiteral("sieve://ann:p%40ss@mail.example:4190/vacation.siv?x-mech=PLAIN&x-allow-unencrypted=true"));
        QTest::newRow("next to the script") << account << QStringLiteral("USER") << QStringLiteral("/USER");
        QTest::newRow("no path") << QUrl(QStringLiteral("sieve://ann@mail.example")) << QStringLiteral("USER") << QStringLiteral("/USER");
        QTest::newRow("in a folder") << QUrl(QStringLiteral("sieve://ann@mail.example/folder/old")) << QStringLiteral("new") << QStringLiteral("/folder/new");
        QTest::newRow("characters of URLs") << account << QStringLiteral("50% off? #1") << QStringLiteral("/50% off? #1");
        QTest::newRow("escapes in the folder") << QUrl(QStringLiteral("sieve://ann@mail.example/a%2Fb/old")) << QStringLiteral("x") << QStringLiteral("/a/b/x");
        QTest::newRow("slash") << account << QStringLiteral("../USER") << QString();
        QTest::newRow("empty") << account << QString() << QString();
        QTest::newRow("line feed") << account << QStringLiteral("a\nb") << QString();
    }

    // The core reads a URL's script name as the client's jobs do.
    void scriptNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("sieve://ann@mail.example/vacation") << QStringLiteral("vacation");
        QTest::newRow("in a folder") << QStringLiteral("sieve://ann@mail.example/folder/old") << QStringLiteral("old");
        QTest::newRow("encoded characters") << QStringLiteral("sieve://ann@mail.example/50%25%20off%3F%20%231") << QStringLiteral("50% off? #1");
        QTest::newRow("encoded slash") << QStringLiteral("sieve://ann@mail.example/a%2Fb") << QStringLiteral("a/b");
        QTest::newRow("encoded slash in a folder") << QStringLiteral("sieve://ann@mail.example/f%2Fg/a%2F..%2Fb") << QStringLiteral("a/../b");
        QTest::newRow("UTF-8") << QStringLiteral("sieve://ann@mail.example/%C3%A9t%C3%A9") << QStringLiteral("\u00e9t\u00e9");
        QTest::newRow("no path") << QStringLiteral("sieve://ann@mail.example") << QString();
        QTest::newRow("folder only") << QStringLiteral("sieve://ann@mail.example/folder/") << QString();
    }

    void scriptNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        const QUrl parsed(url, QUrl::StrictMode);
        QVERIFY(parsed.isValid());
        QCOMPARE(ScriptUrl::name(parsed), name);
        // A name holding "/" is never usable, so no job addresses the script after the slash.
        QCOMPARE(ScriptUrl::isUsableName(ScriptUrl::name(parsed)), !name.isEmpty() && !name.contains(QLatin1Char('/')));
    }

    void scriptUrls()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, name);
        QFETCH(QString, expectedPath);
        const QUrl result = ScriptUrl::forScript(url, name);
        if (expectedPath.isEmpty()) {
            QVERIFY(result.isEmpty());
            QVERIFY(!ScriptUrl::isUsableName(name));
            return;
        }
        QVERIFY(result.isValid());
        QCOMPARE(ScriptUrl::name(result), name);
        QCOMPARE(result.path(QUrl::FullyDecoded), expectedPath);
        // Everything but the script name stays: the server, the login and the query.
        QCOMPARE(result.adjusted(QUrl::RemovePath), url.adjusted(QUrl::RemovePath));
        QCOMPARE(result.password(), url.password());
        if (name == QLatin1String("USER")) {
            QCOMPARE(ScriptUrl::userScript(url), result);
        }
    }

    void supportCheck_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QStringList>("scripts");
        QTest::newRow("USER active") << kep << true << QStringList{QStringLiteral("MASTER"), QStringLiteral("Management.siv"), QStringLiteral("USER"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("another script active") << plain << false << QStringList{QStringLiteral("USER"), QStringLiteral("vacation")};
        QTest::newRow("no scripts") << empty << false << QStringList{};
        QTest::newRow("a lower-case user active") << lower << false << QStringList{QStringLiteral("USER"), QStringLiteral("user")};
    }

    void supportCheck()
    {
        QFETCH(QString, user);
        QFETCH(bool, expected);
        QFETCH(QStringList, scripts);
        auto *job = new CheckKolabKep14SupportJob(this);
        job->setServerUrl(url(user, QStringLiteral("vacation.siv")));
        job->setServerName(QStringLiteral("server of ") + user);
        QCOMPARE(job->serverName(), QStringLiteral("server of ") + user);
        QSignalSpy spy(job, &CheckKolabKep14SupportJob::result);
        QPointer<CheckKolabKep14SupportJob> guard(job);
        job->start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
        QCOMPARE(spy.at(0).at(0).value<CheckKolabKep14SupportJob *>(), job);
        QCOMPARE(spy.at(0).at(1).toBool(), true);
        QCOMPARE(job->hasKep14Support(), expected);
        QStringList listed = job->availableScripts();
        listed.sort();
        QCOMPARE(listed, scripts);
        // The receiver deletes the job.
        QTest::qWait(20);
        QVERIFY(guard);
        QCOMPARE(spy.count(), 1);
        delete job;
    }

    void supportCheckFailures_data()
    {
        QTest::addColumn<bool>("withUrl");
        QTest::addColumn<bool>("deletesItself");
        QTest::newRow("no URL") << false << true;
        QTest::newRow("listing fails") << true << false;
    }

    void supportCheckFailures()
    {
        QFETCH(bool, withUrl);
        QFETCH(bool, deletesItself);
        const LogCapture log;
        auto *job = new CheckKolabKep14SupportJob(this);
        if (withUrl) {
            job->setServerUrl(mDownServer.url(QStringLiteral("vacation.siv")));
        }
        QSignalSpy spy(job, &CheckKolabKep14SupportJob::result);
        QPointer<CheckKolabKep14SupportJob> guard(job);
        job->start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(guard.isNull(), deletesItself);
        if (guard) {
            QCOMPARE(job->hasKep14Support(), false);
            QVERIFY(job->availableScripts().isEmpty());
            delete job;
        } else {
            QCOMPARE(log.count(QtWarningMsg, QStringLiteral(" server url is empty")), 1);
        }
    }

    void includedNames_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("order, no duplicates") << QStringLiteral("require \"include\";\ninclude :personal \"a\";\ninclude :personal \"b\";\ninclude :personal \"a\";\n") << true
                                              << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("empty name") << QStringLiteral("include :personal \"\";\ninclude \"x\";") << true << QStringList{QStringLiteral("x")};
        QTest::newRow("inside if") << QStringLiteral("if true { include :personal \"a\"; }") << true << QStringList{};
        QTest::newRow("tags") << QStringLiteral("include :global :optional :once \"g\";\ninclude :once :personal \"p\";") << true << QStringList{QStringLiteral("g"), QStringLiteral("p")};
        QTest::newRow("identifier in capitals") << QStringLiteral("INCLUDE :personal \"a\";") << true << QStringList{QStringLiteral("a")};
        QTest::newRow("protected names") << QStringLiteral("include \"USER\";\ninclude \"master.siv\";\ninclude \"MANAGEMENT\";\ninclude \"users\";") << true
                                         << QStringList{QStringLiteral("users")};
        QTest::newRow("names that address other scripts") << QStringLiteral("include \"../b\";\ninclude \"a/USER\";\ninclude \"c\";") << true << QStringList{QStringLiteral("c")};
        QTest::newRow("comments and other commands") << QStringLiteral("# include \"x\";\nkeep;\n/* include \"y\"; */ include \"z\";") << true << QStringList{QStringLiteral("z")};
        QTest::newRow("syntax error") << QStringLiteral("include :personal \"a\";\nif true {") << false << QStringList{};
    }

    void includedNames()
    {
        QFETCH(QString, script);
        QFETCH(bool, parses);
        QFETCH(QStringList, names);
        bool ok = !parses;
        QCOMPARE(ParseUserScriptJob::parsescript(script, ok), names);
        QCOMPARE(ok, parses);
    }

    void parseUserScript_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("error");
        QTest::newRow("included scripts") << url(kep, QStringLiteral("USER")) << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QString();
        QTest::newRow("no includes") << url(plain, QStringLiteral("USER")) << QStringList{} << QString();
        QTest::newRow("missing USER") << url(empty, QStringLiteral("USER")) << QStringList{} << QStringLiteral("Script is empty. (USER)");
        QTest::newRow("no path") << QUrl() << QStringList{} << QStringLiteral("Path is not specified.");
        QTest::newRow("server down") << mDownServer.url(QStringLiteral("USER")) << QStringList{}
                                     << QStringLiteral("Retrieving the script failed.\nThe server responded:\n");
    }

    void parseUserScript()
    {
        QFETCH(QUrl, url);
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        for (const bool autoDelete : {false, true}) {
            auto *job = new ParseUserScriptJob(url, this);
            QCOMPARE(job->scriptUrl(), url);
            job->setAutoDelete(autoDelete);
            // What the job holds is read while it reports: with auto delete it goes afterwards.
            QList<QPair<QStringList, QString>> reports;
            connect(job, &ParseUserScriptJob::finished, this, [&reports, job](ParseUserScriptJob *sender) {
                QCOMPARE(sender, job);
                reports.append({sender->activeScriptList(), sender->error()});
            });
            QPointer<ParseUserScriptJob> guard(job);
            job->start();
            QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 20000);
            QCOMPARE(reports.at(0).first, names);
            const QString reported = reports.at(0).second;
            // The server's own words follow the prefix.
            QVERIFY2(reported.startsWith(error) && reported.isEmpty() == error.isEmpty(), qPrintable(reported));
            if (error.endsWith(QLatin1Char('\n'))) {
                QVERIFY(reported.size() > error.size());
            }
            QTRY_COMPARE(guard.isNull(), autoDelete);
            QTest::qWait(20);
            QCOMPARE(guard.isNull(), autoDelete);
            QCOMPARE(reports.size(), 1);
            delete guard.data();
        }
    }

    void parseUserScriptStartedAgain()
    {
        auto job = std::make_unique<ParseUserScriptJob>(url(kep, QStringLiteral("USER")));
        QSignalSpy spy(job.get(), &ParseUserScriptJob::finished);
        job->start();
        job->start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(job->activeScriptList(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        job->kill();
    }

    void parseUserScriptKilled()
    {
        auto job = std::make_unique<ParseUserScriptJob>(url(kep, QStringLiteral("USER")));
        QSignalSpy spy(job.get(), &ParseUserScriptJob::finished);
        job->start();
        job->kill();
        QTest::qWait(300);
        QCOMPARE(spy.count(), 0);
    }

    void generateUserScript_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("forceActivate");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("two scripts, activated") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << true << userScript({"a", "b"}) << QStringLiteral("USER");
        QTest::newRow("two scripts, active one kept") << QStringList{QStringLiteral("b"), QStringLiteral("a")} << false << userScript({"b", "a"}) << QStringLiteral("other");
        QTest::newRow("none") << QStringList{} << true << userHeader << QStringLiteral("USER");
        QTest::newRow("quote in a name") << QStringList{QStringLiteral("say \"hi\"")} << true << userScript({"say \\\"hi\\\""}) << QStringLiteral("USER");
        QTest::newRow("protected names left out") << QStringList{QStringLiteral("USER"), QStringLiteral("a"), QStringLiteral("master.siv"), QStringLiteral("Management")} << true
                                                  << userScript({"a"}) << QStringLiteral("USER");
    }

    void generateUserScript()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, forceActivate);
        QFETCH(QByteArray, expected);
        QFETCH(QString, activeAfter);
        QVERIFY(put(writer, QStringLiteral("other"), "keep;\n", true));

        auto job = std::make_unique<GenerateGlobalScriptJob>(url(writer, QStringLiteral("vacation.siv")));
        job->addUserActiveScripts({QStringLiteral("replaced")});
        job->addUserActiveScripts(names);
        job->setForceActivateUserScript(forceActivate);
        QSignalSpy success(job.get(), &GenerateGlobalScriptJob::success);
        QSignalSpy error(job.get(), &GenerateGlobalScriptJob::error);
        job->start();
        QTRY_COMPARE_WITH_TIMEOUT(success.count() + error.count(), 1, 20000);
        QVERIFY2(error.isEmpty(), error.isEmpty() ? "" : qPrintable(error.at(0).at(0).toString()));

        bool exists = false;
        const QByteArray stored = mServer->scriptContent(writer, QStringLiteral("USER"), &exists);
        QVERIFY(exists);
        // The client sends every line with CRLF.
        QCOMPARE(stored, QByteArray(expected).replace("\n", "\r\n"));
        QCOMPARE(mServer->activeScript(writer), activeAfter);
        QVERIFY(!mServer->scriptNames(writer).contains(QStringLiteral("vacation.siv")));

        // The generated text stands on its own: Pigeonhole compiles it with the included scripts.
        QMap<QString, QByteArray> personal;
        for (const QString &name : mServer->scriptNames(writer)) {
            personal.insert(name, mServer->scriptContent(writer, name));
        }
        const QString complaint = ZSieveTest::sievecErrors(stored, personal);
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
        // And the reader finds what the writer wrote.
        const auto reader = std::make_unique<ParseUserScriptJob>(url(writer, QStringLiteral("USER")));
        QSignalSpy read(reader.get(), &ParseUserScriptJob::finished);
        reader->start();
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, 20000);
        QStringList userScripts;
        std::copy_if(names.cbegin(), names.cend(), std::back_inserter(userScripts), [](const QString &name) {
            return !Util::isKep14ProtectedName(name);
        });
        QCOMPARE(reader->activeScriptList(), userScripts);
    }

    void generateUserScriptFailures_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("error");
        QTest::newRow("no URL") << QUrl() << QStringLiteral("Path is not specified.");
        QTest::newRow("server down") << mDownServer.url(QStringLiteral("vacation.siv"))
                                     << QStringLiteral("Error writing \"User\" script on server.\nThe server responded:\n");
    }

    void generateUserScriptFailures()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, error);
        GenerateGlobalScriptJob job(url);
        job.addUserActiveScripts({QStringLiteral("a")});
        QSignalSpy success(&job, &GenerateGlobalScriptJob::success);
        QSignalSpy errors(&job, &GenerateGlobalScriptJob::error);
        job.start();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);
        QVERIFY2(errors.at(0).at(0).toString().startsWith(error), qPrintable(errors.at(0).at(0).toString()));
        QTest::qWait(20);
        QCOMPARE(success.count(), 0);
        QCOMPARE(errors.count(), 1);
    }

    // A USER the server refuses is never stored: the old one stays, active, as it was.
    void generateUserScriptRefused_data()
    {
        QTest::addColumn<bool>("userActive");
        QTest::newRow("USER active") << true;
        // Storing it would succeed here, and only its activation would fail.
        QTest::newRow("another script active") << false;
    }

    void generateUserScriptRefused()
    {
        QFETCH(bool, userActive);
        const QByteArray before = userScript({"a"});
        QVERIFY(put(writer, QStringLiteral("other"), "keep;\n", true));
        QVERIFY(put(writer, QStringLiteral("USER"), before, userActive));
        const QString activeBefore = mServer->activeScript(writer);
        GenerateGlobalScriptJob job(url(writer, QStringLiteral("vacation.siv")));
        job.addUserActiveScripts({QStringLiteral("a"), QStringLiteral("no such script")});
        job.setForceActivateUserScript(true);
        QSignalSpy success(&job, &GenerateGlobalScriptJob::success);
        QSignalSpy errors(&job, &GenerateGlobalScriptJob::error);
        job.start();
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);
        const QString error = errors.at(0).at(0).toString();
        QVERIFY2(error.startsWith(QStringLiteral("Error writing \"User\" script on server.\nThe server responded:\n")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("no such script")), qPrintable(error));
        QCOMPARE(success.count(), 0);
        QCOMPARE(mServer->scriptContent(writer, QStringLiteral("USER")), before);
        QCOMPARE(mServer->activeScript(writer), activeBefore);
    }

    void generateUserScriptKilled()
    {
        const QByteArray before = userScript({"a"});
        QVERIFY(put(writer, QStringLiteral("USER"), before));
        for (const bool byDestruction : {false, true}) {
            auto job = std::make_unique<GenerateGlobalScriptJob>(url(writer, QStringLiteral("vacation.siv")));
            job->addUserActiveScripts({QStringLiteral("b")});
            QSignalSpy success(job.get(), &GenerateGlobalScriptJob::success);
            QSignalSpy error(job.get(), &GenerateGlobalScriptJob::error);
            job->start();
            if (byDestruction) {
                job.reset();
            } else {
                job->kill();
            }
            QTest::qWait(300);
            QCOMPARE(success.count(), 0);
            QCOMPARE(error.count(), 0);
            // Killed before the session reached it: nothing was sent.
            QCOMPARE(mServer->scriptContent(writer, QStringLiteral("USER")), before);
        }
    }
};

ZSIEVE_TEST_MAIN(Kep14JobsTest)

#include "tst_kep14jobs.moc"
