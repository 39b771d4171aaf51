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
#include <QTabBar>
#include <QVBoxLayout>

namespace ZSieveUi
{
SieveScriptTabWidget::SieveScriptTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setElideMode(Qt::ElideRight);
    tabBar()->setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    setDocumentMode(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &SieveScriptTabWidget::customContextMenuRequested, this, &SieveScriptTabWidget::slotTabContextMenuRequest);
}

SieveScriptTabWidget::~SieveScriptTabWidget() = default;

void SieveScriptTabWidget::slotTabContextMenuRequest(const QPoint &pos)
{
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
        Q_EMIT tabCloseRequested(index);
    }
}

SieveScriptPage::SieveScriptPage(SieveEditorGraphicalModeWidgetAbstract *graphicalWidget, QWidget *parent)
    : QWidget(parent)
    , mGraphicalWidget(graphicalWidget)
    , mTabWidget(new SieveScriptTabWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    connect(mTabWidget, &SieveScriptTabWidget::tabCloseRequested, this, &SieveScriptPage::slotCloseTab);

    const QStringList capabilities = mGraphicalWidget ? mGraphicalWidget->sieveCapabilities() : QStringList();
    if (capabilities.contains(QLatin1String("include"))) {
        mIncludeWidget = new SieveIncludeWidget(this);
        mIncludeWidget->setListOfIncludeFile(mGraphicalWidget->listOfIncludeFile());
        connect(mIncludeWidget, &SieveIncludeWidget::valueChanged, this, &SieveScriptPage::valueChanged);
        mTabWidget->addTab(mIncludeWidget, i18n("Includes"));

        mGlobalVariableWidget = new SieveGlobalVariableWidget(this);
        connect(mGlobalVariableWidget, &SieveGlobalVariableWidget::valueChanged, this, &SieveScriptPage::valueChanged);
        mTabWidget->addTab(mGlobalVariableWidget, i18n("Global Variable"));
    }
    if (capabilities.contains(QLatin1String("foreverypart"))) {
        mForEveryPartWidget = new SieveForEveryPartWidget(this);
        connect(mForEveryPartWidget, &SieveForEveryPartWidget::valueChanged, this, &SieveScriptPage::valueChanged);
        mTabWidget->addTab(mForEveryPartWidget, i18n("ForEveryPart"));
    }
    mBlockIfWidget = makeBlock(SieveWidgetPageAbstract::IfBlockPage);
    mTabWidget->addTab(mBlockIfWidget, blockTabTitle(SieveWidgetPageAbstract::IfBlockPage));
    layout->addWidget(mTabWidget);
    mTabWidget->setCurrentWidget(mBlockIfWidget);
}

SieveScriptPage::~SieveScriptPage() = default;

SieveScriptBlockWidget *SieveScriptPage::makeBlock(SieveWidgetPageAbstract::PageType type)
{
    auto *block = new SieveScriptBlockWidget(mGraphicalWidget);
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

bool SieveScriptPage::hasElseBlock() const
{
    for (int i = 0; i < mTabWidget->count(); ++i) {
        const auto *page = qobject_cast<SieveWidgetPageAbstract *>(mTabWidget->widget(i));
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
        mTabWidget->addTab(block, blockTabTitle(type));
    } else {
        block = makeBlock(type);
        mTabWidget->insertTab(mTabWidget->indexOf(widget) + 1, block, blockTabTitle(type));
    }
    mTabWidget->setCurrentWidget(block);
}

SieveScriptBlockWidget *SieveScriptPage::addBlock(SieveWidgetPageAbstract::PageType type)
{
    SieveScriptBlockWidget *block = makeBlock(type);
    mTabWidget->addTab(block, blockTabTitle(type));
    mTabWidget->setCurrentWidget(block);
    return block;
}

void SieveScriptPage::slotCloseTab(int index)
{
    QWidget *page = mTabWidget->widget(index);
    mTabWidget->removeTab(index);
    delete page;
    Q_EMIT valueChanged();
}

void SieveScriptPage::appendScriptText(QString &script, QStringList &requireModules)
{
    bool inLoop = false;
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
    for (int i = 0; i < mTabWidget->count(); ++i) {
        auto *page = qobject_cast<SieveWidgetPageAbstract *>(mTabWidget->widget(i));
        if (!page || page->pageKind() == SieveWidgetPageAbstract::ForEveryPartPage) {
            continue;
        }
        if (page == mBlockIfWidget) {
            const auto *next = i + 1 < mTabWidget->count() ? qobject_cast<SieveWidgetPageAbstract *>(mTabWidget->widget(i + 1)) : nullptr;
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

SieveScriptTabWidget *SieveScriptPage::tabWidget() const
{
    return mTabWidget;
}
}
