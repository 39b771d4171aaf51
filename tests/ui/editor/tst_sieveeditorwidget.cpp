/*
 * Drives the whole editor widget through its tool bar, menus and child pages, mostly around the
 * switch between the script text and the graphical rules. The tests share one central rule: the
 * text stays as it was until the rules are edited, and after that the script composed by the rules
 * counts. Dialogs are answered by an Answers object or by a handler installed for one test, and
 * the refusing answerer is put back afterwards. Helpers find actions by their label and pages by
 * their type, so a changed label breaks the lookup.
 */
#include "pagetestsupport.h"
#include "sieveeditorgraphicalmodewidget.h"
#include "sieveeditorwarning.h"
#include "sieveeditortextmodewidget.h"
#include "sieveeditorwidget.h"
#include "sievesendalmenuwidget.h"
#include "sievetextedit.h"
#include "zmessagebox.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

using namespace ZSieveUi;

namespace
{
// Loads into rules without a problem, but the rules write it in their own layout.
const QString cleanScript = QStringLiteral("require \"fileinto\";\n# sort the bills\nif size :over 1K { fileinto \"Bills\"; }\n\n\nstop;");
// Parses, but the rules cannot hold the include without the server offering it.
const QString lossyScript = QStringLiteral("require \"include\";\ninclude \"other\";\nif size :over 1K { stop; }\n");

// Compares the whole label, including any ampersand for the shortcut, so callers must pass "Save
// &As…" as it is written. Gives nullptr when no action matches, which the debugging test uses to
// show that an action is absent.
QAction *toolBarAction(const SieveEditorWidget &widget, const QString &text)
{
    const QList<QAction *> actions = widget.findChild<QToolBar *>()->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

QAction *modeAction(const SieveEditorWidget &widget)
{
    // The label names the mode the action leads to: "Simple Mode" while the text is shown,
    // "Advanced Mode" while the rules are. Trying both lets a test toggle from either side.
    QAction *action = toolBarAction(widget, QStringLiteral("Simple Mode"));
    return action ? action : toolBarAction(widget, QStringLiteral("Advanced Mode"));
}

SieveTextEdit *textEdit(const SieveEditorWidget &widget)
{
    return widget.findChild<SieveTextEdit *>();
}

SieveEditorGraphicalModeWidget *graphicalPage(const SieveEditorWidget &widget)
{
    return widget.findChild<SieveEditorGraphicalModeWidget *>();
}

// Questions asked while the answerer is installed; message boxes get `button`, a new rule
// is named `ruleName`, a save dialog gets `path`.
struct Answers {
    // Unless a test changes it, a message box gets the secondary answer, which in
    // backToTextAfterALossyLoadAsks() means staying with the rules.
    int button = ZMessageBox::SecondaryAction;
    QString ruleName = QStringLiteral("Added");
    QString path;
    QStringList asked;

    Answers()
    {
        // The handler captures this and reads the members only when a question comes, so a test
        // can change button, ruleName or path after construction. The object has to stay in place
        // and alive for as long as its handler is installed.
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            // Recorded before the kind is looked at, so even a question of a kind not handled
            // below shows up in the list.
            asked << question.text;
            switch (question.kind) {
            case ZModalAnswerer::Kind::InputDialog:
                return ruleName;
            case ZModalAnswerer::Kind::FileDialog:
                return path;
            case ZModalAnswerer::Kind::MessageBox:
                return button;
            default:
                return QVariant();
            }
        });
    }
    ~Answers()
    {
        // Replaces the handler that points to this object before the object is gone, also when a
        // failed check leaves the test early.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }
};

// An edit of the rules: a new rule, named through the question it asks.
void addRule(SieveEditorWidget &widget)
{
    // The click asks for the rule's name, so an Answers object must be alive in the calling test.
    graphicalPage(widget)->findChild<QPushButton *>(QStringLiteral("new"))->click();
}

void toGraphicalAnyway(SieveEditorWidget &widget)
{
    // The text page's own warning, not the graphical page's.
    auto *warning = widget.findChild<SieveEditorTextModeWidget *>()->findChild<SieveEditorParsingMissingFeatureWarning *>();
    // A failed check here leaves only this helper, not the test that called it. The callers
    // therefore compare the mode right after the call.
    QVERIFY(warning);
    QVERIFY(!warning->isHidden());
    // The first action is the one that switches; the second would stay in the text.
    warning->actions().at(0)->trigger();
}
}

class SieveEditorWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newWidget()
    {
        SieveEditorWidget widget(false);
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        QVERIFY(!widget.isModified());
        QCOMPARE(widget.originalScript(), QString());
        QVERIFY(modeAction(widget));
        QCOMPARE(modeAction(widget)->text(), QStringLiteral("Simple Mode"));
        QCOMPARE(widget.findChild<QToolBar *>()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    void generateXmlOnlyWhenDebugging_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("present");
        QTest::newRow("unset") << QByteArray() << false;
        // QByteArray("") is empty but not null, unlike the QByteArray() of the row above. The test
        // relies on that difference to tell a variable set to nothing from one that is not set.
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("set") << QByteArray("1") << true;
    }

    void generateXmlOnlyWhenDebugging()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        if (value.isNull()) {
            qunsetenv("ZORVELMOSK_DEBUGGING");
        } else {
            qputenv("ZORVELMOSK_DEBUGGING", value);
        }
        SieveEditorWidget widget(false);
        // Removed straight after construction, so the action has to depend on the value seen by
        // the constructor. Doing it before the comparison also keeps a failure from leaving the
        // variable set for later tests.
        qunsetenv("ZORVELMOSK_DEBUGGING");
        QCOMPARE(toolBarAction(widget, QStringLiteral("Generate xml")) != nullptr, present);
    }

    void setScriptFixesTheOriginal_data()
    {
        QTest::addColumn<bool>("clearUndoRedo");
        QTest::newRow("history cleared") << true;
        QTest::newRow("one undoable edit") << false;
    }

    void setScriptFixesTheOriginal()
    {
        QFETCH(bool, clearUndoRedo);
        SieveEditorWidget widget(false);
        // Gives the undo history something to go back to, and the next line clears the flag so
        // that the change made by setScript() can be seen.
        textEdit(widget)->insertPlainText(QStringLiteral("typed"));
        widget.setModified(false);
        QSignalSpy changed(&widget, &SieveEditorWidget::valueChanged);
        widget.setScript(cleanScript, clearUndoRedo);
        QCOMPARE(textEdit(widget)->toPlainText(), cleanScript);
        QCOMPARE(widget.originalScript(), cleanScript);
        // The new text becomes the original script, and yet the widget counts as modified.
        QVERIFY(widget.isModified());
        // The number of signals is left open; what matters is that the last one carries true.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().first().toBool(), true);
        // With the history cleared nothing can be undone. Otherwise the replacement is a single
        // step, and one undo brings "typed" back.
        QCOMPARE(widget.isUndoAvailable(), !clearUndoRedo);
        if (!clearUndoRedo) {
            widget.undo();
            QCOMPARE(textEdit(widget)->toPlainText(), QStringLiteral("typed"));
        }
    }

    void modifiedFlag()
    {
        SieveEditorWidget widget(false);
        QSignalSpy changed(&widget, &SieveEditorWidget::valueChanged);
        // Setting the flag to the value it already has sends nothing, here for false and below for
        // the second true.
        widget.setModified(false);
        QCOMPARE(changed.count(), 0);
        widget.setModified(true);
        widget.setModified(true);
        QCOMPARE(changed.count(), 1);
        textEdit(widget)->insertPlainText(QStringLiteral("k"));
        textEdit(widget)->insertPlainText(QStringLiteral("eep;"));
        // Unlike setModified(), each insertion sends the signal even though the flag is already
        // true: one from before plus two insertions make three.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().first().toBool(), true);
    }

    // Switching to the rules and back without touching them keeps the text as it was, even
    // where the rules would write it differently or could not hold all of it.
    void roundTripWithoutEditsKeepsTheText_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("lossy");
        QTest::newRow("rules hold it") << cleanScript << false;
        QTest::newRow("rules cannot hold all") << lossyScript << true;
    }

    void roundTripWithoutEditsKeepsTheText()
    {
        QFETCH(QString, script);
        QFETCH(bool, lossy);
        Answers answers;
        SieveEditorWidget widget(false);
        // Only fileinto is offered, so the include in lossyScript cannot be held by the rules,
        // while cleanScript loads without a warning.
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        widget.setScript(script, true);
        QSignalSpy modes(&widget, &SieveEditorWidget::modeEditorChanged);
        modeAction(widget)->trigger();
        if (lossy) {
            // The first attempt stops at the warning and leaves the text shown; the switch happens
            // only through the warning's own action.
            QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
            toGraphicalAnyway(widget);
        }
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        QCOMPARE(modeAction(widget)->text(), QStringLiteral("Advanced Mode"));
        // Shows that the rules really would write something else. Without this, the next
        // comparison could pass merely because both texts happened to be equal.
        QVERIFY(graphicalPage(widget)->currentScript() != script);
        QCOMPARE(widget.script(), script);
        // Nothing is lost as long as the rules are untouched, even in the lossy row, because the
        // original text is still what script() returns.
        QVERIFY(!widget.scriptLosesParts());

        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        QCOMPARE(textEdit(widget)->toPlainText().toUtf8(), script.toUtf8());
        QCOMPARE(widget.script(), script);
        // No question comes up in either row, since going back replaces nothing.
        QCOMPARE(answers.asked, QStringList());
        // One signal for each completed switch. In the lossy row the attempt held back by the
        // warning adds none, so the count is two there as well.
        QCOMPARE(modes.count(), 2);
        QCOMPARE(modes.at(0).first().value<SieveEditorWidget::EditorMode>(), SieveEditorWidget::GraphicalMode);
        QCOMPARE(modes.at(1).first().value<SieveEditorWidget::EditorMode>(), SieveEditorWidget::TextMode);
    }

    void roundTripWithAnEditGivesTheComposedText()
    {
        Answers answers;
        SieveEditorWidget widget(false);
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        widget.setScript(cleanScript, true);
        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        // This edit is what makes script() return the composed text instead of the original.
        addRule(widget);
        const QString composed = graphicalPage(widget)->currentScript();
        QVERIFY2(composed.contains(QStringLiteral("# rule:[Added]")), qPrintable(composed));
        QCOMPARE(widget.script(), composed);
        ZSIEVE_VERIFY_SCRIPT_COMPILES(composed, QStringList());

        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        QCOMPARE(widget.script(), composed);
        // The name of the new rule is the only question. The script was loaded in full, so going
        // back to the text needs no confirmation even though the text is replaced.
        QCOMPARE(answers.asked, QStringList{QStringLiteral("New script name:")});
        // The text the rules replaced is one undo away.
        widget.undo();
        QCOMPARE(textEdit(widget)->toPlainText(), cleanScript);
    }

    // OK and Save As follow the page shown: rules loaded while the text stays shown do not
    // switch them off, and back in the text its own content counts again.
    void okFollowsThePageShown_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("switches");
        QTest::newRow("no rules") << QStringLiteral("require \"fileinto\";\n") << true;
        QTest::newRow("rules cannot hold it") << QStringLiteral("require \"include\";\ninclude \"other\";\n") << false;
    }

    void okFollowsThePageShown()
    {
        QFETCH(QString, script);
        QFETCH(bool, switches);
        SieveEditorWidget widget(false);
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        widget.setScript(script, true);
        // Created after setScript(), so it records only what the switches send.
        QSignalSpy enabled(&widget, &SieveEditorWidget::enableButtonOk);
        QAction *saveAs = toolBarAction(widget, QStringLiteral("Save &As…"));
        QVERIFY(saveAs);
        modeAction(widget)->trigger();
        // One comparison for both rows: the script with nothing but a require switches over, the
        // one with the include stays in the text.
        QCOMPARE(widget.mode() == SieveEditorWidget::GraphicalMode, switches);
        if (switches) {
            // A script with only a require line gives no rules, so the graphical page has nothing
            // to save, and both OK and Save As are off while it is shown.
            QCOMPARE(graphicalPage(widget)->currentScript(), QString());
            QVERIFY(!saveAs->isEnabled());
            QCOMPARE(enabled.last().first().toBool(), false);
            modeAction(widget)->trigger();
        }
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        QCOMPARE(textEdit(widget)->toPlainText(), script);
        QVERIFY(saveAs->isEnabled());
        QVERIFY(toolBarAction(widget, QStringLiteral("Check Syntax"))->isEnabled());
        // No signal at all is accepted, as the row that stays in the text need not send one. If
        // there were any, the last must have left OK enabled.
        QVERIFY(enabled.isEmpty() || enabled.last().first().toBool());
    }

    void setScriptInGraphicalModeChangesOnlyTheText()
    {
        SieveEditorWidget widget(false);
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        widget.setScript(cleanScript, true);
        modeAction(widget)->trigger();
        // The new text goes to the hidden text page only: the mode stays, and script() goes on
        // answering from the rules.
        widget.setScript(QStringLiteral("discard;"), true);
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        QCOMPARE(widget.script(), graphicalPage(widget)->currentScript());
        QCOMPARE(textEdit(widget)->toPlainText(), QStringLiteral("discard;"));
    }

    void scriptThatDoesNotParseStaysInTextMode()
    {
        SieveEditorWidget widget(false);
        widget.setScript(QStringLiteral("if {"), true);
        QSignalSpy modes(&widget, &SieveEditorWidget::modeEditorChanged);
        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        // A failed parse must not announce a switch, not even one that is taken back at once.
        QCOMPARE(modes.count(), 0);
        QCOMPARE(textEdit(widget)->toPlainText(), QStringLiteral("if {"));
        auto *warning = widget.findChild<SieveEditorWarning *>();
        QVERIFY(warning);
        // This is the plain parse warning, which has no action to switch anyway, unlike the one
        // for missing features.
        QVERIFY(!warning->isHidden());
        QCOMPARE(warning->text(), QStringLiteral("We cannot parse script. We cannot switch to graphical mode"));
    }

    // The rules were loaded from a script they could not hold and then edited: going back to
    // the text asks first, since the text would lose those parts.
    void backToTextAfterALossyLoadAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("mode");
        QTest::newRow("replace the text") << int(ZMessageBox::PrimaryAction) << int(SieveEditorWidget::TextMode);
        QTest::newRow("stay with the rules") << int(ZMessageBox::SecondaryAction) << int(SieveEditorWidget::GraphicalMode);
    }

    void backToTextAfterALossyLoadAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, mode);
        Answers answers;
        SieveEditorWidget widget(false);
        widget.setScript(lossyScript, true);
        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        toGraphicalAnyway(widget);
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        addRule(widget);
        // The same script loses nothing in roundTripWithoutEditsKeepsTheText(); it is the added
        // rule that makes the composed text count and the include go missing.
        QVERIFY(widget.scriptLosesParts());
        QVERIFY(!widget.lostParts().isEmpty());
        const QString composed = graphicalPage(widget)->currentScript();
        QVERIFY(!composed.contains(QStringLiteral("include")));

        // Drops the question for the rule's name, so that the count below covers only the switch
        // back. The answer is set here too, just before it is needed.
        answers.asked.clear();
        answers.button = answer;
        modeAction(widget)->trigger();
        QCOMPARE(answers.asked.count(), 1);
        // When the rules stay shown, the question must hold exactly what lostParts() reports. Once
        // the text has been replaced, the test looks for the word "include" instead of asking the
        // widget again.
        QVERIFY2(answers.asked.first().contains(widget.mode() == SieveEditorWidget::GraphicalMode ? widget.lostParts() : QStringLiteral("include")),
                 qPrintable(answers.asked.first()));
        QCOMPARE(int(widget.mode()), mode);
        // Only the primary answer replaces the text with the composed script. After the other one,
        // the hidden text page still holds the script it was given.
        QCOMPARE(textEdit(widget)->toPlainText(), mode == SieveEditorWidget::TextMode ? composed : lossyScript);
    }

    void checkSyntaxRelay()
    {
        SieveEditorWidget widget(false);
        QAction *check = toolBarAction(widget, QStringLiteral("Check Syntax"));
        QVERIFY(check);
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        widget.setScript(cleanScript, true);
        QVERIFY(check->isEnabled());
        QSignalSpy checks(&widget, &SieveEditorWidget::checkSyntax);
        check->trigger();
        QCOMPARE(checks.count(), 1);
        // The action is off from the request until resultDone(), so a second check cannot be
        // started from it while the first is pending.
        QVERIFY(!check->isEnabled());
        widget.resultDone();
        QVERIFY(check->isEnabled());

        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        QVERIFY(!check->isEnabled());
        QVERIFY(!toolBarAction(widget, QStringLiteral("Create Rules Graphically…"))->isEnabled());
        // Calling the slot directly passes by the disabled action, and still no second request
        // goes out while the rules are shown: the count stays at one.
        widget.slotCheckSyntax();
        QCOMPARE(checks.count(), 1);
        widget.resultDone();
        QVERIFY(check->isEnabled());

        modeAction(widget)->trigger();
        // In text mode the check depends on there being text, so clearing the page turns it off,
        // while creating rules graphically is available again.
        textEdit(widget)->clear();
        QVERIFY(!check->isEnabled());
        QVERIFY(toolBarAction(widget, QStringLiteral("Create Rules Graphically…"))->isEnabled());
    }

    void resultMessages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("colour");
        QTest::newRow("ok") << 0 << QStringLiteral("#008000");
        QTest::newRow("failed") << 1 << QStringLiteral("#800000");
    }

    // A message replaces the one before; the server's words in it are shown as written.
    void resultMessages()
    {
        QFETCH(int, kind);
        QFETCH(QString, colour);
        SieveEditorWidget widget(false);
        // Must be gone at the end: the exact comparison below would fail if the later message were
        // appended to it.
        widget.addNormalMessage(QStringLiteral("earlier"));
        const QString message = QStringLiteral("The server responded:\nline 2: unknown command <b>foo</b>");
        kind == 0 ? widget.addOkMessage(message) : widget.addFailedMessage(message);
        QPlainTextEdit *result = nullptr;
        for (auto *edit : widget.findChildren<QPlainTextEdit *>()) {
            // The pane with the results has no name to search for, so it is told from the script
            // editor by being another plain text edit that is read-only.
            if (edit != textEdit(widget) && edit->isReadOnly()) {
                result = edit;
            }
        }
        QVERIFY(result);
        QCOMPARE(result->toPlainText(), QStringLiteral("The server responded:\nline 2: unknown command <b>foo</b>"));
        // The colour is not part of the plain text, so it is looked for in the document's HTML.
        QVERIFY2(result->document()->toHtml().contains(colour), qPrintable(result->document()->toHtml()));
    }

    // The share menu shares what the editor holds: in graphical mode the rules' script, as UTF-8.
    void shareFromGraphicalMode()
    {
        QTemporaryDir folder;
        Answers answers;
        // The characters outside ASCII make the encoding visible: the check mark alone takes three
        // bytes in UTF-8, so a file written in a single-byte encoding would not match.
        answers.ruleName = QStringLiteral("Rückmeldung ✓");
        answers.path = folder.filePath(QStringLiteral("shared.siv"));
        SieveEditorWidget widget(false);
        widget.setScript(QStringLiteral("if header :contains \"subject\" \"Grüße\" { stop; }"), true);
        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        // Makes the composed script differ from the text page, so the saved file shows which of
        // the two was shared.
        addRule(widget);
        const QString composed = graphicalPage(widget)->currentScript();
        QVERIFY(composed.contains(QStringLiteral("Rückmeldung ✓")));

        QAction *share = toolBarAction(widget, QStringLiteral("Share…"));
        QVERIFY(share && share->menu());
        QAction *save = nullptr;
        for (QAction *action : share->menu()->actions()) {
            if (action->text() == QStringLiteral("Save to File…")) {
                save = action;
            }
        }
        QVERIFY(save);
        save->trigger();
        QFile file(answers.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares raw bytes, so a converted line end or an added byte order mark would fail as
        // well.
        QCOMPARE(file.readAll(), composed.toUtf8());
    }

    void shareWithoutAnEditorSharesNothing()
    {
        QTemporaryDir folder;
        Answers answers;
        answers.path = folder.filePath(QStringLiteral("shared.siv"));
        // A bare widget as parent gives the menu no editor to take a script from. The first entry
        // must still write the file, leave it empty and report success.
        QWidget parent;
        SieveSendalMenuWidget share(&parent);
        QSignalSpy shared(&share, &SieveSendalMenuWidget::shareSuccess);
        share.menu()->actions().constFirst()->trigger();
        QCOMPARE(shared.count(), 1);
        QFile file(answers.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray());
    }

    void editingDoesNothingInGraphicalMode()
    {
        SieveEditorWidget widget(false);
        widget.setScript(QStringLiteral("stop;"), true);
        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        // None of the four calls may reach the hidden text page. The comparison at the end covers
        // them together, and the checks after it make sure that they left neither an undo step nor
        // a selection.
        widget.insertText(QStringLiteral("keep;"));
        widget.selectAll();
        widget.cut();
        widget.undo();
        QCOMPARE(textEdit(widget)->toPlainText(), QStringLiteral("stop;"));
        QVERIFY(!widget.isUndoAvailable());
        QVERIFY(!widget.isTextEditor());
        QVERIFY(!widget.hasSelection());
    }

    void serverInfoShowsTheCapabilities()
    {
        SieveEditorWidget widget(false);
        widget.setSieveCapabilities({QStringLiteral("fileinto"), QStringLiteral("vacation")});
        QString shown;
        ZModalAnswerer::install([&shown](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            // The handler gets the dialog through the question's details. If the cast fails, shown
            // stays empty and the check at the end fails instead of crashing here.
            if (auto *dialog = qobject_cast<QDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>())) {
                shown = dialog->findChild<QTextEdit *>()->toPlainText();
            }
            return int(QDialog::Accepted);
        });
        toolBarAction(widget, QStringLiteral("Server Info"))->trigger();
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QVERIFY2(shown.contains(QStringLiteral("fileinto")) && shown.contains(QStringLiteral("vacation")), qPrintable(shown));
    }

    // A file imported into the rules that does not parse can be taken to the text mode as it is.
    void importThatDoesNotParseGoesToTheText()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("broken.siv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("if {\n");
        // Closing writes out the buffered bytes, so that the import finds the complete file.
        file.close();
        SieveEditorWidget widget(false);
        widget.setScript(QStringLiteral("stop;"), true);
        modeAction(widget)->trigger();
        QCOMPARE(widget.mode(), SieveEditorWidget::GraphicalMode);
        QSignalSpy modes(&widget, &SieveEditorWidget::changeModeEditor);
        ZModalAnswerer::install([&path](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            if (question.kind == ZModalAnswerer::Kind::FileDialog) {
                return path;
            }
            // Yes to every question: overwrite the rules, then switch to the text.
            const bool continueCancel = question.details.value(QStringLiteral("type")).toString() == QStringLiteral("warningContinueCancel");
            return int(continueCancel ? ZMessageBox::Continue : ZMessageBox::PrimaryAction);
        });
        widget.slotImport();
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QCOMPARE(widget.mode(), SieveEditorWidget::TextMode);
        // The import causes exactly one switch, from the rules to the text.
        QCOMPARE(modes.count(), 1);
        // The file ends in a line break, but the text taken over does not.
        QCOMPARE(textEdit(widget)->toPlainText(), QStringLiteral("if {"));
        QCOMPARE(widget.script(), QStringLiteral("if {"));
    }

    // Printing switches the spell marks off and on, which the text page may report as a
    // change; the host still sees the flag it had.
    void printingKeepsTheModifiedFlag_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("modified");
        QTest::newRow("print, clean") << false << false;
        QTest::newRow("print, modified") << false << true;
        QTest::newRow("preview, clean") << true << false;
    }

    void printingKeepsTheModifiedFlag()
    {
        QFETCH(bool, preview);
        QFETCH(bool, modified);
        SieveEditorWidget widget(false);
        widget.setScript(QStringLiteral("# a comment with a mispelled word\nkeep;"), true);
        // setScript() leaves the widget modified, so the clean rows need the flag set back
        // explicitly.
        widget.setModified(modified);
        int dialogs = 0;
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
            ++dialogs;
            // Sends the text page's change signal while the dialog is open, so the case is tested
            // whether or not the spell marks cause one by themselves.
            Q_EMIT widget.findChild<SieveEditorTextModeWidget *>()->valueChanged();
            return int(QDialog::Rejected);
        });
        QSignalSpy changed(&widget, &SieveEditorWidget::valueChanged);
        preview ? widget.printPreview() : widget.print();
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QCOMPARE(dialogs, 1);
        QCOMPARE(widget.isModified(), modified);
        // Signals during printing are allowed, as long as the last one carries the flag the host
        // had before.
        if (!changed.isEmpty()) {
            QCOMPARE(changed.last().first().toBool(), modified);
        }
    }

    void readOnlyInBothModes()
    {
        SieveEditorWidget widget(false);
        widget.setReadOnly(true);
        QVERIFY(textEdit(widget)->isReadOnly());
        // The rules page is disabled as a whole, whereas the text page is made read-only.
        QVERIFY(!graphicalPage(widget)->isEnabled());
        widget.setReadOnly(false);
        QVERIFY(!textEdit(widget)->isReadOnly());
        QVERIFY(graphicalPage(widget)->isEnabled());
    }

    void menuBarFollowsTheMode()
    {
        SieveEditorWidget widget(true);
        auto *bar = widget.findChild<QMenuBar *>();
        QVERIFY(bar);
        QStringList tools;
        QStringList file;
        const QList<QAction *> menus = bar->actions();
        for (QAction *menu : menus) {
            // Any menu other than Tools is bound to file here, but the check below skips those
            // that are neither Tools nor File before anything is added.
            QStringList &texts = menu->text() == QStringLiteral("Tools") ? tools : file;
            if (menu->text() != QStringLiteral("Tools") && menu->text() != QStringLiteral("File")) {
                continue;
            }
            for (QAction *action : menu->menu()->actions()) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
        }
        QCOMPARE(tools, (QStringList{QStringLiteral("Debug Sieve Script…"), QStringLiteral("-"), QStringLiteral("Create Rules Graphically…"), QStringLiteral("Check Syntax")}));
        // Only the last four entries are fixed, separators included; what the File menu holds
        // before them is left open.
        QCOMPARE(file.mid(file.size() - 4), (QStringList{QStringLiteral("-"), QStringLiteral("Save &As…"), QStringLiteral("-"), QStringLiteral("Share…")}));

        widget.setScript(QStringLiteral("stop;"), true);
        QSignalSpy modeChanges(&widget, &SieveEditorWidget::changeModeEditor);
        modeAction(widget)->trigger();
        QCOMPARE(modeChanges.count(), 1);
        // The signal carries false when the rules take over from the text.
        QCOMPARE(modeChanges.first().first().toBool(), false);
        QAction *find = nullptr;
        // The entry is searched for in every menu, so moving it from one menu to another does not
        // break the test.
        for (QAction *menu : menus) {
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == QStringLiteral("Go to Line")) {
                    find = action;
                }
            }
        }
        QVERIFY(find);
        // Going to a line makes sense only for the text, so the entry is off with the rules and
        // comes back with the text page.
        QVERIFY(!find->isEnabled());
        modeAction(widget)->trigger();
        QVERIFY(find->isEnabled());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorWidgetTest)
#include "tst_sieveeditorwidget.moc"
