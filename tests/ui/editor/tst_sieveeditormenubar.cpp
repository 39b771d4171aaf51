/*
 * Tests the editor's menu bar, first alone and then connected to a text page. Alone, the enabled
 * states come from setEditorMode and the slots that report undo and copy as available. With a page
 * handed over through setTextModeWidget, the state of its text and the kind of tab in front decide
 * instead. The helper allActions lists the actions to check, and textState picks out those that
 * are off until the text allows them.
 */
#include "webenginetest.h"
#include "ztestmain.h"

#include <sieveeditormenubar.h>
#include <sieveeditortabwidget.h>
#include <sieveeditortextmodewidget.h>
#include <sievetextedit.h>

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using ZSieveUi::SieveEditorMenuBar;

namespace
{
// A menu's entries by text, "-" for a separator.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        // Texts are taken as they are, with the ampersands of the access keys, so the expected
        // lists fix those keys as well as the order.
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// The list is kept by hand: the tests that loop over it see a new action only once its getter is
// added here.
QList<QAction *> allActions(const SieveEditorMenuBar &bar)
{
    return {bar.goToLineAction(),
            bar.findAction(),
            bar.replaceAction(),
            bar.undoAction(),
            bar.redoAction(),
            bar.copyAction(),
            bar.pasteAction(),
            bar.cutAction(),
            bar.selectAllAction(),
            bar.commentCodeAction(),
            bar.uncommentCodeAction(),
            bar.zoomInAction(),
            bar.zoomOutAction(),
            bar.zoomResetAction(),
            bar.debugSieveScriptAction(),
            bar.wordWrapAction(),
            bar.printAction(),
            bar.printPreviewAction()};
}

// These four start disabled and wait for a report about the text. Paste is not among them and is
// expected to be usable from the start.
bool textState(const QAction *action, const SieveEditorMenuBar &bar)
{
    return action == bar.undoAction() || action == bar.redoAction() || action == bar.copyAction() || action == bar.cutAction();
}
}

class SieveEditorMenuBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menusHoldTheirActions();
    void actionsCarryTextsAndShortcuts_data();
    void actionsCarryTextsAndShortcuts();
    void newBarAndEditorMode();
    void actionsEmitTheirSignals();
    void followsTheTextPage();
};

void SieveEditorMenuBarTest::menusHoldTheirActions()
{
    SieveEditorMenuBar bar;
    // Four menus in a fixed order; the checks below go by position.
    QCOMPARE(bar.actions().size(), 4);
    QCOMPARE(bar.actions().at(0)->menu(), bar.fileMenu());
    QCOMPARE(bar.actions().at(1)->menu(), bar.editMenu());
    QCOMPARE(bar.actions().at(2)->menu(), bar.viewMenu());
    QCOMPARE(bar.actions().at(3)->menu(), bar.toolsMenu());
    QCOMPARE(bar.fileMenu()->title(), QStringLiteral("File"));
    QCOMPARE(bar.toolsMenu()->title(), QStringLiteral("Tools"));
    QCOMPARE(entries(bar.fileMenu()), (QStringList{QStringLiteral("&Print…"), QStringLiteral("Print Previe&w")}));
    QCOMPARE(entries(bar.editMenu()),
             (QStringList{QStringLiteral("&Undo"),
                          QStringLiteral("Re&do"),
                          QStringLiteral("-"),
                          QStringLiteral("Cu&t"),
                          QStringLiteral("&Copy"),
                          QStringLiteral("&Paste"),
                          QStringLiteral("-"),
                          QStringLiteral("Select &All"),
                          QStringLiteral("-"),
                          QStringLiteral("&Find…"),
                          QStringLiteral("&Replace…"),
                          QStringLiteral("-"),
                          QStringLiteral("Go to Line"),
                          QStringLiteral("-"),
                          QStringLiteral("Wordwrap"),
                          QStringLiteral("-"),
                          QStringLiteral("Comment"),
                          QStringLiteral("Uncomment")}));
    QCOMPARE(entries(bar.viewMenu()), (QStringList{QStringLiteral("Zoom &In"), QStringLiteral("Zoom &Out"), QStringLiteral("-"), QStringLiteral("&Actual Size")}));
    QCOMPARE(entries(bar.toolsMenu()), QStringList{QStringLiteral("Debug Sieve Script…")});
}

void SieveEditorMenuBarTest::actionsCarryTextsAndShortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("go to line") << QStringLiteral("Go to Line") << QKeySequence(Qt::CTRL | Qt::Key_G);
    QTest::newRow("comment") << QStringLiteral("Comment") << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("uncomment") << QStringLiteral("Uncomment") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    QTest::newRow("debug") << QStringLiteral("Debug Sieve Script…") << QKeySequence(Qt::ALT | Qt::Key_D);
    // The standard keys differ between platforms, so find and undo are compared with Qt's own
    // standard sequence instead of fixed keys.
    QTest::newRow("find") << QStringLiteral("&Find…") << QKeySequence(QKeySequence::Find);
    QTest::newRow("undo") << QStringLiteral("&Undo") << QKeySequence(QKeySequence::Undo);
    QTest::newRow("zoom reset") << QStringLiteral("&Actual Size") << QKeySequence(Qt::CTRL | Qt::Key_0);
    // An empty sequence means that the action must have no shortcut.
    QTest::newRow("word wrap") << QStringLiteral("Wordwrap") << QKeySequence();
}

void SieveEditorMenuBarTest::actionsCarryTextsAndShortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, shortcut);
    SieveEditorMenuBar bar;
    const QList<QAction *> actions = allActions(bar);
    // The whole text has to match, including ampersands and the ellipsis character.
    const auto found = std::find_if(actions.cbegin(), actions.cend(), [&action](const QAction *candidate) {
        return candidate->text() == action;
    });
    QVERIFY(found != actions.cend());
    QCOMPARE((*found)->shortcut(), shortcut);
    // The bar owns its actions, so they are deleted with it.
    QCOMPARE((*found)->parent(), &bar);
}

void SieveEditorMenuBarTest::newBarAndEditorMode()
{
    SieveEditorMenuBar bar;
    const QList<QAction *> actions = allActions(bar);
    for (const QAction *action : actions) {
        // Every action outside textState must be enabled on a new bar, and the four inside it
        // disabled.
        QCOMPARE(action->isEnabled(), !textState(action, bar));
    }
    QVERIFY(bar.wordWrapAction()->isCheckable());
    QVERIFY(!bar.wordWrapAction()->isChecked());

    // A single copy report turns on both copy and cut, while the undo report leaves redo alone.
    bar.slotUndoAvailable(true);
    bar.slotCopyAvailable(true);
    QVERIFY(bar.undoAction()->isEnabled());
    QVERIFY(bar.copyAction()->isEnabled());
    QVERIFY(bar.cutAction()->isEnabled());
    QVERIFY(!bar.redoAction()->isEnabled());

    // Leaving the editor mode switches off everything, including the actions just reported as
    // available.
    bar.setEditorMode(false);
    for (const QAction *action : actions) {
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    }
    // Coming back does not restore the earlier reports: with no text page to consult, undo, copy
    // and cut are disabled again until the next report.
    bar.setEditorMode(true);
    for (const QAction *action : actions) {
        QCOMPARE(action->isEnabled(), !textState(action, bar));
    }
}

void SieveEditorMenuBarTest::actionsEmitTheirSignals()
{
    SieveEditorMenuBar bar;
    QSignalSpy debug(&bar, &SieveEditorMenuBar::debugSieveScript);
    QSignalSpy print(&bar, &SieveEditorMenuBar::print);
    QSignalSpy zoomReset(&bar, &SieveEditorMenuBar::zoomReset);
    QSignalSpy wordWrap(&bar, &SieveEditorMenuBar::wordWrap);
    bar.debugSieveScriptAction()->trigger();
    bar.printAction()->trigger();
    bar.zoomResetAction()->trigger();
    // The action is checkable, so two triggers switch it on and off again, and the signal carries
    // the new state: first true, then false.
    bar.wordWrapAction()->trigger();
    bar.wordWrapAction()->trigger();
    QCOMPARE(debug.count(), 1);
    QCOMPARE(print.count(), 1);
    QCOMPARE(zoomReset.count(), 1);
    QCOMPARE(wordWrap.count(), 2);
    QCOMPARE(wordWrap.at(0).first().toBool(), true);
    QCOMPARE(wordWrap.at(1).first().toBool(), false);
}

// With the text page handed over, the text's state and a help tab decide what can be used.
void SieveEditorMenuBarTest::followsTheTextPage()
{
    // Declared before the bar and the pages, so it is destroyed after them and can answer for as
    // long as a help tab exists.
    ZSieveTest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    ZSieveTest::addHelpPages(server);
    SieveEditorMenuBar bar;
    ZSieveUi::SieveEditorTextModeWidget page;
    ZSieveUi::SieveEditorTextModeWidget otherPage;
    bar.setTextModeWidget(&page);
    // The bar keeps the first page it was given; this call is there to show that a second one
    // changes nothing.
    bar.setTextModeWidget(&otherPage);
    page.setScript(QStringLiteral("keep;"), true);
    // The selection is what makes copy and cut available, and a freshly set script has nothing to
    // undo. setEditorMode(true) must pick up both facts from the page, as no slot of the bar is
    // called here.
    page.selectAll();
    bar.setEditorMode(true);
    QVERIFY(!bar.undoAction()->isEnabled());
    QVERIFY(bar.copyAction()->isEnabled());
    QVERIFY(bar.cutAction()->isEnabled());
    QVERIFY(!bar.currentPageIsHelpPage());

    // The second page was ignored: its help tab changes nothing.
    otherPage.openBookmarkUrl(server.url(QStringLiteral("/rfc5228")));
    // Paste is a good probe, because a help tab in the bar's own page disables it, as the loop
    // below checks.
    QVERIFY(bar.pasteAction()->isEnabled());

    page.openBookmarkUrl(server.url(QStringLiteral("/rfc5228")));
    QVERIFY(bar.currentPageIsHelpPage());
    // What changes, prints or debugs the script, or moves within its lines, is off while a help
    // page is in front. Copy is left out because it depends on a selection and is checked
    // separately below.
    for (QAction *action : {bar.cutAction(),
                            bar.pasteAction(),
                            bar.replaceAction(),
                            bar.commentCodeAction(),
                            bar.uncommentCodeAction(),
                            bar.goToLineAction(),
                            bar.wordWrapAction(),
                            bar.debugSieveScriptAction(),
                            bar.printAction(),
                            bar.printPreviewAction(),
                            bar.undoAction()}) {
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    }
    // Searching, selecting and zooming make sense for a help page too and stay enabled.
    for (QAction *action : {bar.findAction(), bar.selectAllAction(), bar.zoomInAction(), bar.zoomOutAction(), bar.zoomResetAction()}) {
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    }
    // On a help tab the same report enables copy alone; cut stays off, although
    // newBarAndEditorMode sees both come on together.
    bar.slotCopyAvailable(true);
    QVERIFY(bar.copyAction()->isEnabled());
    QVERIFY(!bar.cutAction()->isEnabled());

    // The first tab holds the script. Going back to it makes cut usable again without a new
    // report, because the text there is still selected.
    page.tabWidget()->setCurrentIndex(0);
    QVERIFY(bar.pasteAction()->isEnabled());
    QVERIFY(bar.cutAction()->isEnabled());
}

ZSIEVE_TEST_MAIN_IMPL(QApplication, SieveEditorMenuBarTest)
#include "tst_sieveeditormenubar.moc"
