/*
 * Builds one rule's page as an ordered list of tabs and joins the tabs' texts into the rule's
 * script. mTabs is the master list: insertTab and slotCloseTab change it and, once the tab widget
 * exists, change that at the same index, so the two stay in step. tabWidget() fills the tab widget
 * from the list on first need, so blocks can be added and text written before it exists. A block's
 * addNewBlock signal leads to slotAddNewBlock, and a close request from a tab's context menu to
 * slotCloseTab.
 */
#include "sievescriptpage.h"

#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sieveforeverypartwidget.h"
#include "sieveglobalvariablewidget.h"
#include "sieveincludewidget.h"
#include "sievescriptblockwidget.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zpopupmenu.h"

#include <QMenu>
#include <algorithm>
#include <QTabBar>
#include <QVBoxLayout>

namespace ZSieveUi
{
SieveScriptTabWidget::SieveScriptTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setElideMode(Qt::ElideRight);
    // Closing the current tab brings back the one that was current before it, not simply a
    // neighbour.
    tabBar()->setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    setDocumentMode(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &SieveScriptTabWidget::customContextMenuRequested, this, &SieveScriptTabWidget::slotTabContextMenuRequest);
}

SieveScriptTabWidget::~SieveScriptTabWidget() = default;

void SieveScriptTabWidget::slotTabContextMenuRequest(const QPoint &pos)
{
    // pos is in this widget's coordinates and must be mapped to the tab bar's. Off the tabs,
    // tabAt() gives -1, widget(-1) is null and so is the cast, so the test below also covers a
    // click beside the tabs.
    const int index = tabBar()->tabAt(tabBar()->mapFrom(this, pos));
    const auto *page = qobject_cast<SieveWidgetPageAbstract *>(widget(index));
    if (!page) {
        return;
    }
    const SieveWidgetPageAbstract::PageType kind = page->pageKind();
    if (kind != SieveWidgetPageAbstract::ElsifBlockPage && kind != SieveWidgetPageAbstract::ElseBlockPage) {
        return;
    }
    QMenu menu(this);
    QAction *close = menu.addAction(QIcon::fromTheme(QStringLiteral("tab-close")), i18n("Close Tab"));
    if (ZPopupMenu::exec(&menu, mapToGlobal(pos)) == close) {
        // The tabs are not removed here, only the request is sent. slotCloseTab deletes the page
        // during this emit, so page must not be used afterwards.
        Q_EMIT tabCloseRequested(index);
    }
}

SieveScriptPage::SieveScriptPage(SieveEditorGraphicalModeWidgetAbstract *graphicalWidget, QWidget *parent)
    : QWidget(parent)
    , mGraphicalWidget(graphicalWidget)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});

    // Without a graphical widget the capability list is empty and the page gets just its main
    // block.
    const QStringList capabilities = mGraphicalWidget ? mGraphicalWidget->sieveCapabilities() : QStringList();
    // This one capability brings both the include page and the global variable page; without it
    // both pointers stay null.
    if (capabilities.contains(QLatin1String("include"))) {
        mIncludeWidget = new SieveIncludeWidget(this);
        mIncludeWidget->setListOfIncludeFile(mGraphicalWidget->listOfIncludeFile());
        connect(mIncludeWidget, &SieveIncludeWidget::valueChanged, this, &SieveScriptPage::valueChanged);
        insertTab(-1, mIncludeWidget, i18n("Includes"));

        mGlobalVariableWidget = new SieveGlobalVariableWidget(this);
        connect(mGlobalVariableWidget, &SieveGlobalVariableWidget::valueChanged, this, &SieveScriptPage::valueChanged);
        insertTab(-1, mGlobalVariableWidget, i18n("Global Variable"));
    }
    if (capabilities.contains(QLatin1String("foreverypart"))) {
        mForEveryPartWidget = new SieveForEveryPartWidget(this);
        connect(mForEveryPartWidget, &SieveForEveryPartWidget::valueChanged, this, &SieveScriptPage::valueChanged);
        insertTab(-1, mForEveryPartWidget, i18n("ForEveryPart"));
    }
    // Made last, so the special pages stand before the main block. appendScriptText takes a page
    // right after the main block as a sign that another block follows.
    mBlockIfWidget = makeBlock(SieveWidgetPageAbstract::IfBlockPage);
    insertTab(-1, mBlockIfWidget, blockTabTitle(SieveWidgetPageAbstract::IfBlockPage));
    setCurrentTab(mBlockIfWidget);
}

SieveScriptPage::~SieveScriptPage() = default;

void SieveScriptPage::showEvent(QShowEvent *event)
{
    tabWidget();
    QWidget::showEvent(event);
}

// A long script makes a page per rule, most never looked at: their tab widgets wait.
SieveScriptTabWidget *SieveScriptPage::tabWidget() const
{
    if (!mTabWidget) {
        // The getter is const, but the new widget's parent and the receiver of its signal must not
        // be.
        auto *self = const_cast<SieveScriptPage *>(this);
        // The blocks' own controls come before the tabs in the tab order, as when a block
        // makes them at once.
        for (const Tab &tab : mTabs) {
            if (auto *block = qobject_cast<SieveScriptBlockWidget *>(tab.widget)) {
                block->makeControls();
            }
        }
        mTabWidget = new SieveScriptTabWidget(self);
        for (const Tab &tab : mTabs) {
            mTabWidget->addTab(tab.widget, tab.title);
        }
        // QTabWidget makes the first tab added the current one, so the remembered choice is
        // applied after the loop. Otherwise a page with an include tab would open on that and not
        // on the main block.
        if (mCurrentTab) {
            mTabWidget->setCurrentWidget(mCurrentTab);
        }
        connect(mTabWidget, &SieveScriptTabWidget::tabCloseRequested, self, &SieveScriptPage::slotCloseTab);
        layout()->addWidget(mTabWidget);
        // Qt does not show a child that is added to an already visible parent, and during
        // showEvent the page already counts as visible, so the tabs need their own show().
        if (isVisible()) {
            mTabWidget->show();
            layout()->activate();
        }
    }
    return mTabWidget;
}

void SieveScriptPage::insertTab(qsizetype index, QWidget *widget, const QString &title)
{
    // An index out of range appends: with three tabs, -1 and 4 both become 3, while 0 to 3 are
    // kept.
    const qsizetype at = index < 0 || index > mTabs.size() ? mTabs.size() : index;
    mTabs.insert(at, {widget, title});
    if (mTabWidget) {
        mTabWidget->insertTab(int(at), widget, title);
    } else {
        // Until the tab widget takes it in, the page is a plain child outside the layout and would
        // be drawn over the rule page when that is shown.
        widget->hide();
    }
}

void SieveScriptPage::setCurrentTab(QWidget *widget)
{
    // Kept for tabWidget(), which reads it when it builds the tabs; a tab the user picks later is
    // not recorded here.
    mCurrentTab = widget;
    if (mTabWidget) {
        mTabWidget->setCurrentWidget(widget);
    }
}

// The new block is a child of this page but no tab yet: the caller must still pass it to
// insertTab.
SieveScriptBlockWidget *SieveScriptPage::makeBlock(SieveWidgetPageAbstract::PageType type)
{
    auto *block = new SieveScriptBlockWidget(mGraphicalWidget, this);
    connect(block, &SieveScriptBlockWidget::addNewBlock, this, &SieveScriptPage::slotAddNewBlock);
    connect(block, &SieveScriptBlockWidget::valueChanged, this, &SieveScriptPage::valueChanged);
    block->setPageKind(type);
    return block;
}

QString SieveScriptPage::blockTabTitle(SieveWidgetPageAbstract::PageType type)
{
    switch (type) {
    case SieveWidgetPageAbstract::IfBlockPage:
        return i18n("Main block");
    case SieveWidgetPageAbstract::ElsifBlockPage:
        return i18n("Block \"Elsif\"");
    case SieveWidgetPageAbstract::ElseBlockPage:
        return i18n("Block \"Else\"");
    default:
        return {};
    }
}

// Looks through mTabs and not the tab widget, so it also works before the page is first shown.
bool SieveScriptPage::hasElseBlock() const
{
    for (const Tab &tab : mTabs) {
        const auto *page = qobject_cast<SieveWidgetPageAbstract *>(tab.widget);
        if (page && page->pageKind() == SieveWidgetPageAbstract::ElseBlockPage) {
            return true;
        }
    }
    return false;
}

void SieveScriptPage::slotAddNewBlock(QWidget *widget, SieveWidgetPageAbstract::PageType type)
{
    SieveScriptBlockWidget *block = nullptr;
    if (type == SieveWidgetPageAbstract::ElseBlockPage) {
        if (hasElseBlock()) {
            ZMessageBox::error(this, i18n("Script should always have just one \"Else\" block. We cannot add another one."), QString(), ZMessageBox::Notify);
            return;
        }
        block = makeBlock(type);
        insertTab(-1, block, blockTabTitle(type));
    } else {
        block = makeBlock(type);
        const auto after = std::find_if(mTabs.cbegin(), mTabs.cend(), [widget](const Tab &tab) {
            return tab.widget == widget;
        });
        // An elsif goes right behind the block that asked for it, ahead of a closing else. With
        // the tabs main (0) and else (1), a request from the main block inserts at 0 + 1 = 1 and
        // moves the else to 2.
        insertTab(after == mTabs.cend() ? 0 : after - mTabs.cbegin() + 1, block, blockTabTitle(type));
    }
    setCurrentTab(block);
}

SieveScriptBlockWidget *SieveScriptPage::addBlock(SieveWidgetPageAbstract::PageType type)
{
    SieveScriptBlockWidget *block = makeBlock(type);
    insertTab(-1, block, blockTabTitle(type));
    setCurrentTab(block);
    return block;
}

void SieveScriptPage::slotCloseTab(int index)
{
    if (index < 0 || index >= mTabs.size()) {
        return;
    }
    QWidget *page = mTabs.takeAt(index).widget;
    // mCurrentTab must not keep pointing to a page that is about to be deleted.
    if (mCurrentTab == page) {
        mCurrentTab = nullptr;
    }
    // removeTab() does not delete the page, so that is done here, after it has left both lists.
    // valueChanged comes last, so a listener that collects the script no longer meets the closed
    // block.
    mTabWidget->removeTab(index);
    delete page;
    Q_EMIT valueChanged();
}

void SieveScriptPage::appendScriptText(QString &script, QStringList &requireModules)
{
    bool inLoop = false;
    // The loop has to enclose the text of the other pages, so it is fetched before them, wherever
    // its tab stands, and skipped below. It goes into local strings first: if the text is empty
    // there is no loop, and its modules are dropped too.
    if (mForEveryPartWidget) {
        QString loop;
        QStringList loopModules;
        mForEveryPartWidget->appendScriptText(loop, loopModules, false);
        if (!loop.isEmpty()) {
            requireModules += loopModules;
            script += loop + QLatin1Char('\n');
            inLoop = true;
        }
    }
    for (qsizetype i = 0; i < mTabs.size(); ++i) {
        auto *page = qobject_cast<SieveWidgetPageAbstract *>(mTabs.at(i).widget);
        if (!page || page->pageKind() == SieveWidgetPageAbstract::ForEveryPartPage) {
            continue;
        }
        if (page == mBlockIfWidget) {
            // The main block is also told whether another page follows. With the tabs include,
            // global variable, main, elsif, the main block has i = 2 and finds the elsif at 3;
            // without the elsif, 3 is past the end and next is null.
            const auto *next = i + 1 < mTabs.size() ? qobject_cast<SieveWidgetPageAbstract *>(mTabs.at(i + 1).widget) : nullptr;
            mBlockIfWidget->appendScriptText(script, requireModules, inLoop, next != nullptr);
        } else {
            page->appendScriptText(script, requireModules, inLoop);
        }
    }
    if (inLoop) {
        script += QLatin1String("\n}\n");
    }
}

void SieveScriptPage::setListOfIncludeFile(const QStringList &names)
{
    if (mIncludeWidget) {
        mIncludeWidget->setListOfIncludeFile(names);
    }
}

SieveScriptBlockWidget *SieveScriptPage::blockIfWidget() const
{
    return mBlockIfWidget;
}

// Null when the server lacks the "include" capability, as is globalVariableWidget(); callers must
// check.
SieveIncludeWidget *SieveScriptPage::includeWidget() const
{
    return mIncludeWidget;
}

SieveGlobalVariableWidget *SieveScriptPage::globalVariableWidget() const
{
    return mGlobalVariableWidget;
}

SieveForEveryPartWidget *SieveScriptPage::forEveryPartWidget() const
{
    return mForEveryPartWidget;
}

}
