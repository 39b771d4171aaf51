// From an IMAP resource's settings to a working connection: the URL the look-up builds is the
// one the ManageSieve client needs to list the account's scripts on a real server.

#include "accountstesthelpers.h"
#include "zskip.h"
#include "dovecotserver.h"
#include "fakeimapresource.h"
#include "findaccountinfojob.h"
#include "jobwatcher.h"
#include "ztestmain.h"

#include <QSignalSpy>

using namespace ZSieveCore;
using ZSieveTest::DovecotServer;
using ZSieveTest::FakeImapResource;
using ZSieveTest::TestPasswordProvider;

// One server serves both rows, while each row brings up its own fake resource and password
// provider, so no settings carry over from one row to the next.
class LookupAndListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // An empty reason means the helper can run. Both are checked before the server is created,
        // so mServer stays null when either is missing.
        for (const QString &reason : {DovecotServer::unavailableReason(), FakeImapResource::unavailableReason()}) {
            if (!reason.isEmpty()) {
                ZSIEVE_SKIP(reason);
            }
        }
        mServer = std::make_unique<DovecotServer>();
        QVERIFY2(mServer->start(), qPrintable(mServer->errorString()));
        // The certificate has to be trusted before a row connects, because the list job negotiates
        // TLS with this server.
        ZSieveTest::trustCertificates(mServer->certificatePath());
        // The last argument makes the script active. Bob's script is stored without it, which is
        // why the second row expects an empty active name.
        QVERIFY(mServer->putScript(QStringLiteral("alice"), QStringLiteral("vacation"), "keep;\n", true));
        QVERIFY(mServer->putScript(QStringLiteral("bob"), QStringLiteral("rules"), "keep;\n"));
    }

    void cleanupTestCase()
    {
        mServer.reset();
    }

    void lookedUpUrlListsTheScripts_data()
    {
        QTest::addColumn<QVariantMap>("resource");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("scripts");
        QTest::addColumn<QString>("active");

        // The table can be built without a server; port 0 then takes the place of a null
        // dereference.
        const quint16 port = mServer ? mServer->port() : 0;
        // The IMAP address carries its own port, 993, while the Sieve server listens on the port
        // given by sievePort. A look-up that took the port from imapServer would not reach the
        // test server.
        const QVariantMap imapAccount = {
            {QStringLiteral("sieveSupport"), true},
            {QStringLiteral("sieveReuseConfig"), true},
            {QStringLiteral("imapServer"), QStringLiteral("127.0.0.1:993")},
            {QStringLiteral("userName"), QStringLiteral("alice")},
            {QStringLiteral("sievePort"), port},
            {QStringLiteral("sieveVacationFilename"), QStringLiteral("vacation")},
            {QStringLiteral("safety"), QStringLiteral("STARTTLS")},
            {QStringLiteral("authentication"), 1},
            {QStringLiteral("imapPort"), 993},
        };
        QTest::newRow("IMAP credentials over STARTTLS") << imapAccount << QStringLiteral("alice") << QStringList{QStringLiteral("vacation")}
                                                        << QStringLiteral("vacation");

        // Inserting under an existing key replaces its value, so sieveReuseConfig flips to false
        // here. userName is still alice, so seeing bob in the URL shows that the custom name was
        // used.
        QVariantMap separate = imapAccount;
        separate.insert(QStringLiteral("sieveReuseConfig"), false);
        separate.insert(QStringLiteral("sieveAlternateUrl"), QStringLiteral("127.0.0.1"));
        separate.insert(QStringLiteral("sieveCustomAuthentification"), QStringLiteral("CustomUserPassword"));
        separate.insert(QStringLiteral("sieveCustomUsername"), QStringLiteral("bob"));
        separate.insert(QStringLiteral("alternateAuthentication"), 2);
        QTest::newRow("own Sieve credentials with CRAM-MD5") << separate << QStringLiteral("bob") << QStringList{QStringLiteral("rules")} << QString();
    }

    void lookedUpUrlListsTheScripts()
    {
        QFETCH(QVariantMap, resource);
        QFETCH(QString, user);
        QFETCH(QStringList, scripts);
        QFETCH(QString, active);

        FakeImapResource fake;
        // The values are in place before start(), so the resource never answers with an incomplete
        // set.
        fake.setValues(resource);
        QVERIFY2(fake.start(), qPrintable(fake.errorString()));
        TestPasswordProvider provider;
        provider.setAllSynchronous(true);
        // The IMAP password and the account's own Sieve password.
        provider.setPasswords(fake.identifier(), mServer->password(QStringLiteral("alice")), mServer->password(QStringLiteral("bob")));

        auto lookup = new FindAccountInfoJob;
        lookup->setIdentifier(fake.identifier());
        lookup->setProvider(&provider);
        // The spy is attached before start(), since a signal sent from inside it would otherwise
        // be missed and the wait would run its full ten seconds.
        QSignalSpy found(lookup, &FindAccountInfoJob::findAccountInfoFinished);
        lookup->start();
        // A provider that answers at once may finish the look-up inside start().
        QVERIFY(!found.isEmpty() || found.wait(10000));
        const Util::AccountInfo info = found.at(0).at(0).value<Util::AccountInfo>();
        // The failure message leaves out the password, so it does not end up in the test log.
        QVERIFY2(info.url.isValid(), qPrintable(info.url.toDisplayString(QUrl::RemovePassword)));
        QCOMPARE(info.url.userName(), user);

        // Listing needs only the server part; the path names the out-of-office script.
        QCOMPARE(info.url.fileName(), QStringLiteral("vacation"));
        // The job is handed nothing but the URL, so a wrong host, port, login or password from the
        // look-up shows up here as a failed job.
        const auto list = ZSieveTest::runJob(ZManageSieve::SieveJob::list(info.url));
        QVERIFY(list->finished);
        QVERIFY2(list->success, qPrintable(list->errorString));
        QCOMPARE(list->scriptList, scripts);
        QCOMPARE(list->activeScript, active);
    }

private:
    // Null until initTestCase() has passed its skip checks, and again after cleanupTestCase().
    std::unique_ptr<DovecotServer> mServer;
};

ZSIEVE_TEST_MAIN(LookupAndListTest)

#include "tst_lookupandlist.moc"
