/*
 * Takes the one shared IdentityManager from empty to two identities and back to empty, comparing
 * what it returns with what was set. The steps build on each other, as they all work on the same
 * object.
 */
#include "ztestmain.h"

#include <identitymanager.h>

using ZIdentityManagementCore::Identity;
using ZIdentityManagementCore::IdentityManager;

class IdentityManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheIdentitiesInOrder()
    {
        IdentityManager *manager = IdentityManager::self();
        QCOMPARE(IdentityManager::self(), manager);
        QVERIFY(manager->identities().isEmpty());

        Identity work(QStringLiteral("me@work.example"), {QStringLiteral("me@old.example"), QStringLiteral("boss@work.example")});
        // Only an alias is set here, so primaryEmailAddress() must stay empty below and not fall
        // back to the alias.
        Identity home;
        home.setEmailAliases({QStringLiteral("me@home.example")});
        manager->setIdentities({work, home});
        QCOMPARE(manager->identities(), (QList<Identity>{work, home}));
        QCOMPARE(manager->identities().at(0).primaryEmailAddress(), QStringLiteral("me@work.example"));
        QCOMPARE(manager->identities().at(0).emailAliases(), (QStringList{QStringLiteral("me@old.example"), QStringLiteral("boss@work.example")}));
        QCOMPARE(manager->identities().at(1).primaryEmailAddress(), QString());

        // An empty list must replace the two entries, not be ignored.
        manager->setIdentities({});
        QVERIFY(manager->identities().isEmpty());
    }
};

ZSIEVE_TEST_MAIN(IdentityManagerTest)

#include "tst_identitymanager.moc"
