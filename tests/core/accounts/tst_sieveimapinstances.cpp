/*
 * Checks which instances survive the selection on their way from a registered interface, through
 * the one manager, to the Util functions. The manager is shared by the whole run, so whatever one
 * test registers is still there for the next, and the test for the unregistered state has to come
 * first. Interfaces are swapped through a helper that also frees the one before. The last test
 * stands apart: it writes a settings file and reads two switches back.
 */
#include "accountstesthelpers.h"
#include "sieveimapinstance.h"
#include "sieveimapinstanceinterface.h"
#include "sieveimapinstanceinterfacemanager.h"
#include "util.h"
#include "ztestmain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace ZSieveCore;

namespace
{
// A selected instance needs both of these, spelled exactly like this; the table drops them or
// changes their case to show it.
const QString mail = QStringLiteral("message/rfc822");
const QString resource = QStringLiteral("Resource");

SieveImapInstance makeInstance(const QString &identifier, const QStringList &mimeTypes, const QStringList &capabilities, int status = 0)
{
    SieveImapInstance instance;
    instance.setIdentifier(identifier);
    // The name is the identifier in capitals, so the two never match for the lower-case
    // identifiers used here. A function that returned STORRA_IMAP_RESOURCE_0 in place of
    // storra_imap_resource_0 would fail the comparison.
    instance.setName(identifier.toUpper());
    instance.setMimeTypes(mimeTypes);
    instance.setCapabilities(capabilities);
    instance.setStatus(SieveImapInstance::Status(status));
    return instance;
}

// The manager leaves a replaced interface to its owner, so the test deletes it.
void registerInterface(SieveImapInstanceInterface *interface)
{
    // The old pointer is fetched first and deleted last, so the manager never points at a freed
    // object. On the first call it is null, and deleting null does nothing. The argument must not
    // be the interface already registered, as that would be deleted while still in use.
    SieveImapInstanceInterface *previous = SieveImapInstanceInterfaceManager::self()->sieveImapInstanceInterface();
    SieveImapInstanceInterfaceManager::self()->setSieveImapInstanceInterface(interface);
    delete previous;
}

// Hands out a list chosen by the test and, if asked, reports its own destruction through a flag.
class ListInterface : public SieveImapInstanceInterface
{
public:
    explicit ListInterface(bool *deleted = nullptr)
        : mDeleted(deleted)
    {
    }
    ~ListInterface() override
    {
        if (mDeleted) {
            *mDeleted = true;
        }
    }
    QList<SieveImapInstance> sieveImapInstances() override
    {
        return instances;
    }
    QList<SieveImapInstance> instances;

private:
    // Not owned, may be null, and must outlive this object because the destructor writes to it.
    bool *mDeleted;
};
}

// Which of the host's instances can carry a Sieve server, and how the host registers them.
class SieveImapInstancesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing is registered yet.
    void noInterfaceRegistered()
    {
        // Capturing starts before the calls. Three requests for a list follow and three warnings
        // are expected, so merely reading the null interface must not add a fourth.
        const ZSieveTest::LogCapture log;
        QCOMPARE(SieveImapInstanceInterfaceManager::self()->sieveImapInstanceInterface(), nullptr);
        QVERIFY(SieveImapInstanceInterfaceManager::self()->sieveImapInstanceList().isEmpty());
        QVERIFY(Util::sieveImapInstances().isEmpty());
        QVERIFY(Util::sieveImapResourceNames().isEmpty());
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral(" mInterface not defined")), 3);
    }

    void selfIsOneManager()
    {
        QCOMPARE(SieveImapInstanceInterfaceManager::self(), SieveImapInstanceInterfaceManager::self());
        // Without a parent, no other QObject deletes the manager along with its children.
        QCOMPARE(SieveImapInstanceInterfaceManager::self()->parent(), nullptr);
    }

    void baseInterfaceListsNothing()
    {
        const ZSieveTest::LogCapture log;
        // The base class can be created as it is. It answers with an empty list and a warning, so
        // a host that forgets to override the method is told so.
        registerInterface(new SieveImapInstanceInterface);
        QVERIFY(Util::sieveImapInstances().isEmpty());
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("Need to reimplement in subclass")), 1);
    }

    void selection_data()
    {
        QTest::addColumn<QList<SieveImapInstance>>("instances");
        QTest::addColumn<QStringList>("expected");
        const QString imap0 = QStringLiteral("storra_imap_resource_0");
        const QString imap1 = QStringLiteral("storra_imap_resource_1");
        // This is the accepted case, with an extra MIME type that does no harm. The rejected rows
        // below each depart from it in what decides the outcome.
        QTest::newRow("usable") << QList{makeInstance(imap0, {QStringLiteral("inode/directory"), mail}, {resource})} << QStringList{imap0};
        QTest::newRow("no mail") << QList{makeInstance(imap0, {QStringLiteral("inode/directory")}, {resource})} << QStringList{};
        QTest::newRow("not a resource") << QList{makeInstance(imap0, {mail}, {QStringLiteral("Autostart")})} << QStringList{};
        QTest::newRow("resource in lower case") << QList{makeInstance(imap0, {mail}, {QStringLiteral("resource")})} << QStringList{};
        // Having the Resource capability is not enough here: Virtual rules the instance out.
        QTest::newRow("virtual") << QList{makeInstance(imap0, {mail}, {resource, QStringLiteral("Virtual")})} << QStringList{};
        QTest::newRow("mail type in capitals") << QList{makeInstance(imap0, {QStringLiteral("Message/RFC822")}, {resource})} << QStringList{};
        // MIME type and capability both fit, so only the identifier can be the cause of the
        // rejection.
        QTest::newRow("not imap") << QList{makeInstance(QStringLiteral("storra_maildir_resource_0"), {mail}, {resource})} << QStringList{};
        // The status is the callers' business, so an unusable instance stays in the list.
        QTest::newRow("unusable stays") << QList{makeInstance(imap0, {mail}, {resource}, SieveImapInstance::Unusable)} << QStringList{imap0};
        // The second instance is dropped and the others keep their places, giving 1 before 0.
        // Sorted output would put 0 first and fail.
        QTest::newRow("host's order") << QList{makeInstance(imap1, {mail}, {resource}),
                                               makeInstance(QStringLiteral("storra_pop3_resource_0"), {mail}, {resource}),
                                               makeInstance(imap0, {mail}, {resource})}
                                      << QStringList{imap1, imap0};
        QTest::newRow("none") << QList<SieveImapInstance>{} << QStringList{};
    }

    void selection()
    {
        QFETCH(QList<SieveImapInstance>, instances);
        QFETCH(QStringList, expected);
        // Not deleted here: the next registration frees it, and until then the manager keeps using
        // it.
        auto interface = new ListInterface;
        interface->instances = instances;
        registerInterface(interface);
        // The manager passes the host's list on unfiltered; the selection happens in Util.
        QCOMPARE(SieveImapInstanceInterfaceManager::self()->sieveImapInstanceList(), instances);
        QCOMPARE(Util::sieveImapResourceNames(), expected);
        const QList<SieveImapInstance> selected = Util::sieveImapInstances();
        // The size is compared first, since the loop below would also pass for an empty or
        // shortened selection.
        QCOMPARE(selected.size(), expected.size());
        for (const SieveImapInstance &instance : selected) {
            // Copied whole, not only the identifier.
            QVERIFY(instances.contains(instance));
        }
    }

    void replacingKeepsEarlierInterface()
    {
        bool firstDeleted = false;
        auto first = new ListInterface(&firstDeleted);
        registerInterface(first);
        auto second = new ListInterface;
        // Calls the manager directly, because registerInterface() would delete the first interface
        // and hide what is being tested.
        SieveImapInstanceInterfaceManager::self()->setSieveImapInstanceInterface(second);
        QCOMPARE(SieveImapInstanceInterfaceManager::self()->sieveImapInstanceInterface(), second);
        QVERIFY(!firstDeleted);
        // Freed only after the flag was checked and the second interface took over, so the manager
        // holds no dangling pointer.
        delete first;
    }

    void outOfOfficeSettings()
    {
        // Both differ from their defaults, so the answers show the file was read.
        const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vacationsettingsrc");
        // QFile::open() does not create missing directories, so the path must exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[OutOfOffice]\nCheckOutOfOfficeOnStartup=false\nAllowOutOfOfficeSettings=false\n");
        // Closing flushes the buffered text, so the settings are on disk before Util reads them.
        file.close();
        QCOMPARE(Util::checkOutOfOfficeOnStartup(), false);
        QCOMPARE(Util::allowOutOfOfficeSettings(), false);
    }
};

ZSIEVE_TEST_MAIN(SieveImapInstancesTest)

#include "tst_sieveimapinstances.moc"
