/*
 * Checks two text widgets of the Sieve debugger. The text edit's insertDebugLog, called directly
 * and through its context menu, must write a debug_log line at the cursor and keep a single
 * require line at the top. The result editor's extra menu entries must come and go with its text.
 * Saving runs through the real menu action, with an installed answerer replying to the file dialog
 * in the user's place.
 */
#include "ztestmain.h"

#include <sievescriptdebuggerresulteditor.h>
#include <sievescriptdebuggertextedit.h>
#include <zmodalanswerer.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextCursor>

using namespace ZSieveUi;

namespace
{
// Lets the protected menu hook be called as the context menu calls it.
class ResultEditor : public SieveScriptDebuggerResultEditor
{
public:
    using SieveScriptDebuggerResultEditor::addExtraMenuEntry;
};

// Compares the raw action text, so a mnemonic counts: "Save &As…" is found only with its
// ampersand. Null means no such entry, which the callers also use to prove that one is absent.
QAction *actionNamed(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}
}

class SieveScriptDebuggerTextWidgetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addDebugHere_data();
    void addDebugHere();
    void addDebugHereIsInTheContextMenu();
    void resultMenuOffersClearAndSaveOnlyWithText();
};

void SieveScriptDebuggerTextWidgetsTest::addDebugHere_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("expected");
    // Position 6 is the end of "keep;\n", so the log goes on the empty last line while the require
    // goes above everything.
    QTest::newRow("no require yet") << QStringLiteral("keep;\n") << 6 << 6 << QStringLiteral("require \"vnd.dovecot.debug\";\nkeep;\ndebug_log \"DEBUG\";\n");
    // The require line is 29 characters long with its line break, so 29 is the start of "keep;".
    // The require must not be written twice.
    QTest::newRow("already required") << QStringLiteral("require \"vnd.dovecot.debug\";\nkeep;\n") << 29 << 29
                                      << QStringLiteral("require \"vnd.dovecot.debug\";\ndebug_log \"DEBUG\";\nkeep;\n");
    // Positions 0 to 9 span "discard;\n", which gives way to the log line.
    QTest::newRow("selection replaced") << QStringLiteral("discard;\nkeep;\n") << 0 << 9 << QStringLiteral("require \"vnd.dovecot.debug\";\ndebug_log \"DEBUG\";\nkeep;\n");
}

void SieveScriptDebuggerTextWidgetsTest::addDebugHere()
{
    QFETCH(QString, script);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, expected);
    SieveScriptDebuggerTextEdit edit;
    QCOMPARE(edit.wordWrapMode(), QTextOption::WordWrap);
    edit.setPlainText(script);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(selectionStart);
    // KeepAnchor leaves the anchor at selectionStart; equal numbers therefore make a plain cursor
    // without a selection.
    cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.insertDebugLog();
    QCOMPARE(edit.toPlainText(), expected);
}

void SieveScriptDebuggerTextWidgetsTest::addDebugHereIsInTheContextMenu()
{
    SieveScriptDebuggerTextEdit edit;
    edit.setPlainText(QStringLiteral("keep;"));
    std::unique_ptr<QMenu> menu(edit.createContextMenu(QPoint(1, 1)));
    QAction *addDebug = actionNamed(menu.get(), QStringLiteral("Add debug here"));
    QVERIFY(addDebug);
    addDebug->trigger();
    // The cursor was never moved after setPlainText, so it stands at 0 and the log line comes
    // before "keep;".
    QCOMPARE(edit.toPlainText(), QStringLiteral("require \"vnd.dovecot.debug\";\ndebug_log \"DEBUG\";\nkeep;"));
}

void SieveScriptDebuggerTextWidgetsTest::resultMenuOffersClearAndSaveOnlyWithText()
{
    ResultEditor result;
    result.setReadOnly(true);
    const QString saveAs = QStringLiteral("Save &As…");
    {
        QMenu menu;
        result.addExtraMenuEntry(&menu, QPoint());
        QVERIFY(!actionNamed(&menu, QStringLiteral("Clear")));
        QVERIFY(!actionNamed(&menu, saveAs));
    }
    result.setPlainText(QStringLiteral("Performed actions:\n * keep"));
    QTemporaryDir directory;
    const QString target = directory.filePath(QStringLiteral("run.txt"));
    // Only the file dialog with exactly this filter gets the path; any other question gets an
    // empty value, and then no file appears at target.
    ZModalAnswerer::install([target](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        if (question.kind == ZModalAnswerer::Kind::FileDialog && question.details.value(QStringLiteral("filter")).toString() == QStringLiteral("Text Files (*.txt);;All Files (*)")) {
            return target;
        }
        return QVariant();
    });
    {
        QMenu menu;
        result.addExtraMenuEntry(&menu, QPoint());
        QVERIFY(actionNamed(&menu, QStringLiteral("Clear")));
        actionNamed(&menu, saveAs)->trigger();
    }
    // Done before the checks on the file: a failing QVERIFY returns at once and would leave this
    // test's answerer installed.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("Performed actions:\n * keep"));
    {
        QMenu menu;
        result.addExtraMenuEntry(&menu, QPoint());
        actionNamed(&menu, QStringLiteral("Clear"))->trigger();
    }
    QVERIFY(result.document()->isEmpty());
    // A new menu for each look, since addExtraMenuEntry adds to the menu it is given and entries
    // of an earlier state would still be found.
    QMenu menu;
    result.addExtraMenuEntry(&menu, QPoint());
    QVERIFY(!actionNamed(&menu, QStringLiteral("Clear")));
}

ZSIEVE_TEST_MAIN_IMPL(QApplication, SieveScriptDebuggerTextWidgetsTest)
#include "tst_sievescriptdebuggertextwidgets.moc"
