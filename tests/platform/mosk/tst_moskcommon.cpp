/*
 * Checks which identifiers count as IMAP resources, and the D-Bus settings interface that
 * MoskCommon::Util creates for one. The first two tests use no fake resource; the others ask for
 * the session bus first and are skipped without it. Two of them start a FakeImapResource under a
 * fresh identifier, call it through the interface and compare answers and call counts. The last
 * one starts no service and expects an error.
 */
#include "fakeimapresource.h"
#include "zskip.h"
#include "imapresourcesettings.h"
#include "moskcommonutil.h"
#include "ztestmain.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QElapsedTimer>

#include <memory>

using ZSieveTest::FakeImapResource;

class MoskCommonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isImapResource_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("expected");
        QTest::newRow("first instance") << QStringLiteral("storra_imap_resource_0") << true;
        QTest::newRow("later instance") << QStringLiteral("storra_imap_resource_12") << true;
        // The bare prefix must be refused, though it begins like a valid identifier.
        QTest::newRow("no instance part") << QStringLiteral("storra_imap_resource_") << false;
        QTest::newRow("other resource") << QStringLiteral("storra_maildir_resource_0") << false;
        QTest::newRow("case differs") << QStringLiteral("Storra_imap_resource_0") << false;
        // Finding the prefix somewhere in the text is not enough; it has to stand at the start.
        QTest::newRow("prefix inside") << QStringLiteral("x_storra_imap_resource_0") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void isImapResource()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, expected);
        QCOMPARE(MoskCommon::Util::isImapResource(identifier), expected);
    }

    void names()
    {
        // The interface comes without a parent, as checked below, so nothing but this unique_ptr
        // deletes it.
        const std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> interface(MoskCommon::Util::createImapSettingsInterface(QStringLiteral("storra_imap_resource_3")));
        QCOMPARE(interface->service(), QStringLiteral("org.zorvelmosk.Storra.Resource.storra_imap_resource_3"));
        QCOMPARE(interface->path(), QStringLiteral("/Settings"));
        QCOMPARE(interface->interface(), QStringLiteral("org.zorvelmosk.Storra.Imap.Settings"));
        // Comparing the connection names shows that the interface uses the shared session bus
        // connection and not one of its own.
        QCOMPARE(interface->connection().name(), QDBusConnection::sessionBus().name());
        QCOMPARE(interface->parent(), nullptr);
    }

    void creationCallsNothing()
    {
        const QString reason = FakeImapResource::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        FakeImapResource resource;
        // The service has to run before the interface is created, or a call made during creation
        // would reach nobody and go uncounted.
        QVERIFY2(resource.start(), qPrintable(resource.errorString()));
        const std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> interface(MoskCommon::Util::createImapSettingsInterface(resource.identifier()));
        // A call made in the constructor would have been answered, and counted, before it returned.
        QCOMPARE(resource.totalCallCount(), 0);
        // One deliberate call shows that the counter does move, which gives the 0 above its
        // meaning.
        QDBusPendingReply<bool> reply = interface->sieveSupport();
        // The call is asynchronous; waiting for the reply makes sure that the service has handled
        // it before the counts are read.
        reply.waitForFinished();
        QVERIFY(!reply.isError());
        QCOMPARE(resource.totalCallCount(), 1);
        QCOMPARE(resource.callCount(QStringLiteral("sieveSupport")), 1);
    }

    void gettersAnswerFromTheResource()
    {
        const QString reason = FakeImapResource::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        FakeImapResource resource;
        // Every value differs from the defaults, so each getter shows it asked its own method.
        resource.setValues({
            {QStringLiteral("sieveSupport"), true},
            {QStringLiteral("sieveReuseConfig"), false},
            {QStringLiteral("imapServer"), QStringLiteral("imap.example.org:993")},
            {QStringLiteral("userName"), QStringLiteral("ann")},
            {QStringLiteral("sievePort"), 2000},
            {QStringLiteral("sieveCustomUsername"), QStringLiteral("sieve-ann")},
            {QStringLiteral("sieveCustomAuthentification"), QStringLiteral("CustomUserPassword")},
            {QStringLiteral("sieveVacationFilename"), QStringLiteral("away.siv")},
            {QStringLiteral("safety"), QStringLiteral("SSL")},
            {QStringLiteral("alternateAuthentication"), 3},
            {QStringLiteral("authentication"), 2},
            {QStringLiteral("sieveAlternateUrl"), QStringLiteral("sieve.example.org")},
            {QStringLiteral("imapPort"), 143},
        });
        QVERIFY2(resource.start(), qPrintable(resource.errorString()));
        const std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> interface(MoskCommon::Util::createImapSettingsInterface(resource.identifier()));
        // value() blocks until the reply is there, so each of these lines is a full round trip to
        // the service.
        QCOMPARE(interface->sieveSupport().value(), true);
        QCOMPARE(interface->sieveReuseConfig().value(), false);
        QCOMPARE(interface->imapServer().value(), QStringLiteral("imap.example.org:993"));
        QCOMPARE(interface->userName().value(), QStringLiteral("ann"));
        QCOMPARE(interface->sievePort().value(), 2000);
        QCOMPARE(interface->sieveCustomUsername().value(), QStringLiteral("sieve-ann"));
        QCOMPARE(interface->sieveCustomAuthentification().value(), QStringLiteral("CustomUserPassword"));
        QCOMPARE(interface->sieveVacationFilename().value(), QStringLiteral("away.siv"));
        QCOMPARE(interface->safety().value(), QStringLiteral("SSL"));
        QCOMPARE(interface->alternateAuthentication().value(), 3);
        QCOMPARE(interface->authentication().value(), 2);
        QCOMPARE(interface->sieveAlternateUrl().value(), QStringLiteral("sieve.example.org"));
        QCOMPARE(interface->imapPort().value(), 143);
        // Goes through the service's own list of getters, so a getter that is not asked above
        // shows up with a count of 0, and one that is asked twice with 2.
        for (const QString &getter : FakeImapResource::getterNames()) {
            QCOMPARE(resource.callCount(getter), 1);
        }
    }

    void absentResourceFailsAtOnce()
    {
        const QString reason = FakeImapResource::unavailableReason();
        if (!reason.isEmpty()) {
            ZSIEVE_SKIP(reason);
        }
        // The identifier is fresh and no service is started under it, so its bus name has no
        // owner.
        const std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> interface(
            MoskCommon::Util::createImapSettingsInterface(FakeImapResource::uniqueIdentifier()));
        // Started before the call, so that the time covers both sending and waiting. The limit of
        // 5 seconds lies well below the 25 seconds that D-Bus waits for a reply by default.
        QElapsedTimer timer;
        timer.start();
        QDBusPendingReply<QString> reply = interface->imapServer();
        reply.waitForFinished();
        QVERIFY(reply.isError());
        // ServiceUnknown tells a name without an owner from a service that was reached but failed
        // or stayed silent.
        QCOMPARE(reply.error().type(), QDBusError::ServiceUnknown);
        // The bus answers for a missing name; no time-out is waited for.
        QVERIFY(timer.elapsed() < 5000);
    }
};

ZSIEVE_TEST_MAIN(MoskCommonTest)

#include "tst_moskcommon.moc"
