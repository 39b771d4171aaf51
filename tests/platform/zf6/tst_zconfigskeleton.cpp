/*
 * Runs ZConfigSkeleton against real files below the user's configuration directory.
 * ExampleSettings ties three members to items with defaults; read() fills the members, save()
 * writes them, and the tests compare members or raw file content. Values are laid in three levels:
 * the built-in default, a system file, then the user's file. Each test uses a file name of its
 * own, so none sees what another wrote.
 */
#include "zconfigskeleton.h"
#include "ztestmain.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{
// A skeleton with one item of each kind, as the libraries' settings classes build theirs.
class ExampleSettings : public ZConfigSkeleton
{
public:
    // Items are bound to the members themselves, so reading or setting an item changes the member
    // at once. The group has to be set before the items are added, because each takes the group
    // current at that time.
    explicit ExampleSettings(const QString &name)
        : ZConfigSkeleton(name)
    {
        setCurrentGroup(QStringLiteral("Example"));
        addItemBool(QStringLiteral("Enabled"), enabled, true)->setLabel(QStringLiteral("Enabled label"));
        addItemBool(QStringLiteral("Strict"), strict, false);
        addItemString(QStringLiteral("Domain"), domain, QStringLiteral("example.org"));
    }

    // The two flags start as the opposite of their item defaults (true and false), so a read that
    // did nothing would show.
    bool enabled = false;
    bool strict = true;
    QString domain;
};

QString userConfigPath(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + name;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // The directory may not exist yet on a first run, and QFile does not create it. A failure here
    // surfaces as a failed open() below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as failure too. Truncating matters because data rows reuse one file,
    // and a longer earlier content would otherwise leave its tail.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
}

class ZConfigSkeletonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileGivesDefaults()
    {
        ExampleSettings settings(QStringLiteral("missingrc"));
        // Every member is moved off its default first, so the values below can only come from
        // read().
        settings.enabled = false;
        settings.strict = true;
        settings.domain = QStringLiteral("changed");
        settings.read();
        QCOMPARE(settings.enabled, true);
        QCOMPARE(settings.strict, false);
        QCOMPARE(settings.domain, QStringLiteral("example.org"));
        // Reading leaves no file behind.
        QVERIFY(!QFile::exists(userConfigPath(QStringLiteral("missingrc"))));
    }

    void itemsInOrder()
    {
        ExampleSettings settings(QStringLiteral("itemsrc"));
        const QList<ZConfigSkeletonItem *> items = settings.items();
        // Items keep the order in which the constructor added them.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0)->key(), QStringLiteral("Enabled"));
        QCOMPARE(items.at(1)->key(), QStringLiteral("Strict"));
        QCOMPARE(items.at(2)->key(), QStringLiteral("Domain"));
        QCOMPARE(items.at(0)->group(), QStringLiteral("Example"));
        QCOMPARE(items.at(0)->label(), QStringLiteral("Enabled label"));
        QCOMPARE(settings.findItem(QStringLiteral("Domain")), items.at(2));
        // An unknown key gives a null pointer, so callers have to check the result.
        QCOMPARE(settings.findItem(QStringLiteral("Nothing")), nullptr);
        QCOMPARE(settings.configFilePath(), userConfigPath(QStringLiteral("itemsrc")));
    }

    void readsValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QString>("domain");
        QTest::newRow("all set") << QByteArray("[Example]\nEnabled=false\nStrict=true\nDomain=corp.example\n") << false << true << QStringLiteral("corp.example");
        // The same keys in another group must not leak in: Enabled stays true and Domain keeps its
        // default.
        QTest::newRow("other group ignored") << QByteArray("[Other]\nEnabled=false\nDomain=x\n") << true << false << QStringLiteral("example.org");
        QTest::newRow("capitals") << QByteArray("[Example]\nEnabled=False\nStrict=TRUE\n") << false << true << QStringLiteral("example.org");
        QTest::newRow("on and off") << QByteArray("[Example]\nEnabled=off\nStrict=on\n") << false << true << QStringLiteral("example.org");
        QTest::newRow("yes and no") << QByteArray("[Example]\nEnabled=no\nStrict=yes\n") << false << true << QStringLiteral("example.org");
        QTest::newRow("digits") << QByteArray("[Example]\nEnabled=0\nStrict=1\n") << false << true << QStringLiteral("example.org");
        // An unknown word keeps the default instead of reading as true.
        QTest::newRow("not a yes/no word") << QByteArray("[Example]\nEnabled=maybe\nStrict=sometimes\n") << true << false << QStringLiteral("example.org");
        // A key that is present but empty overrides the default. The null QString expected here
        // compares equal to an empty one.
        QTest::newRow("empty string value") << QByteArray("[Example]\nDomain=\n") << true << false << QString();
        // QSettings splits a value at unquoted commas into a list, so the single string has to be
        // put together again, blank included.
        QTest::newRow("unquoted commas") << QByteArray("[Example]\nDomain=example.org, example.net\n") << true << false << QStringLiteral("example.org, example.net");
        // Unquoted, the semicolon would start a comment and cut the value short.
        QTest::newRow("quoted") << QByteArray("[Example]\nDomain=\"a=b; c\"\n") << true << false << QStringLiteral("a=b; c");
        // Content that cannot be parsed counts like a missing file, and all three defaults stand.
        QTest::newRow("not an ini file") << QByteArray("\x01\x02 binary \xff garbage\n") << true << false << QStringLiteral("example.org");
    }

    void readsValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, enabled);
        QFETCH(bool, strict);
        QFETCH(QString, domain);
        const QString name = QStringLiteral("readrc");
        QVERIFY(writeFile(userConfigPath(name), content));
        ExampleSettings settings(name);
        settings.read();
        QCOMPARE(settings.enabled, enabled);
        QCOMPARE(settings.strict, strict);
        QCOMPARE(settings.domain, domain);
    }

    void saveRoundTrip_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::newRow("plain") << QStringLiteral("corp.example");
        QTest::newRow("commas") << QStringLiteral("a, b,c");
        // Line breaks, brackets, quotes and the final backslash all mean something in an ini file
        // and must be escaped on writing.
        QTest::newRow("ini syntax") << QStringLiteral("[Group]\nKey=value; #comment \"quoted\" \\");
        QTest::newRow("spaces kept") << QStringLiteral("  padded  ");
        QTest::newRow("non-latin") << QStringLiteral("пример.испытание ü 例");
        // QSettings uses a leading @ to mark encoded values, so plain text that looks like one
        // must not be decoded on reading.
        QTest::newRow("variant look-alike") << QStringLiteral("@Variant(\\0\\0)");
        // Empty differs from the default "example.org", so it has to be written out; left out, it
        // would come back as the default.
        QTest::newRow("empty") << QString();
    }

    void saveRoundTrip()
    {
        QFETCH(QString, domain);
        const QString name = QStringLiteral("roundtriprc");
        // Removes what the previous row saved, so this row starts from defaults.
        QFile::remove(userConfigPath(name));
        {
            ExampleSettings settings(name);
            settings.read();
            // Both flags are set against their defaults, so the second object can only get them
            // from the file.
            settings.enabled = false;
            settings.strict = true;
            settings.domain = domain;
            QVERIFY(settings.save());
        }
        QVERIFY(QFile::exists(userConfigPath(name)));
        // A fresh object, made after the first is gone, has nothing but the file to go by.
        ExampleSettings again(name);
        again.read();
        QCOMPARE(again.enabled, false);
        QCOMPARE(again.strict, true);
        QCOMPARE(again.domain, domain);
    }

    void setPropertyAndDefaults()
    {
        ExampleSettings settings(QStringLiteral("propertyrc"));
        settings.read();
        ZConfigSkeletonItem *item = settings.findItem(QStringLiteral("Strict"));
        QVERIFY(item->isDefault());
        // Setting the item writes through to the bound member, and isDefault() compares the
        // present value with the default: true against false.
        item->setProperty(true);
        QCOMPARE(settings.strict, true);
        QCOMPARE(item->property(), QVariant(true));
        QVERIFY(!item->isDefault());
        settings.setDefaults();
        QCOMPARE(settings.strict, false);
        QCOMPARE(settings.domain, QStringLiteral("example.org"));
    }

    // An administrator's file in the system directories sets what the user's file leaves open.
    void systemFileUnderUserFile()
    {
        QTemporaryDir system;
        QVERIFY(system.isValid());
        const QString name = QStringLiteral("layeredrc");
        QVERIFY(writeFile(system.path() + QLatin1Char('/') + name, "[Example]\nEnabled=false\nDomain=admin.example\n"));
        QVERIFY(writeFile(userConfigPath(name), "[Example]\nDomain=user.example\n"));
        // QStandardPaths looks up the system configuration directories in this variable, so it has
        // to be set before the settings are read.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));
        ExampleSettings settings(name);
        settings.read();
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the variable set for later tests.
        qunsetenv("XDG_CONFIG_DIRS");
        // Enabled comes from the system file alone, Domain is in both and the user's wins, and
        // Strict is in neither and falls to its default.
        QCOMPARE(settings.enabled, false);
        QCOMPARE(settings.domain, QStringLiteral("user.example"));
        QCOMPARE(settings.strict, false);
    }

    // Other programs write this group as [General]; QSettings files it at the top level.
    void generalGroup()
    {
        const QString name = QStringLiteral("generalrc");
        QVERIFY(writeFile(userConfigPath(name), "[General]\nFlag=true\n"));
        // Declared outside the block because the skeleton's item refers to it for as long as the
        // skeleton lives.
        bool flag = false;
        {
            ZConfigSkeleton skeleton(name);
            skeleton.setCurrentGroup(QStringLiteral("General"));
            skeleton.addItemBool(QStringLiteral("Flag"), flag, false);
            skeleton.read();
            QCOMPARE(flag, true);
            // False is also the default, yet it has to reach the file, which still says true.
            flag = false;
            QVERIFY(skeleton.save());
        }
        QFile file(userConfigPath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // The raw bytes are checked, since reading back through QSettings would not show under
        // which section name the key was written.
        QVERIFY2(content.contains("[General]\nFlag=false"), content.constData());
    }

    void saveFailureIsReported()
    {
        // A regular file where the directory should be.
        const QString blocker = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/blocker");
        QVERIFY(writeFile(blocker, "x"));
        // The name is an absolute path that runs through a regular file, so its directory cannot
        // be created. Reading still has to get by without the file; only save() reports the
        // failure.
        ExampleSettings settings(blocker + QStringLiteral("/sub/blockedrc"));
        settings.read();
        QVERIFY(!settings.save());
    }
};

ZSIEVE_TEST_MAIN(ZConfigSkeletonTest)

#include "tst_zconfigskeleton.moc"
