/*
 * Drives the script editor's tab widget with real pages from a loopback HTTP server. The tests
 * build their own Tabs fixture, with the editor at index 0, add pages through slotAddHelpPage()
 * and check texts, icons, buttons and menus. Titles and load results come asynchronously from the
 * web engine, so checks on them wait; other tests emit a page's signals by hand to run the
 * handlers at once. The tests share only the server, which initTestCase() has to start first.
 */
#include "webenginetest.h"
#include "ztestmain.h"

#include <sieveeditorhelphtmlwidget.h>
#include <sieveeditortabwidget.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>

using namespace ZSieveUi;

namespace
{
// Milliseconds, as an upper bound: the QTRY macros and QSignalSpy::wait() go on as soon as the
// condition or signal is there.
constexpr int engineWait = 20000;

// A null menu gives an empty list, so contextMenus() treats no menu and a menu without entries
// alike.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    if (menu) {
        for (QAction *action : menu->actions()) {
            texts.append(action->text());
        }
    }
    return texts;
}

// The tab widget as the text page builds it: the editor tab first, the tab bar hidden.
struct Tabs {
    SieveEditorTabWidget tabs;
    Tabs()
    {
        tabs.addTab(new QPlainTextEdit, QStringLiteral("Editor"));
        tabs.tabBar()->hide();
        tabs.resize(800, 600);
        tabs.show();
    }
    SieveEditorHelpHtmlWidget *page(int index) const
    {
        return qobject_cast<SieveEditorHelpHtmlWidget *>(tabs.widget(index));
    }
};
}

class SieveEditorTabWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void oneTabPerUrlAndItsTitle();
    void failedLoadReportsInTheTab();
    void tabBarAndCloseButtons();
    void contextMenus_data();
    void contextMenus();
    void contextMenuActionsClose();
    void editorTabHasNoHelpTitleOrUrl();
    void signalsOfAClosedPageChangeNothing();
    void copyAvailableIsPassedOn();

private:
    ZSieveTest::LoopbackHttpServer mServer;
};

void SieveEditorTabWidgetTest::initTestCase()
{
    QVERIFY(mServer.listen());
    ZSieveTest::addHelpPages(mServer);
    // No route is added for /missing, here or in addHelpPages(); failedLoadReportsInTheTab()
    // relies on that.
    mServer.route("/long", {200, "text/html; charset=utf-8", {ZSieveTest::helpPage("A rather long title of a help page about Sieve", "x")}});
}

void SieveEditorTabWidgetTest::oneTabPerUrlAndItsTitle()
{
    Tabs fixture;
    SieveEditorTabWidget &tabs = fixture.tabs;
    const QUrl url = mServer.url(QStringLiteral("/rfc5228"));
    tabs.slotAddHelpPage(url);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.currentIndex(), 1);
    QVERIFY(tabs.currentPageIsHelpPage());
    QTRY_COMPARE_WITH_TIMEOUT(tabs.tabText(1), QStringLiteral("Help about: RFC 5228 Sieve"), engineWait);
    QCOMPARE(tabs.currentHelpTitle(), QStringLiteral("RFC 5228 Sieve"));
    QCOMPARE(tabs.currentHelpUrl(), url);

    tabs.setCurrentIndex(0);
    tabs.slotAddHelpPage(url);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.currentIndex(), 1);

    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/long")));
    QCOMPARE(tabs.count(), 3);
    // The tool tip keeps the whole title of 46 characters, the tab text an ellipsis and the last
    // 29. Once the tool tip is right the title has arrived, so the text is compared without
    // another wait.
    QTRY_VERIFY_WITH_TIMEOUT(tabs.tabToolTip(2) == QStringLiteral("A rather long title of a help page about Sieve"), engineWait);
    QCOMPARE(tabs.tabText(2), QStringLiteral("Help about: …le of a help page about Sieve"));
    QTRY_VERIFY_WITH_TIMEOUT(tabs.tabIcon(2).isNull(), engineWait);
}

void SieveEditorTabWidgetTest::failedLoadReportsInTheTab()
{
    Tabs fixture;
    SieveEditorTabWidget &tabs = fixture.tabs;
    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/missing")));
    SieveEditorHelpHtmlWidget *page = fixture.page(1);
    // No event loop runs from here to finished.wait(), so the lambda and the spy are both
    // connected before the load result can be delivered.
    QString textAtLoadEnd;
    // Read at once: a title that arrives later replaces the text again.
    connect(page, &SieveEditorHelpHtmlWidget::loadFinished, this, [&] {
        textAtLoadEnd = tabs.tabText(1);
    });
    QSignalSpy finished(page, &SieveEditorHelpHtmlWidget::loadFinished);
    QVERIFY(finished.wait(engineWait));
    QVERIFY(finished.at(0).at(1).toBool() == false);
    QCOMPARE(textAtLoadEnd, QStringLiteral("Error during load page about %1").arg(page->title()));
    QCOMPARE(tabs.count(), 2);
    QVERIFY(tabs.tabIcon(1).isNull());

    Q_EMIT page->titleChanged(page, QStringLiteral("Later"));
    QCOMPARE(tabs.tabText(1), QStringLiteral("Help about: Later"));
}

void SieveEditorTabWidgetTest::tabBarAndCloseButtons()
{
    Tabs fixture;
    SieveEditorTabWidget &tabs = fixture.tabs;
    QVERIFY(!tabs.tabBar()->isVisible());
    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/rfc5228")));
    QVERIFY(tabs.tabBar()->isVisible());
    QWidget *editorClose = tabs.tabBar()->tabButton(0, QTabBar::RightSide);
    QVERIFY(editorClose);
    QVERIFY(!editorClose->isEnabled());
    QVERIFY(tabs.tabBar()->tabButton(1, QTabBar::RightSide)->isEnabled());

    // Emitting the signal bypasses the disabled button, so the handler itself has to refuse index
    // 0.
    Q_EMIT tabs.tabCloseRequested(0);
    QCOMPARE(tabs.count(), 2);
    // QPointer turns null when the page is destroyed. No event loop runs before the check, so the
    // page has to be deleted at once; deleteLater() would fail here.
    QPointer<QWidget> page = tabs.widget(1);
    Q_EMIT tabs.tabCloseRequested(1);
    QCOMPARE(tabs.count(), 1);
    QVERIFY(page.isNull());
    QVERIFY(!tabs.tabBar()->isVisible());
}

void SieveEditorTabWidgetTest::contextMenus_data()
{
    QTest::addColumn<int>("helpTabs");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("entries");

    const QString closeTab = QStringLiteral("Close Tab");
    const QString others = QStringLiteral("Close All Other Tabs");
    const QString all = QStringLiteral("Close All Tabs");
    QTest::newRow("editor tab, one help tab") << 1 << 0 << QStringList{others, all};
    // The only other tab is the editor, which cannot be closed, so there is no entry for closing
    // the others.
    QTest::newRow("the only help tab") << 1 << 1 << QStringList{closeTab, all};
    QTest::newRow("one of two help tabs") << 2 << 2 << QStringList{closeTab, others, all};
    QTest::newRow("only the editor tab") << 0 << 0 << QStringList{};
    QTest::newRow("outside any tab") << 1 << -1 << QStringList{};
}

void SieveEditorTabWidgetTest::contextMenus()
{
    QFETCH(int, helpTabs);
    QFETCH(int, index);
    QFETCH(QStringList, entries);

    Tabs fixture;
    // One path per help tab, so a data row can ask for two at most. They differ because a repeated
    // url would reuse its tab.
    const QStringList paths{QStringLiteral("/rfc5228"), QStringLiteral("/long")};
    for (int i = 0; i < helpTabs; ++i) {
        fixture.tabs.slotAddHelpPage(mServer.url(paths.at(i)));
    }
    std::unique_ptr<QMenu> menu(fixture.tabs.createTabContextMenu(index));
    QCOMPARE(menuTexts(menu.get()), entries);
}

void SieveEditorTabWidgetTest::contextMenuActionsClose()
{
    Tabs fixture;
    SieveEditorTabWidget &tabs = fixture.tabs;
    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/rfc5228")));
    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/long")));
    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/window")));
    QWidget *kept = tabs.widget(2);
    // With several help tabs open, entry 1 of a help tab's menu is Close All Other Tabs. Of four
    // tabs the editor and this page stay, and the page moves from index 2 to 1.
    std::unique_ptr<QMenu> menu(tabs.createTabContextMenu(2));
    menu->actions().at(1)->trigger(); // Close All Other Tabs
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.widget(1), kept);

    // The editor's menu has no Close Tab, so entry 1 is now Close All Tabs.
    menu.reset(tabs.createTabContextMenu(0));
    menu->actions().at(1)->trigger(); // Close All Tabs
    QCOMPARE(tabs.count(), 1);
    QVERIFY(!tabs.currentPageIsHelpPage());
}

void SieveEditorTabWidgetTest::editorTabHasNoHelpTitleOrUrl()
{
    Tabs fixture;
    QVERIFY(!fixture.tabs.currentPageIsHelpPage());
    QVERIFY(fixture.tabs.currentHelpTitle().isEmpty());
    QVERIFY(fixture.tabs.currentHelpUrl().isEmpty());
}

void SieveEditorTabWidgetTest::signalsOfAClosedPageChangeNothing()
{
    Tabs fixture;
    SieveEditorTabWidget &tabs = fixture.tabs;
    tabs.slotAddHelpPage(mServer.url(QStringLiteral("/rfc5228")));
    SieveEditorHelpHtmlWidget *page = fixture.page(1);
    // removeTab() does not delete the page, so it can still emit, and the new editor takes over
    // index 1. A handler that remembered the index instead of looking up the page would rename the
    // wrong tab.
    tabs.removeTab(1);
    tabs.addTab(new QPlainTextEdit, QStringLiteral("Other"));
    Q_EMIT page->titleChanged(page, QStringLiteral("Moved"));
    Q_EMIT page->loadFinished(page, false);
    QCOMPARE(tabs.tabText(1), QStringLiteral("Other"));
    delete page;
}

void SieveEditorTabWidgetTest::copyAvailableIsPassedOn()
{
    Tabs fixture;
    fixture.tabs.slotAddHelpPage(mServer.url(QStringLiteral("/rfc5228")));
    QSignalSpy copy(&fixture.tabs, &SieveEditorTabWidget::copyAvailable);
    Q_EMIT fixture.page(1)->copyAvailable(true);
    QCOMPARE(copy.count(), 1);
    QCOMPARE(copy.at(0).at(0).toBool(), true);
}

ZSIEVE_TEST_GUI_MAIN(SieveEditorTabWidgetTest)
#include "tst_sieveeditortabwidget.moc"
