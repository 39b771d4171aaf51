/*
 * Drives the script debugger widget and its dialog the way a user would and checks what they
 * start, show and leave behind. A shell script named sieve-test is put first on PATH before the
 * widget is built; the widget finds it, runs it on a click, and the script leaves traces in the
 * work directory (calls, script-path, script-at-start) that the tests compare. PATH, the working
 * directory and the FAKE_SIEVE_TEST variables belong to the whole process, so init() and cleanup()
 * save and restore what a test changes. The last test swaps the fake for a wrapper around the real
 * program.
 */
#include "sievetools.h"
#include "zskip.h"
#include "ztestmain.h"

#include <plaintexteditorwidget.h>
#include <sievescriptdebuggerdialog.h>
#include <sievescriptdebuggerfrontendwidget.h>
#include <sievescriptdebuggerwarning.h>
#include <sievescriptdebuggerwidget.h>
#include <sievetextedit.h>
#include <sievetexteditwidget.h>
#include <zurlrequester.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

using namespace ZSieveUi;

namespace
{
// Records how it was started and what the script held, leaves a compiled copy beside the
// script as the real program does, and can hold still until the test releases it.
const char fakeProgram[] = R"(#!/bin/sh
dir="$FAKE_SIEVE_TEST_DIR"
{ echo "program=$0"; for a in "$@"; do echo "arg=$a"; done; echo "end"; } >> "$dir/calls"
prev=""; script=""
for a in "$@"; do script="$prev"; prev="$a"; done
cp "$script" "$dir/script-at-start"
echo "$script" > "$dir/script-path"
: > "$script.svbin"
if [ -n "$FAKE_SIEVE_TEST_HOLD" ]; then
  i=0
  while [ ! -e "$dir/release" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done
fi
echo "Performed actions: canned"
echo "canned complaint" >&2
exit 0
)";

// Writes a program that others may read and run too. Returns false if the file cannot be opened,
// is written short, or does not take the permissions.
bool writeExecutable(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return false;
    }
    // Closed before it is run: the kernel refuses to execute a file that is still open for
    // writing.
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
}

// A file that is missing gives an empty string, just like an empty file, so a test that needs the
// file to exist has to check that separately.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The helpers from here on reach into the widget by object name and use the result unchecked, so
// the names here must match those the widget sets.
QString resultText(QWidget *debugger)
{
    return debugger->findChild<ScribaEditor::PlainTextEditorWidget *>(QStringLiteral("sievetextresult"))->toPlainText();
}

// Callers ask isHidden() rather than isVisible(), because a child of a window that is not shown is
// never visible, whatever its own state.
SieveScriptDebuggerWarning *warning(QWidget *debugger)
{
    return debugger->findChild<SieveScriptDebuggerWarning *>(QStringLiteral("sievescriptdebuggerwarning"));
}

// Sets the text of the fields directly, so the widget reacts as it does to typing. Both fields are
// replaced on each call; an empty extension clears the earlier one.
void setInputs(QWidget *debugger, const QString &mail, const QString &extension)
{
    debugger->findChild<ZUrlRequester *>(QStringLiteral("emailpath"))->lineEdit()->setText(mail);
    debugger->findChild<QLineEdit *>(QStringLiteral("extension"))->setText(extension);
}
}

// Qt Test calls init() and cleanup() around each test function and each data row, so every row
// starts with a new work directory and no trace files.
class SieveScriptDebuggerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void runStartsTheFoundProgramWithItsArguments_data();
    void runStartsTheFoundProgramWithItsArguments();
    void noSecondRunWhileOneRuns();
    void failedStartIsReported();
    void refusedRuns_data();
    void refusedRuns();
    void debugButtonFollowsScriptAndMail();
    void missingProgramShowsTheNotice();
    void okFollowsChangesAndRefusesDebugCommands();
    void realRunOfSieveTest();

private:
    // A directory first on the search path that holds the program the debugger finds.
    QTemporaryDir *makeProgramDirectory(const QByteArray &program);
    // Owns the directory makeProgramDirectory() returns; that pointer is good until the next call
    // or cleanup().
    std::unique_ptr<QTemporaryDir> mProgramDir;
    // Holds the mail and the files the fake program writes.
    std::unique_ptr<QTemporaryDir> mWork;
    // PATH as it was before the test. It is kept unchanged, so a second program directory replaces
    // the first on the path instead of piling up before it.
    QByteArray mPath;
    QString mCurrentDirectory;
};

void SieveScriptDebuggerTest::init()
{
    mPath = qgetenv("PATH");
    mCurrentDirectory = QDir::currentPath();
    mWork = std::make_unique<QTemporaryDir>();
    QVERIFY(mWork->isValid());
    qputenv("FAKE_SIEVE_TEST_DIR", QFile::encodeName(mWork->path()));
    // The file is closed when init() returns, so the mail is complete on disk before the test body
    // starts.
    QFile mail(mWork->filePath(QStringLiteral("mail.eml")));
    QVERIFY(mail.open(QIODevice::WriteOnly));
    mail.write("From: alice@example.org\nTo: bob@example.org\nSubject: hello there\n\nBody.\n");
}

void SieveScriptDebuggerTest::cleanup()
{
    // Leaves the work directory before it is deleted further down; one test makes it the current
    // directory.
    QDir::setCurrent(mCurrentDirectory);
    qputenv("PATH", mPath);
    // Otherwise the fake program of the next test would wait for a release file that nobody
    // creates.
    qunsetenv("FAKE_SIEVE_TEST_HOLD");
    mProgramDir.reset();
    mWork.reset();
}

// Returns null, with PATH untouched, if the directory or the program could not be made.
QTemporaryDir *SieveScriptDebuggerTest::makeProgramDirectory(const QByteArray &program)
{
    mProgramDir = std::make_unique<QTemporaryDir>();
    if (!mProgramDir->isValid() || !writeExecutable(mProgramDir->filePath(QStringLiteral("sieve-test")), program)) {
        return nullptr;
    }
    // Put in front of the old path, not in its place: the fake program itself needs cp and sleep
    // from there.
    qputenv("PATH", QFile::encodeName(mProgramDir->path()) + ':' + mPath);
    return mProgramDir.get();
}

void SieveScriptDebuggerTest::runStartsTheFoundProgramWithItsArguments_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("leadingArguments");
    // Typed into the mail path; empty for the absolute path of the mail file. A relative
    // file URL is read from the working directory, the test's work directory here.
    QTest::addColumn<QString>("typedMail");
    QTest::addColumn<QString>("mailName");
    QTest::newRow("no extension") << QString() << QStringLiteral("keep;") << QStringList() << QString() << QStringLiteral("mail.eml");
    // Three blanks count as no extension, so no -x is expected.
    QTest::newRow("blank extension") << QStringLiteral("   ") << QStringLiteral("keep;\n") << QStringList() << QString() << QStringLiteral("mail.eml");
    QTest::newRow("one extension") << QStringLiteral("+vnd.dovecot.debug") << QStringLiteral("require \"vnd.dovecot.debug\";\ndebug_log \"x\";\n")
                                   << QStringList{QStringLiteral("-x"), QStringLiteral("+vnd.dovecot.debug")} << QString() << QStringLiteral("mail.eml");
    // The outer blanks go, the inner one stays: the program must get -x and then "+editheader
    // -vacation" as one argument, not two. The script has a non-ASCII letter and no final newline,
    // so the later comparison also shows that it is stored as UTF-8 with nothing appended.
    QTest::newRow("two extensions, trimmed, one argument")
        << QStringLiteral("  +editheader -vacation ") << QStringLiteral("if true {\n  keep;\n}\n# ünïcode\nstop;")
        << QStringList{QStringLiteral("-x"), QStringLiteral("+editheader -vacation")} << QString() << QStringLiteral("mail.eml");
    // Passed on as typed, the name -t.eml would be read as an option; as an absolute path it
    // starts with a slash. init() makes no such file, and the fake program only records the
    // argument without opening it.
    QTest::newRow("relative mail name that looks like an option")
        << QString() << QStringLiteral("keep;") << QStringList() << QStringLiteral("file:-t.eml") << QStringLiteral("-t.eml");
}

void SieveScriptDebuggerTest::runStartsTheFoundProgramWithItsArguments()
{
    QFETCH(QString, extension);
    QFETCH(QString, script);
    QFETCH(QStringList, leadingArguments);
    QFETCH(QString, typedMail);
    QFETCH(QString, mailName);
    QTemporaryDir *programDir = makeProgramDirectory(fakeProgram);
    QVERIFY(programDir);

    SieveScriptDebuggerWidget debugger;
    QSignalSpy notFound(&debugger, &SieveScriptDebuggerWidget::sieveTestNotFound);
    // The search for the program ends in the event loop, so the test has to wait for it here.
    QTRY_VERIFY(debugger.haveSieveTest());
    QCOMPARE(notFound.count(), 0);
    // Another sieve-test first on the path by now: the run still starts the one that was found.
    QTemporaryDir decoy;
    // The decoy writes to the same calls file, so starting it would put a line "decoy" there and
    // break the exact comparison below.
    QVERIFY(writeExecutable(decoy.filePath(QStringLiteral("sieve-test")), "#!/bin/sh\necho decoy >> \"$FAKE_SIEVE_TEST_DIR/calls\"\n"));
    qputenv("PATH", QFile::encodeName(decoy.path()) + ':' + qgetenv("PATH"));
    debugger.setScript(script);
    // The program always gets the mail file as an absolute path.
    const QString mail = mWork->filePath(mailName);
    if (!typedMail.isEmpty()) {
        QVERIFY(QDir::setCurrent(mWork->path()));
    }
    setInputs(&debugger, typedMail.isEmpty() ? mail : typedMail, extension);

    SieveScriptDebuggerFrontEndWidget *front = debugger.frontEnd();
    // Created after script and inputs are set, so its first entry comes from the start of the run
    // and its last from the end.
    QSignalSpy enabled(&debugger, &SieveScriptDebuggerWidget::debugButtonEnabled);
    // The widget is tested without its dialog, so the signal of the click is raised directly. The
    // run must already count as running when the emit returns.
    Q_EMIT debugger.debugScriptButtonClicked();
    QVERIFY(front->isRunning());
    QCOMPARE(enabled.first().first().toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!front->isRunning(), 20000);
    QCOMPARE(enabled.last().first().toBool(), true);

    // One start gives one block, for instance program=, arg=-x, arg=+vnd.dovecot.debug, arg= with
    // the script, arg= with the mail, end. Comparing the whole list rules out a second start and
    // extra arguments.
    const QStringList calls = readFile(mWork->filePath(QStringLiteral("calls"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The script's path is chosen by the debugger, so the test learns it from the fake program,
    // which takes its next-to-last argument for the script. The trim removes the newline echo
    // added.
    const QString scriptPath = readFile(mWork->filePath(QStringLiteral("script-path"))).trimmed();
    QStringList expected{QStringLiteral("program=") + programDir->filePath(QStringLiteral("sieve-test"))};
    for (const QString &argument : leadingArguments + QStringList{scriptPath, mail}) {
        expected << QStringLiteral("arg=") + argument;
    }
    expected << QStringLiteral("end");
    QCOMPARE(calls, expected);
    // The whole script was on disk when the program started.
    QCOMPARE(readFile(mWork->filePath(QStringLiteral("script-at-start"))), script);
    // The run's directory, with the compiled copy the program left in it, is gone.
    QVERIFY(!scriptPath.isEmpty());
    QVERIFY(!QFileInfo::exists(scriptPath + QStringLiteral(".svbin")));
    // The directory is checked as well as the file, since deleting only the script would leave the
    // compiled copy behind.
    QVERIFY(!QFileInfo::exists(QFileInfo(scriptPath).absolutePath()));

    const QString result = resultText(&debugger);
    QVERIFY(result.startsWith(QStringLiteral("--------------------------------------\n")));
    QVERIFY2(result.contains(QStringLiteral("Performed actions: canned")), qPrintable(result));
    // This line was written to standard error and the one above to standard output, so both
    // streams have to reach the result.
    QVERIFY2(result.contains(QStringLiteral("canned complaint")), qPrintable(result));
    QVERIFY(warning(&debugger)->isHidden());
}

void SieveScriptDebuggerTest::noSecondRunWhileOneRuns()
{
    QVERIFY(makeProgramDirectory(fakeProgram));
    // Makes the fake program poll for the file "release", at most 600 times 0.05 s or about 30 s,
    // so it ends by itself even if the test fails before creating that file.
    qputenv("FAKE_SIEVE_TEST_HOLD", "1");
    SieveScriptDebuggerWidget debugger;
    QTRY_VERIFY(debugger.haveSieveTest());
    debugger.setScript(QStringLiteral("keep;"));
    setInputs(&debugger, mWork->filePath(QStringLiteral("mail.eml")), QString());
    SieveScriptDebuggerFrontEndWidget *front = debugger.frontEnd();

    Q_EMIT debugger.debugScriptButtonClicked();
    QVERIFY(front->isRunning());
    // isRunning() alone does not show how far the program got. script-path is written after calls,
    // so once it exists the first start is on record and the program is about to wait.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mWork->filePath(QStringLiteral("script-path"))), 20000);
    // Editing during the run keeps the button off, and a click that gets through starts nothing.
    QSignalSpy enabled(&debugger, &SieveScriptDebuggerWidget::debugButtonEnabled);
    debugger.frontEnd()->findChild<SieveTextEditWidget *>()->textEdit()->insertPlainText(QStringLiteral("# edited\n"));
    // The added blank makes the path differ from the text already in the field, so there is a
    // change to react to.
    setInputs(&debugger, mWork->filePath(QStringLiteral("mail.eml")) + QStringLiteral(" "), QString());
    // Without this check the loop below would pass on an empty list, proving nothing.
    QVERIFY(!enabled.isEmpty());
    for (const QList<QVariant> &state : enabled) {
        QCOMPARE(state.first().toBool(), false);
    }
    Q_EMIT debugger.debugScriptButtonClicked();

    // Its existence is enough, the content is not read. It stays for the second run, which
    // therefore does not wait.
    QFile release(mWork->filePath(QStringLiteral("release")));
    QVERIFY(release.open(QIODevice::WriteOnly));
    release.close();
    QTRY_VERIFY_WITH_TIMEOUT(!front->isRunning(), 20000);
    // Each start writes exactly one line with program=, so 1 shows that the click during the run
    // was neither obeyed nor queued.
    QCOMPARE(readFile(mWork->filePath(QStringLiteral("calls"))).count(QStringLiteral("program=")), 1);
    QCOMPARE(resultText(&debugger).count(QStringLiteral("Performed actions: canned")), 1);

    // Once it ended, the next run goes and adds its own separator below the first run.
    Q_EMIT debugger.debugScriptButtonClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!front->isRunning(), 20000);
    QCOMPARE(readFile(mWork->filePath(QStringLiteral("calls"))).count(QStringLiteral("program=")), 2);
    const QString result = resultText(&debugger);
    // One separator and one output per run: the second run appends and keeps the first result.
    QCOMPARE(result.count(QStringLiteral("--------------------------------------")), 2);
    QCOMPARE(result.count(QStringLiteral("Performed actions: canned")), 2);
}

void SieveScriptDebuggerTest::failedStartIsReported()
{
    // Found and executable, but the kernel cannot run it.
    QVERIFY(makeProgramDirectory("#!/nonexistent/interpreter\n"));
    SieveScriptDebuggerWidget debugger;
    QTRY_VERIFY(debugger.haveSieveTest());
    debugger.setScript(QStringLiteral("keep;"));
    setInputs(&debugger, mWork->filePath(QStringLiteral("mail.eml")), QString());
    QSignalSpy enabled(&debugger, &SieveScriptDebuggerWidget::debugButtonEnabled);
    Q_EMIT debugger.debugScriptButtonClicked();
    // A start that fails has to end the running state too, or the button would stay off for good.
    QTRY_VERIFY_WITH_TIMEOUT(!debugger.frontEnd()->isRunning(), 20000);
    QCOMPARE(enabled.last().first().toBool(), true);
    SieveScriptDebuggerWarning *message = warning(&debugger);
    QVERIFY(!message->isHidden());
    QCOMPARE(message->messageType(), ZMessageWidget::Error);
    QVERIFY2(message->text().startsWith(QStringLiteral("sieve-test could not be started: ")), qPrintable(message->text()));
    // Only checks that some reason follows the prefix, as its wording comes from outside this
    // test.
    QVERIFY(message->text().size() > QStringLiteral("sieve-test could not be started: ").size());
}

void SieveScriptDebuggerTest::refusedRuns_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("mail");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank script") << QStringLiteral("  \n\n ") << QStringLiteral("mail.eml") << int(ZMessageWidget::Error) << QStringLiteral("Script text is empty.");
    // Refused because of where the mail is, with a warning instead of an error; the script itself
    // would be fine.
    QTest::newRow("remote mail") << QStringLiteral("keep;") << QStringLiteral("https://example.org/mail.eml") << int(ZMessageWidget::Warning)
                                 << QStringLiteral("Email file must be installed locally.");
}

void SieveScriptDebuggerTest::refusedRuns()
{
    QFETCH(QString, script);
    QFETCH(QString, mail);
    QFETCH(int, type);
    QFETCH(QString, message);
    QVERIFY(makeProgramDirectory(fakeProgram));
    SieveScriptDebuggerWidget debugger;
    QTRY_VERIFY(debugger.haveSieveTest());
    // Created before the inputs are set, so that it sees the button go on.
    QSignalSpy enabled(&debugger, &SieveScriptDebuggerWidget::debugButtonEnabled);
    debugger.setScript(script);
    // A text with a colon is typed as it stands; mail.eml has none and becomes a path in the work
    // directory.
    setInputs(&debugger, mail.contains(QLatin1Char(':')) ? mail : mWork->filePath(mail), QString());
    // A document of blanks is not empty, so the button is on until the run refuses it.
    QCOMPARE(enabled.last().first().toBool(), true);
    Q_EMIT debugger.debugScriptButtonClicked();
    // No event loop runs between click and check, so the refusal has to come at once.
    QVERIFY(!debugger.frontEnd()->isRunning());
    QCOMPARE(int(warning(&debugger)->messageType()), type);
    QCOMPARE(warning(&debugger)->text(), message);
    QVERIFY(!warning(&debugger)->isHidden());
    // The fake program writes calls before anything else, so a missing file means it was not
    // started.
    QVERIFY(!QFileInfo::exists(mWork->filePath(QStringLiteral("calls"))));
}

// The button needs a script and a mail path together, and follows both as they change. The steps
// go from nothing, to a script alone, to a script with a blank path (still off), to both (on), and
// back to no script (off).
void SieveScriptDebuggerTest::debugButtonFollowsScriptAndMail()
{
    QVERIFY(makeProgramDirectory(fakeProgram));
    SieveScriptDebuggerDialog dialog;
    QPushButton *debug = dialog.findChild<QPushButton *>(QStringLiteral("debug_button"));
    QVERIFY(!debug->isEnabled());
    QTRY_VERIFY(dialog.debuggerWidget()->haveSieveTest());
    dialog.setScript(QStringLiteral("keep;"));
    QVERIFY(!debug->isEnabled());
    setInputs(dialog.debuggerWidget(), QStringLiteral("   "), QString());
    QVERIFY(!debug->isEnabled());
    setInputs(dialog.debuggerWidget(), mWork->filePath(QStringLiteral("mail.eml")), QString());
    QVERIFY(debug->isEnabled());
    dialog.debuggerWidget()->setScript(QString());
    QVERIFY(!debug->isEnabled());
}

void SieveScriptDebuggerTest::missingProgramShowsTheNotice()
{
    QTemporaryDir empty;
    // The empty directory is the whole path here, so a sieve-test installed on the machine cannot
    // be found either.
    qputenv("PATH", QFile::encodeName(empty.path()));
    SieveScriptDebuggerDialog dialog;
    auto debugger = dialog.debuggerWidget();
    // The spy can be attached after the dialog is built because the report arrives later, through
    // the event loop.
    QSignalSpy notFound(debugger, &SieveScriptDebuggerWidget::sieveTestNotFound);
    QVERIFY(notFound.wait(5000));
    QVERIFY(!debugger->haveSieveTest());
    auto stack = debugger->findChild<QStackedWidget *>(QStringLiteral("stackedwidget"));
    auto notice = debugger->findChild<QLabel *>(QStringLiteral("sievenoexistingfrontend"));
    QCOMPARE(stack->currentWidget(), notice);
    QCOMPARE(notice->text(), QStringLiteral("\"sieve-test\" was not found on system. Please install it. (See in Dovecot package)"));
    dialog.setScript(QStringLiteral("keep;"));
    // Without the program the dialog does not keep the script it was given and returns an empty
    // one. OK has to stay off, so that this empty text cannot be applied over the caller's script.
    QCOMPARE(dialog.script(), QString());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("okbutton"))->isEnabled());
}

void SieveScriptDebuggerTest::okFollowsChangesAndRefusesDebugCommands()
{
    QVERIFY(makeProgramDirectory(fakeProgram));
    SieveScriptDebuggerDialog dialog;
    QTRY_VERIFY(dialog.debuggerWidget()->haveSieveTest());
    QPushButton *ok = dialog.findChild<QPushButton *>(QStringLiteral("okbutton"));
    QCOMPARE(ok->text(), QStringLiteral("Apply Changes"));
    // Setting the script through the dialog fixes the text that changes are measured against;
    // setting it through the inner widget below stands for an edit by the user.
    dialog.setScript(QStringLiteral("keep;"));
    QVERIFY(!ok->isEnabled());
    dialog.debuggerWidget()->setScript(QStringLiteral("discard;"));
    QVERIFY(ok->isEnabled());
    // Going back to the original text turns OK off again, so it depends on a comparison with that
    // text and not on whether an edit ever happened.
    dialog.debuggerWidget()->setScript(QStringLiteral("keep;"));
    QVERIFY(!ok->isEnabled());

    // The word is refused even in a comment, so the check looks at the text and not at parsed
    // commands. The script also differs from "keep;", which keeps OK enabled; click() does nothing
    // on a disabled button.
    dialog.debuggerWidget()->setScript(QStringLiteral("# debug_log in a comment\nkeep;"));
    // Shown so that isVisible() below can tell a dialog that stayed open from one that was closed.
    dialog.show();
    ok->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(warning(&dialog)->text(), QStringLiteral("Script still contains debug method. Remove it please."));
    dialog.debuggerWidget()->setScript(QStringLiteral("discard;"));
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The dialog is closed by now, so this asks for the message's own state: the earlier refusal
    // must have been taken back.
    QVERIFY(warning(&dialog)->isHidden());
    QCOMPARE(dialog.script(), QStringLiteral("discard;"));
}

void SieveScriptDebuggerTest::realRunOfSieveTest()
{
    if (const QString reason = ZSieveTest::SieveTools::unavailableReason(); !reason.isEmpty()) {
        ZSIEVE_SKIP(reason);
    }
    // sieve-test refuses root: it runs here with a configuration that names an unprivileged
    // mail user, from a directory that user can read.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QByteArray configuration = "mail_location = maildir:" + QFile::encodeName(home.path()) + "/Maildir\n";
    const bool root = geteuid() == 0;
    if (root) {
        const passwd *nobody = getpwnam("nobody");
        // The name of this group differs between systems, so it is looked up by its id; "nogroup"
        // is used only if the lookup finds nothing.
        const group *nobodyGroup = nobody ? getgrgid(nobody->pw_gid) : nullptr;
        // A temporary directory is open to its owner alone, so as root it is handed to nobody, who
        // also needs to create the Maildir in it.
        QVERIFY(nobody && chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        configuration += "mail_uid = nobody\nmail_gid = " + QByteArray(nobodyGroup ? nobodyGroup->gr_name : "nogroup") + "\n";
    }
    QFile config(home.filePath(QStringLiteral("sieve-test.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(configuration);
    config.close();
    // Copied because the work directory still belongs to the user running the test, and nobody
    // could not enter it when that is root.
    QVERIFY(QFile::copy(mWork->filePath(QStringLiteral("mail.eml")), home.filePath(QStringLiteral("mail.eml"))));
    // The two files keep their owner even under root, so the mail user reads them through the bits
    // for others.
    QFile::setPermissions(home.filePath(QStringLiteral("mail.eml")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    QFile::setPermissions(config.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);

    // The debugger starts this wrapper, which hands its arguments on to the real program.
    const QByteArray wrapper = "#!/bin/sh\n"
                               "prev=\"\"; script=\"\"\n"
                               "for a in \"$@\"; do script=\"$prev\"; prev=\"$a\"; done\n"
                               "echo \"$script\" > \"$FAKE_SIEVE_TEST_DIR/script-path\"\n"
                               "if [ \"$(id -u)\" = 0 ]; then chown nobody \"$(dirname \"$script\")\" \"$script\"; fi\n"
                               "exec "
        + QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("sieve-test"))) + " -c " + QFile::encodeName(config.fileName()) + " \"$@\"\n";
    // The wrapper holds the full path of the real program, looked up before this call changes
    // PATH; searched by name afterwards, it would find and start itself. Under root it also gives
    // the script and its directory to nobody, so that the compiled copy can be written there. With
    // exec the real program takes the shell's place, so its output and exit code are what the
    // debugger sees.
    QVERIFY(makeProgramDirectory(wrapper));

    SieveScriptDebuggerWidget debugger;
    QTRY_VERIFY(debugger.haveSieveTest());
    debugger.setScript(QStringLiteral("require [\"vnd.dovecot.debug\", \"fileinto\"];\n"
                                      "if header :contains \"subject\" \"hello\" {\n"
                                      "  debug_log \"subject matched\";\n"
                                      "  fileinto \"Greetings\";\n"
                                      "}\n"));
    // debug_log works only with this extension switched on. The mail's subject "hello there"
    // contains "hello", so both commands in the block run: one gives the DEBUG line, the other the
    // store action checked below.
    setInputs(&debugger, home.filePath(QStringLiteral("mail.eml")), QStringLiteral("+vnd.dovecot.debug"));
    Q_EMIT debugger.debugScriptButtonClicked();
    QTRY_VERIFY_WITH_TIMEOUT(!debugger.frontEnd()->isRunning(), 30000);
    const QString result = resultText(&debugger);
    QVERIFY2(result.contains(QStringLiteral("DEBUG: subject matched")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("Performed actions:")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("store message in folder: Greetings")), qPrintable(result));
    QVERIFY(warning(&debugger)->isHidden());
    // The compiled copy the program wrote beside the script went with the run's directory.
    const QString scriptPath = readFile(mWork->filePath(QStringLiteral("script-path"))).trimmed();
    // An empty path would make the next check look at some other directory.
    QVERIFY(!scriptPath.isEmpty());
    QVERIFY(!QFileInfo::exists(QFileInfo(scriptPath).absolutePath()));
    // The result must not mention the compiled file, for example in a complaint that it could not
    // be written.
    QVERIFY2(!result.contains(QStringLiteral("svbin")), qPrintable(result));
}

// Names QApplication because these tests create widgets.
ZSIEVE_TEST_MAIN_IMPL(QApplication, SieveScriptDebuggerTest)
#include "tst_sievescriptdebugger.moc"
