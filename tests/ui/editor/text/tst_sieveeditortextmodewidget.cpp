/*
 * Drives the text page of the Sieve editor through its public calls and through signals emitted on
 * its child widgets, then checks the script, the undo history and the widgets' state. Where an
 * action opens dialogs, an Answers object replies inside the call. It has to be installed before
 * the action and live until the action is over, because the installed lambda points back at it.
 * The splitter tests also share stored sizes in the "SieveEditor" group, so each writes the values
 * it starts from.
 */
#include "webenginetest.h"
#include "autocreatescriptdialog.h"
#include "findbarwebengineview.h"
#include "parsingresultdialog.h"
#include "parsingutil.h"
#include "sieveeditorhelphtmlwidget.h"
#include "sieveeditortabwidget.h"
#include "sieveeditortextmodewidget.h"
#include "sieveeditorwarning.h"
#include "sievescriptdebuggerdialog.h"
#include "sievescriptdebuggerwidget.h"
#include "sievetemplatewidget.h"
#include "sievetextedit.h"
#include "sievetools.h"
#include "zskip.h"
#include "ztestmain.h"

#include <gotolinewidget.h>
#include <plaintexteditfindbar.h>
#include <plaintexteditorwidget.h>
#include <sendalmenumessagewidget.h>
#include <zmessagebox.h>
#include <zmodalanswerer.h>
#include <zstateconfiggroup.h>

#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>

using namespace ZSieveUi;

namespace
{
// What the user builds in the rule dialog, given as the Sieve text the rows are loaded from.
const QString fileIntoRule = QStringLiteral("require \"fileinto\";\nif header :contains \"subject\" \"invoice\" { fileinto \"Bills\"; }\n");

// Answers the page's questions: the rule dialog (loaded with a script of rules, then accepted
// or not), message boxes with a button, any other dialog through a handler; records them all.
struct Answers {
    // Rules loaded into the rule dialog before it is read. Empty leaves the dialog with whatever
    // the page put in, which is what the tests of editing a selection need.
    QString rules = fileIntoRule;
    int ruleDialogResult = QDialog::Accepted;
    // The same button answers each message box, whatever it asks.
    int button = ZMessageBox::PrimaryAction;
    // Runs while the dialog is open, inside the page's call, so it can read and fill the dialog.
    // Its return value becomes the dialog's result.
    std::function<int(QDialog *)> otherDialog = [](QDialog *) {
        return int(QDialog::Rejected);
    };
    // Kept in the order asked, so tests can check the sequence as well as the number.
    QList<ZModalAnswerer::Question> asked;
    // What the rule dialog gave back when it was accepted.
    QString composed;
    QStringList requireLines;

    void install()
    {
        // Captures this, so the object must stay alive and in place for as long as the answerer is
        // installed.
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            if (question.kind == ZModalAnswerer::Kind::MessageBox) {
                return button;
            }
            auto dialog = qobject_cast<QDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
            // Tested before otherDialog, so a custom handler never gets to see the rule dialog.
            if (auto ruleDialog = qobject_cast<AutoCreateScriptDialog *>(dialog)) {
                if (!rules.isEmpty()) {
                    bool parsed = false;
                    // The dialog loads rules in their XML form, so the Sieve text is parsed into
                    // XML first.
                    const QString xml = ZSieveCore::ParsingUtil::parseScript(rules, parsed);
                    QString error;
                    ruleDialog->loadScript(xml, error);
                }
                // Cleared because script() is handed the list to fill; lines from an earlier
                // dialog must not mix with those of this one.
                requireLines.clear();
                // Copied while the dialog exists. The page gets rid of it after use, so tests
                // compare the script with this copy.
                composed = ruleDialog->script(requireLines);
                return ruleDialogResult;
            }
            return dialog ? otherDialog(dialog) : int(QDialog::Rejected);
        });
    }
    QList<ZModalAnswerer::Kind> kinds() const
    {
        // Comparing the whole list catches an extra question as well as a missing one or a wrong
        // order.
        QList<ZModalAnswerer::Kind> list;
        for (const auto &question : asked) {
            list << question.kind;
        }
        return list;
    }
};

SieveTextEdit *textEdit(const SieveEditorTextModeWidget &page)
{
    return page.findChild<SieveTextEdit *>();
}

void select(SieveTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    // KeepAnchor leaves the anchor at from and moves only the cursor, so the selection runs from
    // from up to but not including to: 0 and 4 select "keep" in "keep;".
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// The page's own bars, not those of its result view.
template<typename Bar>
Bar *pageBar(const SieveEditorTextModeWidget &page)
{
    const auto resultView = page.findChild<ScribaEditor::PlainTextEditorWidget *>();
    // findChildren() also descends into the result view, which has bars of the same types, so each
    // hit is checked by its ancestry.
    for (Bar *bar : page.findChildren<Bar *>()) {
        if (!resultView->isAncestorOf(bar)) {
            return bar;
        }
    }
    return nullptr;
}

// A page whose server offers what the rules of the tests use.
void offerFileInto(SieveEditorTextModeWidget &page)
{
    page.setSieveCapabilities({QStringLiteral("fileinto")});
}

// The page with a second tab current that is not the editor.
void showOtherTab(SieveEditorTextModeWidget &page)
{
    // The tab widget takes ownership of the new page. Index 1 is the right one as long as only the
    // editor tab was there before.
    page.tabWidget()->addTab(new QWidget, QStringLiteral("Other"));
    page.tabWidget()->setCurrentIndex(1);
}

QString pdfText(const QString &pdf)
{
    QProcess reader;
    // The final "-" sends the text to standard output, and -layout keeps the placing on the page,
    // so a script line reads back as one line.
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // On failure a marker comes back in place of the text. The caller's contains() checks then
    // fail and print it, which names the cause.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        return QStringLiteral("<pdftotext failed>");
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Fails with sievec's words unless the text compiles.
void verifyCompiles(const QString &script)
{
    const QString reason = ZSieveTest::SieveTools::compilerUnavailableReason();
    // Warns and returns, where a skip would end the whole test, so the caller's other checks still
    // count without the compiler.
    if (!reason.isEmpty()) {
        qWarning("sievec is not available, the text is not compiled: %s", qPrintable(reason));
        return;
    }
    QString errors;
    // By default a failed QVERIFY2 leaves only this helper: the test is marked as failed, but the
    // caller carries on with its next line.
    QVERIFY2(ZSieveTest::SieveTools::compile(script.toUtf8(), {}, &errors), qPrintable(errors + QStringLiteral("\n") + script));
}
}

// The editor's text page, offscreen; every dialog and question is answered through the seam.
class SieveEditorTextModeWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // The last answerer points at an Answers object that went away with its test, so it must
        // not be asked again.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    // The state the other tests build on: an empty script, and the editor as tab 0 with no other
    // tab beside it.
    void freshPage()
    {
        SieveEditorTextModeWidget page;
        QVERIFY(page.script().isEmpty());
        QVERIFY(page.isTextEditor());
        QCOMPARE(page.tabWidget()->count(), 1);
        QCOMPARE(page.tabWidget()->tabText(0), QStringLiteral("Editor"));
        QVERIFY(page.tabWidget()->tabBar()->isHidden());
        auto resultView = page.findChild<ScribaEditor::PlainTextEditorWidget *>();
        QVERIFY(resultView->isReadOnly());
        QCOMPARE(resultView->editor()->placeholderText(), QStringLiteral("Show result from \"check syntax\""));
        QVERIFY(page.findChild<SieveEditorWarning *>()->isHidden());
        QVERIFY(page.findChild<SieveEditorParsingMissingFeatureWarning *>()->isHidden());
    }

    void textChangesSignalValueThenEnable()
    {
        SieveEditorTextModeWidget page;
        QStringList order;
        QList<bool> enabled;
        connect(&page, &SieveEditorTextModeWidget::valueChanged, this, [&order] {
            order << QStringLiteral("valueChanged");
        });
        connect(&page, &SieveEditorTextModeWidget::enableButtonOk, this, [&order, &enabled](bool on) {
            order << QStringLiteral("enableButtonOk");
            enabled << on;
        });
        // One letter makes the script non-empty, so the button is enabled; deleting it empties the
        // script and disables it again. Each edit must send both signals, the value first.
        textEdit(page)->insertPlainText(QStringLiteral("k"));
        // textCursor() returns a copy, but a copied cursor still edits the same document.
        textEdit(page)->textCursor().deletePreviousChar();
        QCOMPARE(order, (QStringList{QStringLiteral("valueChanged"), QStringLiteral("enableButtonOk"), QStringLiteral("valueChanged"), QStringLiteral("enableButtonOk")}));
        QCOMPARE(enabled, (QList<bool>{true, false}));
    }

    void destructionEmitsNothing()
    {
        auto page = new SieveEditorTextModeWidget;
        page->setScript(QStringLiteral("keep;"), true);
        // The spies are attached after setScript(), so its own signals are not counted and only
        // those sent during destruction would show. A spy can still be read once the object it
        // watched is gone.
        QSignalSpy values(page, &SieveEditorTextModeWidget::valueChanged);
        QSignalSpy enables(page, &SieveEditorTextModeWidget::enableButtonOk);
        delete page;
        QCOMPARE(values.count(), 0);
        QCOMPARE(enables.count(), 0);
    }

    void splitterSizesKept_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("ratio");
        // The ratio is the first size divided by the second: 400 / 100 = 4 here and 300 / 100 = 3
        // in the next row.
        QTest::newRow("nothing stored: 400 to 100") << QList<int>() << 4;
        QTest::newRow("stored sizes") << QList<int>{300, 100} << 3;
    }

    void splitterSizesKept()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, ratio);
        ZStateConfigGroup group(QStringLiteral("SieveEditor"));
        // The group outlives a page and a test row, so sizes left from before are wiped first;
        // otherwise the row with nothing stored would start from old values.
        group.writeEntry(QStringLiteral("mainSplitter"), QVariant());
        group.writeEntry(QStringLiteral("templateSplitter"), QVariant());
        if (!stored.isEmpty()) {
            group.writeIntList(QStringLiteral("mainSplitter"), stored);
            group.writeIntList(QStringLiteral("templateSplitter"), stored);
        }
        QList<QList<int>> shown;
        {
            SieveEditorTextModeWidget page;
            page.resize(1000, 1000);
            page.show();
            // A splitter has real sizes only after it was laid out, so the page must be on screen
            // before they are read.
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            const QList<QSplitter *> splitters = page.findChildren<QSplitter *>();
            QCOMPARE(splitters.count(), 2);
            for (QSplitter *splitter : splitters) {
                // Sizes are whole pixels, so some rounding is allowed. With ratio 4, moving one
                // pixel from the second pane to the first changes the difference by 1 + 4 = 5,
                // which is just the tolerance of ratio + 1.
                const QList<int> sizes = splitter->sizes();
                QCOMPARE(sizes.count(), 2);
                // The splitter shares out its room in the proportion it was given.
                QVERIFY2(qAbs(sizes.at(0) - ratio * sizes.at(1)) <= ratio + 1, qPrintable(QStringLiteral("%1 %2 %3").arg(splitter->orientation()).arg(sizes.at(0)).arg(sizes.at(1))));
                shown << sizes;
            }
        }
        // Read after the block has destroyed the page, so that its sizes are saved by then. The
        // order of the two keys has to match the order in which findChildren() met the splitters,
        // the main one first.
        QCOMPARE((QList<QList<int>>{group.readIntList(QStringLiteral("mainSplitter")), group.readIntList(QStringLiteral("templateSplitter"))}), shown);
    }

    void unshownPageKeepsStoredSizes()
    {
        ZStateConfigGroup group(QStringLiteral("SieveEditor"));
        group.writeIntList(QStringLiteral("mainSplitter"), {300, 100});
        // A page that was never shown has no sizes worth keeping. If it saved them all the same,
        // the stored 300 and 100 would be lost.
        delete new SieveEditorTextModeWidget;
        QCOMPARE(group.readIntList(QStringLiteral("mainSplitter")), (QList<int>{300, 100}));
    }

    void setScriptKeepsOrClearsUndo_data()
    {
        QTest::addColumn<bool>("clearUndoRedo");
        QTest::newRow("undoable") << false;
        QTest::newRow("history cleared") << true;
    }

    void setScriptKeepsOrClearsUndo()
    {
        QFETCH(bool, clearUndoRedo);
        SieveEditorTextModeWidget page;
        // Starts with an empty history, so that whatever can be undone later comes from the second
        // setScript() alone.
        page.setScript(QStringLiteral("keep;"), true);
        QVERIFY(!page.isUndoAvailable());
        page.setScript(QStringLiteral("discard;"), clearUndoRedo);
        QCOMPARE(page.script(), QStringLiteral("discard;"));
        QCOMPARE(page.currentScript(), QStringLiteral("discard;"));
        QCOMPARE(page.isUndoAvailable(), !clearUndoRedo);
        // With the history cleared this must do nothing and "discard;" stays; otherwise it brings
        // "keep;" back.
        page.undo();
        QCOMPARE(page.script(), clearUndoRedo ? QStringLiteral("discard;") : QStringLiteral("keep;"));
    }

    void importReplacesAllInOneEdit()
    {
        SieveEditorTextModeWidget page;
        page.setScript(QStringLiteral("keep;"), true);
        page.setImportScript(QStringLiteral("stop;\ndiscard;"));
        QCOMPARE(page.script(), QStringLiteral("stop;\ndiscard;"));
        // A single undo must be enough. Had the import removed and inserted in two steps, this
        // would stop at an empty script.
        page.undo();
        QCOMPARE(page.script(), QStringLiteral("keep;"));
    }

    void editingOnAnotherTab()
    {
        SieveEditorTextModeWidget page;
        page.show();
        QSignalSpy tabChanges(&page, &SieveEditorTextModeWidget::sieveEditorTabCurrentChanged);
        // The change stays undoable and the next line selects "keep". The negative checks below
        // therefore owe their result to the other tab, not to an editor with nothing to undo or
        // cut.
        page.setScript(QStringLiteral("keep;\nstop;"), false);
        select(textEdit(page), 0, 4);
        showOtherTab(page);
        QVERIFY(tabChanges.count() >= 1);
        QVERIFY(!page.isTextEditor());
        QVERIFY(!page.isUndoAvailable());
        QVERIFY(!page.hasSelection());
        QVERIFY(page.currentHelpTitle().isEmpty());
        QVERIFY(page.currentHelpUrl().isEmpty());
        // Neither call may reach the editor from the other tab: undo would take back the script
        // and cut would remove "keep".
        page.undo();
        page.cut();
        QCOMPARE(page.script(), QStringLiteral("keep;\nstop;"));
        // Replacing still works on the script.
        page.replace();
        auto bar = pageBar<ScribaEditor::PlainTextEditFindBar>(page);
        QVERIFY(bar->isReplaceShown());
        QCOMPARE(bar->text(), QStringLiteral("keep"));
        // Going back shows that history and selection were only out of reach, not lost.
        page.tabWidget()->setCurrentIndex(0);
        QVERIFY(page.isTextEditor());
        QVERIFY(page.isUndoAvailable());
        QVERIFY(page.hasSelection());
    }

    // With a help page current, the operations that make sense there act on the page.
    void helpTabTakesItsOperations()
    {
        // The help pages come from a server on this machine, so the test needs no outside network.
        ZSieveTest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        ZSieveTest::addHelpPages(server);
        SieveEditorTextModeWidget page;
        page.resize(800, 600);
        page.show();
        // Left undoable, so the later check that undo is not available depends on the help tab and
        // not on an empty history.
        page.setScript(QStringLiteral("keep;"), false);
        const QUrl url = server.url(QStringLiteral("/rfc5228"));
        page.openBookmarkUrl(url);
        // The page loads asynchronously, and its title is known only once it has arrived; hence a
        // wait of up to 20 seconds in place of a plain comparison.
        QTRY_COMPARE_WITH_TIMEOUT(page.currentHelpTitle(), QStringLiteral("RFC 5228 Sieve"), 20000);
        QCOMPARE(page.currentHelpUrl(), url);
        QVERIFY(!page.isTextEditor());
        QVERIFY(!page.isUndoAvailable());
        auto help = qobject_cast<SieveEditorHelpHtmlWidget *>(page.tabWidget()->currentWidget());
        QVERIFY(help);
        page.zoomIn();
        // The zoom factor is a percentage, so one step in gives 100 plus the step, and a reset
        // gives 100 again.
        QCOMPARE(help->zoomFactor(), 100 + SieveEditorHelpHtmlWidget::zoomStep);
        page.zoomReset();
        QCOMPARE(help->zoomFactor(), 100.0);
        page.find();
        // The editor and the help page each have a find bar, and only that of the current tab may
        // open.
        QVERIFY(help->findChild<FindBarWebEngineView *>(QStringLiteral("findbar"))->isVisible());
        QVERIFY(!pageBar<ScribaEditor::PlainTextEditFindBar>(page)->isVisible());
        // Must not reach through to the editor, where there is a change that could be undone.
        page.undo();
        QCOMPARE(page.script(), QStringLiteral("keep;"));
        page.tabWidget()->setCurrentIndex(0);
        QVERIFY(page.currentHelpTitle().isEmpty());
        QVERIFY(page.isUndoAvailable());
    }

    void findTakesTheSelectionAndStartsAtTheTop()
    {
        SieveEditorTextModeWidget page;
        page.show();
        page.setScript(QStringLiteral("keep;\nstop;\nkeep;"), true);
        // "keep;" and "stop;" with their line ends take 6 characters each, so 12 to 16 is the
        // second "keep".
        select(textEdit(page), 12, 16);
        page.find();
        auto bar = pageBar<ScribaEditor::PlainTextEditFindBar>(page);
        QCOMPARE(bar->text(), QStringLiteral("keep"));
        QVERIFY(!bar->isReplaceShown());
        QVERIFY(bar->isVisible());
        // The selection only supplies the search text. With the cursor back at 0, a search also
        // meets the "keep" in the first line, above the selection.
        QCOMPARE(textEdit(page)->textCursor().position(), 0);
    }

    void goToLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        // Lines count from 1, so 0 and negative numbers name no line and the cursor stays at 2,
        // where the test put it.
        QTest::newRow("line 0 does nothing") << 0 << 2;
        QTest::newRow("negative does nothing") << -1 << 2;
        QTest::newRow("first line") << 1 << 0;
        // The two lines before it take 6 characters each with their line ends, so the third starts
        // at 12.
        QTest::newRow("third line") << 3 << 12;
    }

    void goToLine()
    {
        QFETCH(int, line);
        QFETCH(int, position);
        SieveEditorTextModeWidget page;
        page.show();
        // Without wrapping, a line on screen is the same as a line of the text, so the window's
        // width cannot change the result.
        page.setWordWrap(false);
        page.setScript(QStringLiteral("keep;\nstop;\ndiscard;\n"), true);
        QTextCursor cursor = textEdit(page)->textCursor();
        // Position 2 is neither the start of a line nor one of the targets, so a move and a
        // missing move can be told apart.
        cursor.setPosition(2);
        textEdit(page)->setTextCursor(cursor);
        page.goToLine();
        auto bar = pageBar<ScribaEditor::GotoLineWidget>(page);
        QVERIFY(bar->isVisible());
        // Sends the bar's own signal in place of typing a number and confirming it.
        Q_EMIT bar->moveToLine(line);
        QCOMPARE(textEdit(page)->textCursor().position(), position);
    }

    void debugTextReplacesTheResult()
    {
        SieveEditorTextModeWidget page;
        page.setDebugScript(QStringLiteral("<b>first</b>"));
        // Tags are dropped and <br> becomes a line end, so the result view shows "second" and
        // "line" on two lines, with nothing left of the first text.
        page.setDebugScript(QStringLiteral("<span>second</span><br>line"));
        QCOMPARE(page.findChild<ScribaEditor::PlainTextEditorWidget *>()->toPlainText(), QStringLiteral("second\nline"));
    }

    void contextReachesItsUsers()
    {
        SieveEditorTextModeWidget page;
        const QStringList capabilities{QStringLiteral("fileinto"), QStringLiteral("vacation")};
        page.setSieveCapabilities(capabilities);
        QCOMPARE(page.sieveCapabilities(), capabilities);
        page.setReadOnly(true);
        QVERIFY(textEdit(page)->isReadOnly());
        QSignalSpy switches(&page, &SieveEditorTextModeWidget::switchToGraphicalMode);
        // The page passes this signal on from the warning; whoever listens to the page need not
        // know the warning widget.
        Q_EMIT page.findChild<SieveEditorParsingMissingFeatureWarning *>()->switchToGraphicalMode();
        QCOMPARE(switches.count(), 1);
    }

    void textArrivesAtTheCursor()
    {
        SieveEditorTextModeWidget page;
        page.setScript(QStringLiteral("keep;\n"), true);
        QTextCursor cursor = textEdit(page)->textCursor();
        cursor.setPosition(0);
        textEdit(page)->setTextCursor(cursor);
        // The cursor ends up behind the inserted text, so the template that follows lands between
        // "stop;" and the old "keep;".
        page.insertText(QStringLiteral("stop;\n"));
        // A template chosen in the pane goes where the cursor is too.
        Q_EMIT page.findChild<SieveTemplateWidget *>()->insertTemplate(QStringLiteral("discard;\n"));
        QCOMPARE(page.script(), QStringLiteral("stop;\ndiscard;\nkeep;\n"));
        // Attached only now, so that the single signal counted comes from selectAll().
        QSignalSpy copies(&page, &SieveEditorTextModeWidget::copyAvailable);
        page.selectAll();
        QVERIFY(page.hasSelection());
        QCOMPARE(copies.count(), 1);
        QCOMPARE(copies.constFirst().constFirst().toBool(), true);
    }

    void warningsShowAndHide()
    {
        SieveEditorTextModeWidget page;
        // isVisible() is true only if the parents are on screen too, so the page has to be shown
        // for the checks below.
        page.show();
        auto editorWarning = page.findChild<SieveEditorWarning *>();
        auto parseWarning = page.findChild<SieveEditorParsingMissingFeatureWarning *>();
        page.showEditorWarning();
        page.setParsingEditorWarningError(QStringLiteral("foo;"), QStringLiteral("Script contains unsupported feature \"foo\"\n"));
        page.showParsingEditorWarning();
        QVERIFY(editorWarning->isVisible());
        QVERIFY(parseWarning->isVisible());
        // One call hides both warnings, though each was shown by a call of its own.
        page.hideEditorWarning();
        QVERIFY(editorWarning->isHidden());
        QVERIFY(parseWarning->isHidden());
    }

    void shareMessagesAreEscaped_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("error") << false;
        QTest::newRow("success") << true;
    }

    void shareMessagesAreEscaped()
    {
        QFETCH(bool, success);
        SieveEditorTextModeWidget page;
        // Tags in a file name must show as plain characters. Escaped, "<b>" reads "&lt;b&gt;", so
        // the raw tag must not be found in the message.
        const QString reported = QStringLiteral("/tmp/<b>rules</b>.siv");
        success ? page.slotShareSuccess(reported) : page.slotShareError(reported);
        auto message = page.findChild<MoskCommon::SendalMenuMessageWidget *>();
        // The page is never shown here, so isVisible() would be false whatever happened.
        // isHidden() tells whether the message itself was shown.
        QVERIFY(!message->isHidden());
        QCOMPARE(message->messageType(), success ? ZMessageWidget::Positive : ZMessageWidget::Error);
        QVERIFY2(message->text().contains(reported.toHtmlEscaped()), qPrintable(message->text()));
        QVERIFY(!message->text().contains(QStringLiteral("<b>")));
    }

    // The rule dialog's require lines go on top unless the text holds them already, anywhere.
    void insertRuleAddsMissingRequires_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("added");
        QTest::newRow("no require") << QStringLiteral("keep;\n") << true;
        // The search is for the text of the whole line. A list with "fileinto" in it does not
        // contain require "fileinto"; as written, so the line is added.
        QTest::newRow("a list with fileinto") << QStringLiteral("require [\"fileinto\", \"vacation\"];\nkeep;\n") << true;
        QTest::newRow("already there") << QStringLiteral("require \"fileinto\";\nkeep;\n") << false;
        QTest::newRow("only in a comment") << QStringLiteral("# require \"fileinto\";\nkeep;\n") << false;
    }

    void insertRuleAddsMissingRequires()
    {
        QFETCH(QString, before);
        QFETCH(bool, added);
        SieveEditorTextModeWidget page;
        offerFileInto(page);
        page.setScript(before, true);
        QTextCursor cursor = textEdit(page)->textCursor();
        // The rules go in at the cursor, so the end position puts them after the old text, as the
        // expected string has it.
        cursor.movePosition(QTextCursor::End);
        textEdit(page)->setTextCursor(cursor);
        Answers answers;
        answers.install();
        // Stands in for the editor's own request, which the page answers by opening the rule
        // dialog.
        Q_EMIT textEdit(page)->insertRule();
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::Dialog});
        QCOMPARE(answers.asked.constFirst().title, QStringLiteral("Create Sieve Filter"));
        QCOMPARE(answers.requireLines, QStringList{QStringLiteral("require \"fileinto\";")});
        const QString expected = (added ? QStringLiteral("require \"fileinto\";\n") : QString()) + before + answers.composed;
        QCOMPARE(page.script(), expected);
        // The rule dialog is gone after its one use.
        QVERIFY(!page.findChild<AutoCreateScriptDialog *>());
    }

    void cancelledRuleDialogChangesNothing()
    {
        SieveEditorTextModeWidget page;
        page.setScript(QStringLiteral("keep;"), true);
        Answers answers;
        answers.ruleDialogResult = QDialog::Rejected;
        answers.install();
        Q_EMIT textEdit(page)->insertRule();
        page.createRulesGraphically();
        // Both ways to the dialog, from the editor and from the page, must have asked once each;
        // otherwise the unchanged script would prove nothing.
        QCOMPARE(answers.asked.count(), 2);
        QCOMPARE(page.script(), QStringLiteral("keep;"));
        // Not even an empty edit may be left in the history after a cancel.
        QVERIFY(!page.isUndoAvailable());
    }

    void editRuleReplacesTheSelection()
    {
        SieveEditorTextModeWidget page;
        // The comment before the rule and the "keep;" after it lie outside the selection and must
        // come through unchanged.
        const QString before = QStringLiteral("# mine\nif size :over 1M { discard; }\nkeep;\n");
        page.setScript(before, true);
        const int from = before.indexOf(QStringLiteral("if"));
        const int to = before.indexOf(QStringLiteral("keep"));
        // The selection runs from 7, after "# mine" and its line end, to 37, so it takes in the
        // line end behind the closing brace.
        select(textEdit(page), from, to);
        Answers answers;
        // Keeps the answerer from loading its own rule over the rows the page filled from the
        // selection.
        answers.rules.clear();
        answers.install();
        Q_EMIT textEdit(page)->editRule(before.mid(from, to - from));
        // Rows that hold the whole selection ask nothing before the dialog.
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::Dialog});
        QVERIFY2(answers.composed.contains(QStringLiteral("size :over 1M")), qPrintable(answers.composed));
        QCOMPARE(page.script(), before.left(from) + answers.composed + QStringLiteral("keep;\n"));
        verifyCompiles(page.script());
    }

    void editRuleRefusesAnIncompleteSelection()
    {
        SieveEditorTextModeWidget page;
        // The block is never closed, so the text cannot be parsed as a script.
        page.setScript(QStringLiteral("if size :over 1M {"), true);
        Answers answers;
        answers.install();
        Q_EMIT textEdit(page)->editRule(page.script());
        // The error box is the only question: the rule dialog must not open for text that cannot
        // be loaded.
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::MessageBox});
        QCOMPARE(answers.asked.constFirst().title, QStringLiteral("Parsing error"));
        QCOMPARE(answers.asked.constFirst().text, QStringLiteral("Selected text is not a full sieve script"));
        QCOMPARE(answers.asked.constFirst().details.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
        QCOMPARE(page.script(), QStringLiteral("if size :over 1M {"));
    }

    // What the rows cannot hold is shown before the selection can be replaced by the rest.
    void editRuleShowsWhatTheRowsLose_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("edit anyway") << int(ZMessageBox::PrimaryAction) << true;
        QTest::newRow("cancel") << int(ZMessageBox::SecondaryAction) << false;
    }

    void editRuleShowsWhatTheRowsLose()
    {
        QFETCH(int, button);
        QFETCH(bool, replaced);
        SieveEditorTextModeWidget page;
        // "frobnicate" is no Sieve action the rows could hold, while the test and "discard" next
        // to it are.
        const QString before = QStringLiteral("if size :over 1M { discard; frobnicate \"x\"; }\n");
        page.setScript(before, true);
        textEdit(page)->selectAll();
        Answers answers;
        answers.rules.clear();
        answers.button = button;
        answers.install();
        Q_EMIT textEdit(page)->editRule(before);
        QCOMPARE(answers.asked.constFirst().kind, ZModalAnswerer::Kind::MessageBox);
        // The reference points into the list of questions and stays good because nothing more is
        // asked after this.
        const ZModalAnswerer::Question &box = answers.asked.constFirst();
        QCOMPARE(box.title, QStringLiteral("Edit Rule"));
        QVERIFY2(box.text.contains(QStringLiteral("frobnicate")), qPrintable(box.text));
        QCOMPARE(box.details.value(QStringLiteral("type")).toString(), QStringLiteral("warningTwoActions"));
        QVERIFY(box.details.value(QStringLiteral("dangerous")).toBool());
        // Going on gives two questions, the warning and then the rule dialog. Cancelling stops at
        // the warning, so the dialog never opens.
        QCOMPARE(answers.asked.count(), replaced ? 2 : 1);
        if (replaced) {
            // The whole text was selected, so after the replacement the script is just what the
            // dialog composed.
            QCOMPARE(page.script(), answers.composed);
            QVERIFY(!page.script().contains(QStringLiteral("frobnicate")));
        } else {
            QCOMPARE(page.script(), before);
        }
        QVERIFY(!page.findChild<AutoCreateScriptDialog *>());
    }

    // New rules start on a line of their own, so a last line without its end (a comment
    // above all) cannot swallow the first of them.
    void createRulesAppendsOnANewLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("joined");
        // An empty script gets no line end, or the rules would start below a blank line.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ends with a line end") << QStringLiteral("keep;\n") << QStringLiteral("keep;\n");
        // Five characters without a line end become six, and the rules then start on the second
        // line.
        QTest::newRow("keep without line end") << QStringLiteral("keep;") << QStringLiteral("keep;\n");
        QTest::newRow("comment without line end") << QStringLiteral("keep;\n# the end") << QStringLiteral("keep;\n# the end\n");
    }

    void createRulesAppendsOnANewLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, joined);
        SieveEditorTextModeWidget page;
        offerFileInto(page);
        page.setScript(before, true);
        Answers answers;
        answers.install();
        page.createRulesGraphically();
        QVERIFY(answers.composed.startsWith(QStringLiteral("#")) || answers.composed.startsWith(QStringLiteral("if")));
        // The require line goes to the very top, ahead of the old text, because Sieve wants
        // requires before other commands; the rules go to the end.
        QCOMPARE(page.script(), QStringLiteral("require \"fileinto\";\n") + joined + answers.composed);
        verifyCompiles(page.script());
        // One undo gives the text back as it was.
        page.undo();
        QCOMPARE(page.script(), before);
    }

    void generateXmlShowsTheXmlForm_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("shown");
        QTest::newRow("parses") << QStringLiteral("keep;") << QStringLiteral("<script>\n  <action name=\"keep\"/>\n</script>");
        // The brace follows "if" with no test between them, so parsing fails and the dialog shows
        // the error in place of XML.
        QTest::newRow("refused") << QStringLiteral("if {") << QStringLiteral("Error during parsing");
    }

    void generateXmlShowsTheXmlForm()
    {
        QFETCH(QString, script);
        QFETCH(QString, shown);
        SieveEditorTextModeWidget page;
        page.setScript(script, true);
        Answers answers;
        QString text;
        // The text is copied while the dialog is open, since the page has none left once
        // generateXml() returns.
        answers.otherDialog = [&text](QDialog *dialog) {
            if (qobject_cast<ParsingResultDialog *>(dialog)) {
                text = dialog->findChild<ScribaEditor::PlainTextEditorWidget *>()->toPlainText();
            }
            return int(QDialog::Accepted);
        };
        answers.install();
        page.generateXml();
        QCOMPARE(answers.asked.count(), 1);
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY(!page.findChild<ParsingResultDialog *>());
    }

    void debuggerHandsBackItsScript_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("after");
        QTest::newRow("accepted") << int(QDialog::Accepted) << QStringLiteral("discard;");
        QTest::newRow("cancelled") << int(QDialog::Rejected) << QStringLiteral("keep;");
    }

    void debuggerHandsBackItsScript()
    {
        QFETCH(int, result);
        QFETCH(QString, after);
        SieveEditorTextModeWidget page;
        page.setScript(QStringLiteral("keep;"), true);
        Answers answers;
        QString given;
        // given is written through a reference, while result is copied. Other dialogs would get
        // the same result but leave given empty, which the check below would catch.
        answers.otherDialog = [&given, result](QDialog *dialog) {
            if (auto debugger = qobject_cast<SieveScriptDebuggerDialog *>(dialog)) {
                given = debugger->script();
                // Changes the script in the debugger in both rows, so the cancelled row shows that
                // the change is dropped and not merely absent.
                debugger->debuggerWidget()->setScript(QStringLiteral("discard;"));
            }
            return result;
        };
        answers.install();
        page.debugSieveScript();
        QCOMPARE(given, QStringLiteral("keep;"));
        QCOMPARE(page.script(), after);
        // Taking over the debugger's script is an edit the user can undo; a cancel adds nothing to
        // the cleared history.
        QCOMPARE(page.isUndoAvailable(), result == QDialog::Accepted);
        QVERIFY(!page.findChild<SieveScriptDebuggerDialog *>());
    }

    // Printing and its preview put the script on paper with no spelling marks, and leave
    // spell checking as it was.
    void printsTheScript_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("spellChecking");
        QTest::newRow("print") << false << false;
        QTest::newRow("print, spell checking on") << false << true;
        QTest::newRow("preview") << true << false;
        QTest::newRow("preview, spell checking on") << true << true;
    }

    void printsTheScript()
    {
        QFETCH(bool, preview);
        QFETCH(bool, spellChecking);
        // Checked up front, because without the tool the printed text could not be read back.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            ZSIEVE_SKIP(QStringLiteral("pdftotext is not installed (package poppler-utils)"));
        }
        // Holds the PDF and deletes it with the directory at the end of the test, so it must
        // outlive the call to pdfText().
        QTemporaryDir directory;
        const QString pdf = directory.filePath(QStringLiteral("script.pdf"));
        SieveEditorTextModeWidget page;
        // A fixed font joins no letters into ligatures, so the text reads back as written.
        textEdit(page)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        page.setScript(QStringLiteral("require \"fileinto\";\nif header :contains \"subject\" \"invoice\" {\n  fileinto \"Bills\";\n}\n"), true);
        textEdit(page)->setCheckSpellingEnabled(spellChecking);
        Answers answers;
        // Starts as true so that the check below fails if the handler never runs.
        bool spellingDuringPrint = true;
        answers.otherDialog = [&](QDialog *dialog) {
            // Read while the dialog is open, which is when the marks must already be off.
            spellingDuringPrint = textEdit(page)->checkSpellingEnabled();
            // The page prints after the dialog was accepted, so the printer has to be pointed at
            // the PDF before returning.
            if (auto printDialog = qobject_cast<QPrintDialog *>(dialog)) {
                printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                printDialog->printer()->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            }
            // Nothing draws the preview here, so the handler asks for the painting itself, with a
            // printer that writes the PDF. Closing with Rejected is fine, as the file is written
            // by then.
            if (auto previewDialog = qobject_cast<QPrintPreviewDialog *>(dialog)) {
                QPrinter printer;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                Q_EMIT previewDialog->paintRequested(&printer);
            }
            return int(QDialog::Rejected);
        };
        answers.install();
        preview ? page.printPreview() : page.print();
        QCOMPARE(answers.asked.count(), 1);
        QVERIFY(!spellingDuringPrint);
        // Checked with spell checking on and off beforehand, so a page that simply turned it on
        // after printing would fail in one of the rows.
        QCOMPARE(textEdit(page)->checkSpellingEnabled(), spellChecking);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("require \"fileinto\";")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("fileinto \"Bills\";")), qPrintable(text));
        QVERIFY(!page.findChild<QPrintPreviewDialog *>());
    }

    void printingOnlyFromTheEditorTab()
    {
        SieveEditorTextModeWidget page;
        page.setScript(QStringLiteral("keep;"), true);
        showOtherTab(page);
        Answers answers;
        // The answerer records whatever is asked, so an empty list proves that neither call opened
        // a dialog.
        answers.install();
        page.print();
        page.printPreview();
        QVERIFY(answers.asked.isEmpty());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorTextModeWidgetTest)
#include "tst_sieveeditortextmodewidget.moc"
