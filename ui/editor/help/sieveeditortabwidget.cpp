/*
 * Holds the editor and its help pages in tabs, where tab 0 can't be closed and help pages are
 * added behind it. A help page reports its title, progress icon and load result together with a
 * pointer to itself, and the slots turn that pointer into a tab index each time, since indexes
 * shift when tabs close. The close button, the context menu and the bulk close all end in
 * closeTab(), which guards tab 0. The tab bar hides when a removal leaves one tab or none and
 * returns with the next help page.
 */
#include "sieveeditortabwidget.h"
#include "sieveeditorhelphtmlwidget.h"

#include <zlocalizedstring.h>
#include <zstringhandler.h>

#include <QMenu>
#include <QTabBar>

namespace ZSieveUi
{
SieveEditorTabWidget::SieveEditorTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabsClosable(true);
    connect(this, &SieveEditorTabWidget::tabCloseRequested, this, &SieveEditorTabWidget::slotTabCloseRequested);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &SieveEditorTabWidget::customContextMenuRequested, this, &SieveEditorTabWidget::slotTabContextMenuRequest);
}

SieveEditorTabWidget::~SieveEditorTabWidget() = default;

QMenu *SieveEditorTabWidget::createTabContextMenu(int index)
{
    // A click beside the tabs arrives here as index -1 and gets no menu.
    if (count() < 2 || index < 0 || index >= count()) {
        return nullptr;
    }
    auto menu = new QMenu(this);
    if (index != 0) {
        QAction *closeTab = menu->addAction(QIcon::fromTheme(QStringLiteral("tab-close")), i18nc("@action:inmenu", "Close Tab"));
        connect(closeTab, &QAction::triggered, this, [this, index] {
            this->closeTab(index);
        });
    }
    // Tab 0 always stays, so a help tab needs a third tab before there is another one to close.
    // With two tabs, index 1 gets "Close Tab" and "Close All Tabs", while index 0 gets "Close All
    // Other Tabs" and "Close All Tabs".
    if (index == 0 || count() > 2) {
        QAction *closeOthers = menu->addAction(QIcon::fromTheme(QStringLiteral("tab-close-other")), i18nc("@action:inmenu", "Close All Other Tabs"));
        connect(closeOthers, &QAction::triggered, this, [this, index] {
            closeAllTabExcept(index);
        });
    }
    QAction *closeAll = menu->addAction(QIcon::fromTheme(QStringLiteral("tab-close")), i18nc("@action:inmenu", "Close All Tabs"));
    // The default index of -1 matches no tab, so every tab but 0 goes.
    connect(closeAll, &QAction::triggered, this, [this] {
        closeAllTabExcept();
    });
    return menu;
}

void SieveEditorTabWidget::slotTabContextMenuRequest(const QPoint &pos)
{
    // The position is relative to this widget, but tabAt() expects tab bar coordinates.
    const int index = tabBar()->tabAt(tabBar()->mapFrom(this, pos));
    // exec() blocks until the menu closes, so the chosen action has run before the menu is
    // deleted.
    std::unique_ptr<QMenu> menu(createTabContextMenu(index));
    if (menu) {
        menu->exec(mapToGlobal(pos));
    }
}

void SieveEditorTabWidget::closeTab(int index)
{
    if (index <= 0 || index >= count()) {
        return;
    }
    QWidget *page = widget(index);
    // removeTab() only takes the page out of the tabs and does not delete it.
    removeTab(index);
    delete page;
}

// Runs from the last tab down, so that a removal shifts only tabs already visited and index stays
// valid. With four tabs and index 2, it closes 3, keeps 2 and closes 1; the kept tab ends at
// position 1.
void SieveEditorTabWidget::closeAllTabExcept(int index)
{
    // The editor tab always stays.
    for (int i = count() - 1; i > 0; --i) {
        if (i != index) {
            closeTab(i);
        }
    }
}

void SieveEditorTabWidget::slotTabCloseRequested(int index)
{
    closeTab(index);
}

bool SieveEditorTabWidget::currentPageIsHelpPage() const
{
    return qobject_cast<SieveEditorHelpHtmlWidget *>(currentWidget()) != nullptr;
}

QString SieveEditorTabWidget::currentHelpTitle() const
{
    auto page = qobject_cast<SieveEditorHelpHtmlWidget *>(currentWidget());
    return page ? page->title() : QString();
}

QUrl SieveEditorTabWidget::currentHelpUrl() const
{
    auto page = qobject_cast<SieveEditorHelpHtmlWidget *>(currentWidget());
    return page ? page->url() : QUrl();
}

void SieveEditorTabWidget::slotAddHelpPage(const QUrl &url)
{
    // An open page with the same URL is brought forward instead of loaded again. The whole URL is
    // compared, so another fragment counts as another page.
    for (int i = 0; i < count(); ++i) {
        auto page = qobject_cast<SieveEditorHelpHtmlWidget *>(widget(i));
        if (page && page->url() == url) {
            setCurrentIndex(i);
            return;
        }
    }
    auto htmlPage = new SieveEditorHelpHtmlWidget;
    // The signals are connected and the tab is added before openUrl(), because the slots drop
    // reports from a page that has no tab yet.
    connect(htmlPage, &SieveEditorHelpHtmlWidget::titleChanged, this, &SieveEditorTabWidget::slotTitleChanged);
    connect(htmlPage, &SieveEditorHelpHtmlWidget::progressIndicatorPixmapChanged, this, &SieveEditorTabWidget::slotProgressChangedByIndicator);
    connect(htmlPage, &SieveEditorHelpHtmlWidget::loadFinished, this, &SieveEditorTabWidget::slotLoadFinished);
    connect(htmlPage, &SieveEditorHelpHtmlWidget::copyAvailable, this, &SieveEditorTabWidget::copyAvailable);
    const int index = addTab(htmlPage, i18n("Help"));
    htmlPage->openUrl(url);
    setCurrentIndex(index);
}

void SieveEditorTabWidget::slotTitleChanged(SieveEditorHelpHtmlWidget *widget, const QString &title)
{
    const int index = indexOf(widget);
    if (index == -1) {
        return;
    }
    // The tooltip carries the full title, as the tab text may hold a shortened one.
    setTabText(index, i18n("Help about: %1", ZStringHandler::lsqueeze(title, 30)));
    setTabToolTip(index, title);
}

void SieveEditorTabWidget::slotProgressChangedByIndicator(SieveEditorHelpHtmlWidget *widget, const QPixmap &pixmap)
{
    const int index = indexOf(widget);
    if (index != -1) {
        setTabIcon(index, QIcon(pixmap));
    }
}

void SieveEditorTabWidget::slotLoadFinished(SieveEditorHelpHtmlWidget *widget, bool success)
{
    const int index = indexOf(widget);
    if (index == -1) {
        return;
    }
    // The empty icon removes the last animation frame, whether the load succeeded or not.
    setTabIcon(index, QIcon());
    if (!success) {
        setTabText(index, i18n("Error during load page about %1", widget->title()));
    }
}

void SieveEditorTabWidget::tabInserted(int index)
{
    if (count() > 1) {
        tabBar()->show();
    }
    QTabWidget::tabInserted(index);
    // The close button of tab 0 is disabled again at each insertion. tabButton() returns null if
    // there is no button on that side; closeTab() refuses tab 0 in that case too.
    if (QWidget *button = tabBar()->tabButton(0, QTabBar::RightSide)) {
        button->setEnabled(false);
    }
}

void SieveEditorTabWidget::tabRemoved(int index)
{
    // The removed tab is no longer counted here: closing the second of two tabs gives 1 and hides
    // the bar.
    if (count() <= 1) {
        tabBar()->hide();
    }
    QTabWidget::tabRemoved(index);
}
}
