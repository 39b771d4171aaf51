#include "ztestmain.h"

#include <identitymanager.h>

using namespace Qt::Literals::StringLiterals;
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

        Identity work(u"me@work.example"_s, {u"me@old.example"_s, u"boss@work.example"_s});
        Identity home;
        home.setEmailAliases({u"me@home.example"_s});
        manager->setIdentities({work, home});
        QCOMPARE(manager->identities(), (QList<Identity>{work, home}));
        QCOMPARE(manager->identities().at(0).primaryEmailAddress(), u"me@work.example"_s);
        QCOMPARE(manager->identities().at(0).emailAliases(), (QStringList{u"me@old.example"_s, u"boss@work.example"_s}));
        QCOMPARE(manager->identities().at(1).primaryEmailAddress(), QString());

        manager->setIdentities({});
        QVERIFY(manager->identities().isEmpty());
    }
};

ZSIEVE_TEST_MAIN(IdentityManagerTest)

#include "tst_identitymanager.moc"
