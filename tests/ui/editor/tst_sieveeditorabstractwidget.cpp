/*
 * Tests importing and saving script files through a minimal page, TextPage, that keeps its script
 * in a string. slotImport and saveScriptAs work on real files in temporary folders, while Answers
 * supplies the path and the button and records the order of the questions. That order carries much
 * of the checking: an overwrite question comes before the file dialog, and an error box after it.
 * Path and button are set before the call under test, and cleanup() puts the refusing answerer
 * back after each test.
 */
#include "sieveeditorabstractwidget.h"
#include "unprivilegedfileaccess.h"
#include "zmessagebox.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>


namespace
{
// A page whose script is a plain string.
class TextPage : public ZSieveUi::SieveEditorAbstractWidget
{
public:
    QString script;
    // Lets a test tell that nothing was imported from an import of empty text, which would leave
    // script looking the same.
    int imports = 0;
    QString currentScript() const override
    {
        return script;
    }
    void setImportScript(const QString &text) override
    {
        script = text;
        ++imports;
    }
};

// Answers the file dialog with a path and message boxes with a button; records every question.
struct Answers {
    // Left unset, it is an invalid QVariant, which the import takes as a cancelled file dialog.
    QVariant path;
    QVariant button = int(ZMessageBox::PrimaryAction);
    QList<ZModalAnswerer::Question> asked;

    void install()
    {
        // The handler points to this object and reads path and button when a question comes. The
        // object must therefore live through the call that asks; cleanup() replaces the handler
        // later.
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            // Whatever is not a file dialog gets the button, so the overwrite question and the
            // error box receive the same answer.
            return question.kind == ZModalAnswerer::Kind::FileDialog ? path : button;
        });
    }
    QList<ZModalAnswerer::Kind> kinds() const
    {
        QList<ZModalAnswerer::Kind> list;
        for (const auto &question : asked) {
            list << question.kind;
        }
        return list;
    }
};

bool writeFile(const QString &fileName, const QByteArray &data)
{
    QFile file(fileName);
    // A short write counts as a failure too. The file is closed on return, so the data can be read
    // through another QFile at once.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    // The marker keeps a missing or unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
}

// The editor pages' import and save of local script files, against real files, every dialog
// answered through the seam.
class SieveEditorAbstractWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also when a check failed and
    // returned early.
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void accountSettings()
    {
        TextPage page;
        QCOMPARE(page.sieveImapAccountSettings(), ZSieveCore::SieveImapAccountSettings());
        ZSieveCore::SieveImapAccountSettings settings;
        settings.setServerName(QStringLiteral("imap.example.org"));
        settings.setUserName(QStringLiteral("me"));
        page.setSieveImapAccountSettings(settings);
        QCOMPARE(page.sieveImapAccountSettings(), settings);
    }

    void importJoinsLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("imported");
        // The end of the last line is not part of the imported script.
        QTest::newRow("one line with its end") << QByteArray("keep;\n") << QStringLiteral("keep;");
        // Empty lines go only at the start: the two newlines before require vanish, while the next
        // row keeps the empty line between a and b.
        QTest::newRow("leading empty lines dropped") << QByteArray("\n\nrequire \"fileinto\";\nkeep;\n") << QStringLiteral("require \"fileinto\";\nkeep;");
        QTest::newRow("an empty middle line stays") << QByteArray("a\n\nb\n") << QStringLiteral("a\n\nb");
        // The carriage returns go as well: six bytes come in and the three characters a, newline
        // and b are left.
        QTest::newRow("CRLF line ends") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb");
        QTest::newRow("UTF-8") << QByteArray("# Grüße\n") << QStringLiteral("# Grüße");
    }

    void importJoinsLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, imported);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("script.siv"));
        QVERIFY(writeFile(path, file));
        TextPage page;
        Answers answers;
        answers.path = path;
        answers.install();
        page.slotImport();
        // An empty page is overwritten without a question.
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::FileDialog});
        QCOMPARE(answers.asked.constFirst().title, QStringLiteral("Import Script Sieve"));
        QCOMPARE(page.script, imported);
    }

    void importAsksBeforeOverwriting_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        QTest::newRow("continue") << int(ZMessageBox::PrimaryAction) << QStringLiteral("new");
        QTest::newRow("cancel") << int(ZMessageBox::SecondaryAction) << QStringLiteral("old");
        // Closing the box, or an answer the box does not know, keeps the page.
        QTest::newRow("closed") << int(ZMessageBox::Cancel) << QStringLiteral("old");
    }

    void importAsksBeforeOverwriting()
    {
        QFETCH(int, button);
        QFETCH(QString, result);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("script.siv"));
        // Written with a line end, yet the expected result is "new" without one, as
        // importJoinsLines shows.
        QVERIFY(writeFile(path, "new\n"));
        TextPage page;
        // A page that already holds text is what brings up the overwrite question.
        page.script = QStringLiteral("old");
        Answers answers;
        answers.path = path;
        answers.button = button;
        answers.install();
        page.slotImport();
        // The user is asked before choosing a file, not after.
        QCOMPARE(answers.asked.constFirst().kind, ZModalAnswerer::Kind::MessageBox);
        QCOMPARE(answers.asked.constFirst().title, QStringLiteral("Import Script"));
        QCOMPARE(answers.asked.constFirst().text, QStringLiteral("You will overwrite script. Do you want to continue?"));
        const QVariantMap box = answers.asked.constFirst().details;
        QCOMPARE(box.value(QStringLiteral("type")).toString(), QStringLiteral("warningTwoActions"));
        QCOMPARE(box.value(QStringLiteral("acceptText")).toString(), ZStandardGuiItem::cont().text());
        QCOMPARE(box.value(QStringLiteral("rejectText")).toString(), ZStandardGuiItem::cancel().text());
        // The safe button is the default.
        QVERIFY(box.value(QStringLiteral("dangerous")).toBool());
        // Only the accepting button leads on to the file dialog, the second question. The other
        // answers end the import after the first.
        QCOMPARE(answers.asked.count(), button == ZMessageBox::PrimaryAction ? 2 : 1);
        QCOMPARE(page.script, result);
    }

    void cancelledFileDialogImportsNothing()
    {
        TextPage page;
        Answers answers;
        // No path is set, so the file dialog counts as cancelled.
        answers.install();
        page.slotImport();
        QCOMPARE(page.imports, 0);
        // Cancelling is not an error: no message box follows the file dialog.
        QCOMPARE(answers.asked.count(), 1);
    }

    void unreadableFileShowsItsOwnError()
    {
        QTemporaryDir folder;
        // A QTemporaryDir is accessible only to its owner. It is opened to others so that the
        // import fails at the file's own permissions and not at the folder.
        ZSieveTest::UnprivilegedFileAccess::openForOthers(folder.path());
        const QString path = folder.filePath(QStringLiteral("secret.siv"));
        QVERIFY(writeFile(path, "keep;\n"));
        // Owner-only access: the other user the import runs as can find the file but not read it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        TextPage page;
        Answers answers;
        answers.path = path;
        answers.install();
        {
            ZSieveTest::UnprivilegedFileAccess unprivileged;
            // File permissions do not stop root, so without this check the import might succeed
            // and the test would fail for a misleading reason.
            QVERIFY(unprivileged.permissionsApply());
            page.slotImport();
        }
        QCOMPARE(page.imports, 0);
        QCOMPARE(answers.kinds(), (QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::FileDialog, ZModalAnswerer::Kind::MessageBox}));
        const ZModalAnswerer::Question &box = answers.asked.constLast();
        QCOMPARE(box.title, QStringLiteral("Sieve Editor Error"));
        // The box must name the file and carry the system's reason, not just say that loading
        // failed.
        QCOMPARE(box.text, QStringLiteral("Could not load the file %1:\n\"Permission denied\" is the detailed error description.").arg(path));
    }

    void saveWritesTheCurrentScript()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rules.siv"));
        TextPage page;
        page.script = QStringLiteral("require \"fileinto\";\nfileinto \"a\";\n");
        Answers answers;
        answers.path = path;
        answers.install();
        page.saveScriptAs(QStringLiteral("rules"));
        // The script is saved byte for byte as UTF-8 with its last line end, unlike an import,
        // which drops that.
        QCOMPARE(contents(path), page.script.toUtf8());
        const ZModalAnswerer::Question &question = answers.asked.constFirst();
        QCOMPARE(question.title, QStringLiteral("Save Script"));
        QCOMPARE(question.details.value(QStringLiteral("filter")).toString(), QStringLiteral("Sieve Files (*.siv);;All Files (*)"));
        // Only the end is compared: the suggested name has to be there, whatever folder comes
        // before it.
        QVERIFY(question.details.value(QStringLiteral("directory")).toString().endsWith(QStringLiteral("rules")));
    }

    void failedSaveLeavesTheOldFileWhole()
    {
        QTemporaryDir folder;
        ZSieveTest::UnprivilegedFileAccess::openForOthers(folder.path());
        const QString locked = folder.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        const QString path = locked + QStringLiteral("/rules.siv");
        QVERIFY(writeFile(path, "keep;\n"));
        // The file itself stays writable for others and only its folder is locked. Overwriting in
        // place would thus still be possible, but a save that first writes a new file beside the
        // old one cannot start. The test expects the second: the save fails and the old content
        // stays.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther);
        // Read and execute without write: entries can be reached, but none can be created, renamed
        // or removed.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
        TextPage page;
        page.script = QStringLiteral("discard;\n");
        Answers answers;
        answers.path = path;
        answers.install();
        {
            ZSieveTest::UnprivilegedFileAccess unprivileged;
            page.saveScriptAs(QStringLiteral("rules"));
        }
        // Write access has to come back, or QTemporaryDir could not remove the file inside this
        // folder at the end.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(contents(path), QByteArray("keep;\n"));
        // The failure is reported: one box follows the file dialog.
        QCOMPARE(answers.kinds(), (QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::FileDialog, ZModalAnswerer::Kind::MessageBox}));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorAbstractWidgetTest)
#include "tst_sieveeditorabstractwidget.moc"
