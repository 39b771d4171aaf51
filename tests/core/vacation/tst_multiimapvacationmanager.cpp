/*
 * Drives the account search and the multi-account out-of-office check against fake IMAP resources
 * and a real server, and compares the signals that come back with fixed strings. initTestCase
 * starts the server, uploads scripts, starts the resources and installs a ListInterface; tests
 * that go through the account list then replace it with setInstances. For a check, connectRecorder
 * copies the manager's signals into a Signals record and waitForAnswers runs the event loop until
 * the expected number has come. Server, resources, password provider and list are shared by the
 * test methods, so password requests are counted from a value taken beforehand.
 */
#include "accountstesthelpers.h"
#include "zskip.h"
#include "fakeimapresource.h"
#include "jobstesthelpers.h"
#include "logcapture.h"
#include "multiimapvacationmanager.h"
#include "searchserverwithvacationsupportjob.h"
#include "sieveimapinstanceinterface.h"
#include "sieveimapinstanceinterfacemanager.h"
#include "sievejob.h"
#include "vacationutils.h"
#include "ztestmain.h"

#include <QFile>

using namespace ZSieveCore;
using ZSieveTest::DovecotServer;
using ZSieveTest::FakeImapResource;
using ZSieveTest::LogCapture;
using ZSieveTest::TestPasswordProvider;

namespace
{
using AccountMap = QMap<QString, Util::AccountInfo>;

// Hands the search whatever list a test last put into instances, so a test picks its accounts by
// assignment, without a new interface object.
class ListInterface : public SieveImapInstanceInterface
{
public:
    QList<SieveImapInstance> sieveImapInstances() override
    {
        return instances;
    }
    QList<SieveImapInstance> instances;
};

// The identifier ties the entry to a fake resource: callers pass resource->identifier(), the same
// key under which startResource stores the passwords. Mime type and capability are the same for
// every entry, so tests differ in name, identifier and status.
SieveImapInstance instance(const QString &name, const QString &identifier, SieveImapInstance::Status status = SieveImapInstance::Status(0))
{
    SieveImapInstance result;
    result.setName(name);
    result.setIdentifier(identifier);
    result.setMimeTypes({QStringLiteral("message/rfc822")});
    result.setCapabilities({QStringLiteral("Resource")});
    result.setStatus(status);
    return result;
}

// Sets no start or end date, so the result does not depend on the day of the run. initTestCase
// uploads this text and checkAllAccounts composes it again to compare, so both calls must give the
// same bytes.
QByteArray activeReply()
{
    VacationUtils::Vacation vacation;
    vacation.messageText = QStringLiteral("Out until Monday.");
    vacation.subject = QStringLiteral("Away");
    vacation.active = true;
    vacation.valid = true;
    return VacationUtils::composeScript(vacation).toUtf8();
}

// The recorder's lambdas hold a reference to one such object. A test clears it between runs by
// assigning Signals() to it, which keeps the connections valid.
struct Signals {
    QStringList active; // "server:true" per scriptActive
    QStringList available; // "server:script:active" per scriptAvailable
    QStringList missing; // "server:script" per scriptMissing
    // Overwritten by scriptAvailable and by scriptMissing alike, so it holds the list of whichever
    // signal came last.
    QStringList capabilities;
    // Filled by scriptAvailable alone; after a run that found no reply it is still empty.
    QString script;
};
}

// The out-of-office search over the host's accounts and the manager that checks them all,
// with the accounts' settings read over D-Bus from fake IMAP resources: one account on a real
// Dovecot server, one whose server hangs up at once (its listing fails), one in KEP:14 mode
// whose "USER" script cannot be read (its check ends in an error).
class MultiImapVacationManagerTest : public QObject
{
    Q_OBJECT

private:
    // Must be running before startResource is called, which takes the user's password from it.
    std::unique_ptr<DovecotServer> mServer;
    ZSieveTest::HangingUpServer mDownServer;
    std::unique_ptr<FakeImapResource> mResourceA;
    std::unique_ptr<FakeImapResource> mResourceB;
    std::unique_ptr<FakeImapResource> mResourceC;
    // The same settings as account A but with sieveSupport off, so the search has to drop it after
    // reading its settings.
    std::unique_ptr<FakeImapResource> mResourceNoSieve;
    // A second resource with account A's settings. It serves once as an entry marked unusable and
    // once as the later of two entries with the same name.
    std::unique_ptr<FakeImapResource> mResourceTwin;
    TestPasswordProvider mProvider;
    // The interface manager is given this object in initTestCase, and the plain pointer is kept
    // here just to swap the list. Do not delete it while the manager may still ask it.
    ListInterface *mInstances = nullptr;

    // Returns null after a warning when the resource does not start; initTestCase tests the
    // pointers together. The port is a parameter of its own, so account B can carry a valid user
    // and password and still point at the server that hangs up.
    std::unique_ptr<FakeImapResource> startResource(const QString &user, quint16 port, const QString &safety, bool sieveSupport = true)
    {
        auto resource = std::make_unique<FakeImapResource>();
        QVariantMap values = FakeImapResource::defaultValues();
        values.insert(QStringLiteral("sieveSupport"), sieveSupport);
        values.insert(QStringLiteral("sieveReuseConfig"), true);
        values.insert(QStringLiteral("imapServer"), QStringLiteral("127.0.0.1:993"));
        values.insert(QStringLiteral("userName"), user);
        values.insert(QStringLiteral("sievePort"), int(port));
        values.insert(QStringLiteral("sieveVacationFilename"), QStringLiteral("vacation.siv"));
        values.insert(QStringLiteral("safety"), safety);
        values.insert(QStringLiteral("authentication"), 1);
        values.insert(QStringLiteral("imapPort"), 993);
        resource->setValues(values);
        if (!resource->start()) {
            qWarning("%s", qPrintable(resource->errorString()));
            return nullptr;
        }
        // Stored per resource identifier, so several resources for the same user each have their
        // own entry.
        mProvider.setPasswords(resource->identifier(), mServer->password(user), QString());
        return resource;
    }

    // The list stays in force for later tests until the next call, so a test that searches sets
    // its own first.
    void setInstances(const QList<SieveImapInstance> &instances)
    {
        mInstances->instances = instances;
    }

    // A run over these three gives two scriptActive signals: true for A, false for C, whose check
    // fails, and none for B, whose listing fails.
    QList<SieveImapInstance> threeAccounts() const
    {
        return {instance(QStringLiteral("Account B"), mResourceB->identifier()), instance(QStringLiteral("Account A"), mResourceA->identifier()),
                instance(QStringLiteral("Account C"), mResourceC->identifier())};
    }

    // The lambdas write through the reference, so record has to live as long as the manager can
    // still send signals.
    void connectRecorder(MultiImapVacationManager &manager, Signals &record)
    {
        // Server "Account A" with an active reply is recorded as "Account A:true". Passing both
        // strings to one arg() call fills the places in one pass, so a "%2" within a server name
        // would stay as it is.
        connect(&manager, &MultiImapVacationManager::scriptActive, this, [&record](bool active, const QString &server) {
            record.active << QStringLiteral("%1:%2").arg(server, active ? QStringLiteral("true") : QStringLiteral("false"));
        });
        connect(&manager,
                &MultiImapVacationManager::scriptAvailable,
                this,
                [&record](const QString &server, const QStringList &capabilities, const QString &scriptName, const QString &script, bool active) {
                    record.available << QStringLiteral("%1:%2:%3").arg(server, scriptName, active ? QStringLiteral("true") : QStringLiteral("false"));
                    record.capabilities = capabilities;
                    record.script = script;
                });
        connect(&manager, &MultiImapVacationManager::scriptMissing, this, [&record](const QString &server, const QStringList &capabilities, const QString &scriptName) {
            record.missing << QStringLiteral("%1:%2").arg(server, scriptName);
            record.capabilities = capabilities;
        });
    }

    // Waits until count answers have come, and a little more to see that no others follow.
    static bool waitForAnswers(const Signals &record, int count)
    {
        // Counts scriptActive alone, as the other signals come in addition to it: account A sends
        // both scriptActive and scriptAvailable.
        const bool arrived = QTest::qWaitFor(
            [&] {
                // With ">=" a surplus answer ends the wait at once instead of running into the 20
                // seconds; the exact comparison below then makes it a failure.
                return record.active.size() >= count;
            },
            20000);
        QTest::qWait(100);
        return arrived && record.active.size() == count;
    }

    // An empty map can mean that nothing was found or that the job never reported. Callers that
    // expect an empty map therefore also ask for reports and check that it is 1.
    AccountMap runSearch(SieveImapPasswordProvider *provider, int *reports = nullptr)
    {
        // Allocated on the heap because the job deletes itself after its run; it must not be
        // touched once runSelfDeletingJob returns.
        auto *job = new SearchServerWithVacationSupportJob(this);
        job->setPasswordProvider(provider);
        const QList<QVariantList> results = ZSieveTest::runSelfDeletingJob(job, &SearchServerWithVacationSupportJob::searchServerWithVacationSupportFinished);
        if (reports) {
            *reports = int(results.size());
        }
        // Each entry of results holds the arguments of one emission, so at(0).at(0) is the account
        // map of the first report.
        return results.isEmpty() ? AccountMap() : results.at(0).at(0).value<AccountMap>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = FakeImapResource::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        // checkAllAccounts searches the log for alicepw and carolpw, so the passwords have to be
        // words that would not turn up there for another reason.
        DovecotServer::Options options;
        options.users = {{QStringLiteral("alice"), QStringLiteral("alicepw")},
                         {QStringLiteral("carol"), QStringLiteral("carolpw")},
                         {QStringLiteral("dave"), QStringLiteral("davepw")}};
        ZSIEVE_START_TRUSTED_SERVER(mServer, options);
        mProvider.setAllSynchronous(true);

        // Uploaded under the name startResource sets as sieveVacationFilename, so the URL built
        // from the settings leads to this script.
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("vacation.siv"), activeReply(), true));
        // carol's active script is a USER that no longer parses (changed behind the server's
        // back): the server counts as KEP:14, its USER cannot be read.
        QVERIFY(mServer->putScript(QStringLiteral("carol"), QStringLiteral("other"), "keep;\n"));
        QVERIFY(mServer->putScript(QStringLiteral("carol"), QStringLiteral("USER"), "require \"include\";\ninclude :personal \"other\";\n", true));
        // The broken text goes straight into the file because the server refuses an upload that
        // does not parse. It differs from the uploaded one by the missing semicolon after the
        // include.
        QFile user(mServer->scriptPath(QStringLiteral("carol"), QStringLiteral("USER")));
        QVERIFY(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(user.write("require \"include\";\ninclude :personal \"other\"\n") > 0);
        // Closing flushes the buffered text to disk; until then the server could read a truncated
        // file.
        user.close();
        // dave works in KEP:14 mode and has no reply yet.
        QVERIFY(mServer->putScript(QStringLiteral("dave"), QStringLiteral("other"), "keep;\n"));
        // The included script holds just "keep", so the whole account is without a reply while its
        // USER script stays readable.
        QVERIFY(mServer->putScript(QStringLiteral("dave"), QStringLiteral("USER"), "require \"include\";\ninclude :personal \"other\";\n", true));

        mResourceA = startResource(QStringLiteral("alice"), mServer->port(), QStringLiteral("STARTTLS"));
        // Port and safety differ from account A: the connection goes to the server that hangs up,
        // without encryption.
        mResourceB = startResource(QStringLiteral("alice"), mDownServer.serverPort(), QStringLiteral("None"));
        mResourceC = startResource(QStringLiteral("carol"), mServer->port(), QStringLiteral("STARTTLS"));
        mResourceNoSieve = startResource(QStringLiteral("alice"), mServer->port(), QStringLiteral("STARTTLS"), false);
        mResourceTwin = startResource(QStringLiteral("alice"), mServer->port(), QStringLiteral("STARTTLS"));
        QVERIFY(mResourceA && mResourceB && mResourceC && mResourceNoSieve && mResourceTwin);

        mInstances = new ListInterface;
        SieveImapInstanceInterfaceManager::self()->setSieveImapInstanceInterface(mInstances);
    }

    // The resources go before the server. reset() on a null pointer does nothing, so this also
    // works when initTestCase stopped early.
    void cleanupTestCase()
    {
        mResourceA.reset();
        mResourceB.reset();
        mResourceC.reset();
        mResourceNoSieve.reset();
        mResourceTwin.reset();
        mServer.reset();
    }

    // Of four entries two may come back: one is marked unusable, another has Sieve support
    // switched off in its settings.
    void searchFindsEveryUsableAccount()
    {
        setInstances({instance(QStringLiteral("Account B"), mResourceB->identifier()), instance(QStringLiteral("Account A"), mResourceA->identifier()),
                      instance(QStringLiteral("Unusable"), mResourceTwin->identifier(), SieveImapInstance::Unusable),
                      instance(QStringLiteral("No Sieve"), mResourceNoSieve->identifier())});
        const int requestsBefore = int(mProvider.requests().size());
        int reports = 0;
        const AccountMap found = runSearch(&mProvider, &reports);
        QCOMPARE(reports, 1);
        // QMap returns its keys sorted, so this holds although B is listed before A.
        QCOMPARE(found.keys(), QStringList({QStringLiteral("Account A"), QStringLiteral("Account B")}));
        const QUrl urlA = found.value(QStringLiteral("Account A")).url;
        QCOMPARE(urlA.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(urlA.port(), int(mServer->port()));
        QCOMPARE(urlA.userName(), QStringLiteral("alice"));
        QCOMPARE(urlA.path(), QStringLiteral("/vacation.siv"));
        QCOMPARE(found.value(QStringLiteral("Account B")).url.port(), int(mDownServer.serverPort()));
        QCOMPARE(found.value(QStringLiteral("Account A")).sieveImapAccountSettings.userName(), QStringLiteral("alice"));
        // One account after the other, in name order; the unusable one is not asked at all.
        const QList<TestPasswordProvider::Request> requests = mProvider.requests().mid(requestsBefore);
        // Two requests for four entries: the account without Sieve support costs no password
        // request either.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).identifier, mResourceA->identifier());
        QCOMPARE(requests.at(1).identifier, mResourceB->identifier());
        QCOMPARE(mProvider.maximumPending(), 1);
        // An absolute count, so this test must stay ahead of searchTakesTheLaterOfTwoNames, which
        // does ask this resource. Qt Test runs the slots in the order of their declaration.
        QCOMPARE(mResourceTwin->totalCallCount(), 0);
    }

    void searchTakesTheLaterOfTwoNames()
    {
        setInstances({instance(QStringLiteral("Twin"), mResourceA->identifier()), instance(QStringLiteral("Twin"), mResourceTwin->identifier())});
        const int callsA = mResourceA->totalCallCount();
        const AccountMap found = runSearch(&mProvider);
        QCOMPARE(found.keys(), QStringList{QStringLiteral("Twin")});
        // The unchanged count shows that the earlier entry was dropped before its settings were
        // read, not merely overwritten in the result.
        QCOMPARE(mResourceA->totalCallCount(), callsA);
        QVERIFY(mResourceTwin->totalCallCount() > 0);
    }

    void searchWithNothingToFind_data()
    {
        QTest::addColumn<bool>("withProvider");
        QTest::addColumn<bool>("withAccounts");
        QTest::newRow("no provider") << false << true;
        QTest::newRow("no usable account") << true << false;
    }

    // Either lack alone must end the search with one empty report and no password request: a null
    // provider with three good accounts, or a good provider with just an unusable account.
    void searchWithNothingToFind()
    {
        QFETCH(bool, withProvider);
        QFETCH(bool, withAccounts);
        auto *probe = new SearchServerWithVacationSupportJob(this);
        QCOMPARE(probe->canStart(), false);
        probe->setPasswordProvider(&mProvider);
        QCOMPARE(probe->passwordProvider(), &mProvider);
        QCOMPARE(probe->canStart(), true);
        // This job was never started, so it has not deleted itself and is deleted by hand.
        delete probe;
        setInstances(withAccounts ? threeAccounts() : QList<SieveImapInstance>{instance(QStringLiteral("Unusable"), mResourceA->identifier(), SieveImapInstance::Unusable)});
        const int requestsBefore = int(mProvider.requests().size());
        int reports = 0;
        const AccountMap found = runSearch(withProvider ? &mProvider : nullptr, &reports);
        QCOMPARE(reports, 1);
        QVERIFY(found.isEmpty());
        QCOMPARE(mProvider.requests().size(), requestsBefore);
    }

    void checkAllAccounts()
    {
        setInstances(threeAccounts());
        MultiImapVacationManager manager(&mProvider);
        QCOMPARE(manager.passwordProvider(), &mProvider);
        Signals record;
        connectRecorder(manager, record);
        const int requestsBefore = int(mProvider.requests().size());
        // Has to exist before the run starts, as the checks for passwords and for the error text
        // read what it gathered.
        const LogCapture runLog;

        manager.checkVacation();
        // Ignored: the first run is still going.
        manager.checkVacation();
        QVERIFY(waitForAnswers(record, 2));
        // Three accounts, one request each. Had the second call started a run of its own, there
        // would be six.
        QCOMPARE(mProvider.requests().size(), requestsBefore + 3);
        // Account A has an active reply; C's check failed, and it says so; B's listing failed: no word.
        QStringList active = record.active;
        // The order in which the servers answer is not fixed, so the answers are sorted before the
        // comparison.
        active.sort();
        QCOMPARE(active, QStringList({QStringLiteral("Account A:true"), QStringLiteral("Account C:false")}));
        QCOMPARE(record.available, QStringList{QStringLiteral("Account A:vacation.siv:true")});
        QVERIFY(record.missing.isEmpty());
        QCOMPARE(record.script.toUtf8(), activeReply());
        QVERIFY(record.capabilities.contains(QStringLiteral("vacation")));
        const QString secretLine = runLog.lineWithAnyOf({QStringLiteral("alicepw"), QStringLiteral("carolpw")});
        QVERIFY2(secretLine.isEmpty(), qPrintable(secretLine));
        // The failed check says why.
        QVERIFY(runLog.contains(QStringLiteral("ParseUserScriptJob failed: Script parsing error.")));

        QCOMPARE(manager.kep14Support(QStringLiteral("Account A")), false);
        QCOMPARE(manager.kep14Support(QStringLiteral("Account C")), true);
        {
            // A capture of its own in this block, so the count of 1 covers the single kep14Support
            // call for B, whose mode was never learned.
            const LogCapture log;
            QCOMPARE(manager.kep14Support(QStringLiteral("Account B")), false);
            QCOMPARE(log.count(QtWarningMsg, QStringLiteral("We don't know the KEP:14 support for this server.")), 1);
        }

        // Every server answered or failed, so the next run starts.
        record = Signals();
        manager.checkVacation();
        QVERIFY(waitForAnswers(record, 2));
        // Two full runs of three requests: the passwords are asked for again on each run.
        QCOMPARE(mProvider.requests().size(), requestsBefore + 6);
        QCOMPARE(record.available, QStringList{QStringLiteral("Account A:vacation.siv:true")});
    }

    void knownModeIsNotTestedAgain()
    {
        MultiImapVacationManager manager(&mProvider);
        Signals record;
        connectRecorder(manager, record);
        const QUrl url = mServer->url(QStringLiteral("alice"), QStringLiteral("vacation.siv"));
        // The same manager is used for both passes. The first learns the server's mode and needs
        // two listings; the second knows it and needs one.
        for (const int listings : {2, 1}) {
            const LogCapture log;
            manager.checkVacation(QStringLiteral("Server"), url);
            QVERIFY(waitForAnswers(record, 1));
            QCOMPARE(record.available, QStringList{QStringLiteral("Server:vacation.siv:true")});
            // The KEP:14 test lists the scripts once, the check once more.
            QCOMPARE(log.count(QtDebugMsg, QStringLiteral("C: LISTSCRIPTS")), listings);
            // Without this the next pass would start with one answer recorded, and waitForAnswers
            // would take that for the new one.
            record = Signals();
        }
    }

    // An account without a reply yet is told apart from one whose check failed: only the
    // first learns where its first reply goes.
    void accountWithoutReply_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("plain, no such script") << QStringLiteral("alice") << true << QStringList{QStringLiteral("Server:none.siv")};
        QTest::newRow("KEP:14, no reply among the scripts") << QStringLiteral("dave") << true << QStringList{QStringLiteral("Server:none.siv")};
        QTest::newRow("KEP:14, USER unreadable") << QStringLiteral("carol") << true << QStringList{};
        QTest::newRow("server hangs up") << QStringLiteral("alice") << false << QStringList{};
    }

    void accountWithoutReply()
    {
        QFETCH(QString, user);
        QFETCH(bool, reachable);
        QFETCH(QStringList, missing);
        MultiImapVacationManager manager(&mProvider);
        Signals record;
        connectRecorder(manager, record);
        // No account has a script of this name. The rows that expect scriptMissing expect this
        // name back, so the first reply goes where the URL points.
        const QString name = QStringLiteral("none.siv");
        manager.checkVacation(QStringLiteral("Server"), reachable ? mServer->url(user, name) : mDownServer.url(name));
        if (reachable) {
            QVERIFY(waitForAnswers(record, 1));
            QCOMPARE(record.active, QStringList{QStringLiteral("Server:false")});
        } else {
            // The listing of the KEP:14 test fails: no word at all.
            QTest::qWait(500);
            // Silence has no signal to wait for, so the test gives the failure half a second and
            // then looks.
            QVERIFY(record.active.isEmpty());
        }
        QVERIFY(record.available.isEmpty());
        QCOMPARE(record.missing, missing);
        if (!missing.isEmpty()) {
            // In these rows scriptMissing alone can have filled the list, so a first reply can be
            // written without asking the server again.
            QVERIFY(record.capabilities.contains(QStringLiteral("vacation")));
        }
    }

    void runWithoutAccountsEndsAtOnce()
    {
        setInstances({});
        MultiImapVacationManager manager(&mProvider);
        Signals record;
        connectRecorder(manager, record);
        manager.checkVacation();
        // An empty account list yields no signal, so a fixed wait stands in for waitForAnswers.
        QTest::qWait(100);
        QVERIFY(record.active.isEmpty());
        QVERIFY(record.available.isEmpty());
        // Nothing is left running, so a later call searches again and finds the account now there.
        setInstances({instance(QStringLiteral("Account A"), mResourceA->identifier())});
        manager.checkVacation();
        // If the empty run still counted as going on, the second checkVacation would be ignored
        // and this would time out.
        QVERIFY(waitForAnswers(record, 1));
        QCOMPARE(record.active, QStringList{QStringLiteral("Account A:true")});
    }
};

ZSIEVE_TEST_MAIN(MultiImapVacationManagerTest)

#include "tst_multiimapvacationmanager.moc"
