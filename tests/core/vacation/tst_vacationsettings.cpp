/*
 * Tests the VacationSettings singleton against a real file on disk: defaults with no file, the
 * list of its items, reading, saving, and the return to defaults when the file is gone. The slots
 * share that one instance and one file, so their order matters: the first needs both to be
 * untouched, and the last needs a file left behind by an earlier one. Slots that change the file
 * by hand call read() before they look at values, to bring the shared instance up to date.
 */
#include "vacationsettings.h"
#include "ztestmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

using namespace ZSieveCore;

namespace
{
// Has to be the path the settings class uses itself; defaultsWithoutFile() checks the two against
// each other.
QString configPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vacationsettingsrc");
}

// Replaces the whole file, so nothing from an earlier slot is left in it. The directory is made
// first because open() does not create it. The file is closed when the function returns, so the
// content is on disk when the caller goes on to read().
void writeConfig(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(configPath()).absolutePath());
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}
}

class VacationSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first, before any file exists and before the instance is made.
    void defaultsWithoutFile()
    {
        QVERIFY(!QFile::exists(configPath()));
        // This call makes the instance. The second check for the file further down shows that
        // neither making it nor asking for values writes one.
        VacationSettings *settings = VacationSettings::self();
        QCOMPARE(settings->allowOutOfOfficeSettings(), true);
        QCOMPARE(settings->allowOutOfOfficeUploadButNoSettings(), false);
        QCOMPARE(settings->outOfOfficeDomain(), QString());
        QCOMPARE(settings->outOfOfficeReactToSpam(), false);
        QCOMPARE(settings->checkOutOfOfficeOnStartup(), true);
        QVERIFY(!QFile::exists(configPath()));
        QCOMPARE(VacationSettings::self(), settings);
        QCOMPARE(settings->configFilePath(), configPath());
    }

    void items()
    {
        // The items are compared by position, so their order is part of what is tested.
        const QList<ZConfigSkeletonItem *> items = VacationSettings::self()->items();
        const QStringList keys = {QStringLiteral("AllowOutOfOfficeSettings"),
                                  QStringLiteral("AllowOutOfOfficeUploadButNoSettings"),
                                  QStringLiteral("OutOfOfficeDomain"),
                                  QStringLiteral("OutOfOfficeReactToSpam"),
                                  QStringLiteral("CheckOutOfOfficeOnStartup")};
        const QStringList labels = {
            QStringLiteral("Allow out-of-office settings to be changeable by the user."),
            QStringLiteral("Allow users to upload out-of-office sieve scripts, but prevent them from changing any settings, such as the domain to react to or "
                           "the spam reaction switch."),
            QStringLiteral("Send out-of-office replies to mails coming from this domain only."),
            QStringLiteral("Allow out-of-office replies to be sent to messages marked as SPAM."),
            QStringLiteral("Check if there is still an active out-of-office reply configured on startup."),
        };
        // Checked before the loop, so that the index stays inside keys and labels.
        QCOMPARE(items.size(), keys.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(items.at(i)->group(), QStringLiteral("OutOfOffice"));
            QCOMPARE(items.at(i)->key(), keys.at(i));
            QCOMPARE(items.at(i)->name(), keys.at(i));
            QCOMPARE(items.at(i)->label(), labels.at(i));
        }
    }

    void readsFile()
    {
        // Every value unlike its default.
        writeConfig(
            "[OutOfOffice]\nAllowOutOfOfficeSettings=false\nAllowOutOfOfficeUploadButNoSettings=true\nOutOfOfficeDomain=example.org\n"
            "OutOfOfficeReactToSpam=true\nCheckOutOfOfficeOnStartup=false\n");
        VacationSettings *settings = VacationSettings::self();
        settings->read();
        QCOMPARE(settings->allowOutOfOfficeSettings(), false);
        QCOMPARE(settings->allowOutOfOfficeUploadButNoSettings(), true);
        QCOMPARE(settings->outOfOfficeDomain(), QStringLiteral("example.org"));
        QCOMPARE(settings->outOfOfficeReactToSpam(), true);
        QCOMPARE(settings->checkOutOfOfficeOnStartup(), false);
    }

    void otherGroupIgnored()
    {
        // One key stands in another group, the other in a group whose name merely begins like the
        // right one. The values loaded by the slot before, true and "example.org", must be gone
        // too, so read() has to reset items the file does not mention.
        writeConfig("[General]\nOutOfOfficeReactToSpam=true\n[OutOfOfficeExtra]\nOutOfOfficeDomain=x\n");
        VacationSettings *settings = VacationSettings::self();
        settings->read();
        QCOMPARE(settings->outOfOfficeReactToSpam(), false);
        QCOMPARE(settings->outOfOfficeDomain(), QString());
    }

    void roundTrip()
    {
        VacationSettings *settings = VacationSettings::self();
        // Makes the result independent of the slots before: the two items not set below must be
        // saved and read back as defaults.
        settings->setDefaults();
        settings->findItem(QStringLiteral("OutOfOfficeReactToSpam"))->setProperty(true);
        // The value holds a comma, which QSettings takes as a list separator in INI files when it
        // is not quoted. It must come back from read() as one string.
        settings->findItem(QStringLiteral("OutOfOfficeDomain"))->setProperty(QStringLiteral("corp.example, other.example"));
        settings->findItem(QStringLiteral("CheckOutOfOfficeOnStartup"))->setProperty(false);
        QVERIFY(settings->save());

        // What another reader of the file sees.
        const QSettings file(configPath(), QSettings::IniFormat);
        // Read as text, because the spelling "true" and "false" is checked and not just a value
        // that converts to a bool.
        QCOMPARE(file.value(QStringLiteral("OutOfOffice/OutOfOfficeReactToSpam")).toString(), QStringLiteral("true"));
        QCOMPARE(file.value(QStringLiteral("OutOfOffice/CheckOutOfOfficeOnStartup")).toString(), QStringLiteral("false"));

        // Clears the values in memory, so what is found after read() can only have come from the
        // file.
        settings->setDefaults();
        QCOMPARE(settings->outOfOfficeReactToSpam(), false);
        settings->read();
        QCOMPARE(settings->allowOutOfOfficeSettings(), true);
        QCOMPARE(settings->allowOutOfOfficeUploadButNoSettings(), false);
        QCOMPARE(settings->outOfOfficeDomain(), QStringLiteral("corp.example, other.example"));
        QCOMPARE(settings->outOfOfficeReactToSpam(), true);
        QCOMPARE(settings->checkOutOfOfficeOnStartup(), false);
    }

    void fileRemovedGivesDefaults()
    {
        // Depends on the file saved by an earlier slot, as QFile::remove() returns false when
        // there is none.
        QVERIFY(QFile::remove(configPath()));
        VacationSettings *settings = VacationSettings::self();
        settings->read();
        QCOMPARE(settings->outOfOfficeReactToSpam(), false);
        QCOMPARE(settings->checkOutOfOfficeOnStartup(), true);
        QCOMPARE(settings->outOfOfficeDomain(), QString());
    }
};

ZSIEVE_TEST_MAIN(VacationSettingsTest)

#include "tst_vacationsettings.moc"
