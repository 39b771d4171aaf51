/*
 * Runs MoskCommon::Util::saveTextAs() with its dialogs answered by the test. An Answers object
 * installs itself as the modal answerer, records the questions and replies to a file dialog with
 * the path the test has set. The tests then compare the return value, the files on disk and the
 * recorded questions. After each test cleanup() puts the refusing answerer back, because the
 * installed one refers to a local object of the test.
 */
#include "savetextas.h"
#include "unprivilegedfileaccess.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{
struct Answers {
    // Left unset, this is an invalid QVariant, which the file dialog takes as cancelled.
    QVariant path;
    QList<ZModalAnswerer::Question> asked;

    void install()
    {
        // Captures this, so the object must stay alive and in place until another answerer is
        // installed.
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            if (question.kind == ZModalAnswerer::Kind::FileDialog) {
                return path;
            }
            return QVariant(1);
        });
    }
};

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    // The marker keeps a file that cannot be opened from passing for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
}

// Saving a text to a file chosen in the file dialog, answered through the seam, against real
// files in a temporary folder.
class SaveTextAsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void writesTheChosenFile_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("replaces a file") << true;
    }

    void writesTheChosenFile()
    {
        QFETCH(bool, existing);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("rules.siv"));
        if (existing) {
            // The old text has 41 bytes and the new one 30, so a save that did not shorten the
            // file would leave 11 old bytes at its end.
            QVERIFY(writeFile(target, "old text that is longer than the new one\n"));
        }
        Answers answers;
        answers.path = target;
        answers.install();
        // "ü" and "ß" take two bytes each in UTF-8, so these 28 characters become 30 bytes.
        const QString text = QStringLiteral("require \"fileinto\";\n# Grüße\n");
        QVERIFY(MoskCommon::Util::saveTextAs(text, QStringLiteral("Sieve Files (*.siv);;All Files (*)"), nullptr, QUrl::fromLocalFile(QStringLiteral("rules")), QStringLiteral("Save Script")));
        QCOMPARE(contents(target), text.toUtf8());
        QCOMPARE(answers.asked.count(), 1);
        const ZModalAnswerer::Question &question = answers.asked.constFirst();
        QCOMPARE(question.kind, ZModalAnswerer::Kind::FileDialog);
        QCOMPARE(question.title, QStringLiteral("Save Script"));
        QCOMPARE(question.details.value(QStringLiteral("filter")).toString(), QStringLiteral("Sieve Files (*.siv);;All Files (*)"));
        // Only the end is compared, which leaves open the folder in front of the suggested name.
        QVERIFY(question.details.value(QStringLiteral("directory")).toString().endsWith(QLatin1String("rules")));
    }

    void cancelWritesNothing()
    {
        QTemporaryDir folder;
        Answers answers;
        answers.install();
        QVERIFY(!MoskCommon::Util::saveTextAs(QStringLiteral("x"), QStringLiteral("All Files (*)"), nullptr));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(answers.asked.count(), 1);
    }

    void aFailedWriteLeavesTheOldFileWhole()
    {
        QTemporaryDir folder;
        // QTemporaryDir opens its folder to the owner alone; another user has to be able to pass
        // through it to reach the target.
        ZSieveTest::UnprivilegedFileAccess::openForOthers(folder.path());
        const QString locked = folder.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        const QString target = locked + QStringLiteral("/rules.siv");
        QVERIFY(writeFile(target, "keep me\n"));
        // The file itself stays writable for others. Only the folder stands in the way, so writing
        // in place would succeed and destroy the old text.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther);
        // Without write permission on the folder, no new file can be created in it or renamed over
        // the old one.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);

        Answers answers;
        answers.path = target;
        answers.install();
        // Starts as true, so that only a false returned by saveTextAs() passes the check below.
        bool saved = true;
        {
            ZSieveTest::UnprivilegedFileAccess unprivileged;
            QVERIFY(unprivileged.permissionsApply());
            saved = MoskCommon::Util::saveTextAs(QStringLiteral("new text\n"), QStringLiteral("All Files (*)"), nullptr);
        }
        // Comes before the checks that follow, since a failed one returns at once and
        // QTemporaryDir could not empty a folder that is still locked.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!saved);
        QCOMPARE(contents(target), QByteArray("keep me\n"));
        // The failed save must not leave a temporary file beside the old one.
        QCOMPARE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({QStringLiteral("rules.siv")}));
        // The file dialog comes first, then a message box that has to name the target.
        QCOMPARE(answers.asked.count(), 2);
        const ZModalAnswerer::Question &box = answers.asked.constLast();
        QCOMPARE(box.kind, ZModalAnswerer::Kind::MessageBox);
        QVERIFY2(box.text.contains(target), qPrintable(box.text));
    }
};

ZSIEVE_TEST_GUI_MAIN(SaveTextAsTest)
#include "tst_savetextas.moc"
