#pragma once

#include "sievewidgetpageabstract.h"

#include <QTabWidget>

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidgetAbstract;
class SieveForEveryPartWidget;
class SieveGlobalVariableWidget;
class SieveIncludeWidget;
class SieveScriptBlockWidget;

// The tabs of a rule page; only elsif and else tabs offer "Close Tab".
class ZSIEVEUI_EXPORT SieveScriptTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit SieveScriptTabWidget(QWidget *parent = nullptr);
    ~SieveScriptTabWidget() override;

private Q_SLOTS:
    void slotTabContextMenuRequest(const QPoint &pos);
};

// One rule: the special pages the server supports, the main block and its elsif and else blocks.
class ZSIEVEUI_EXPORT SieveScriptPage : public QWidget
{
    Q_OBJECT
public:
    SieveScriptPage(SieveEditorGraphicalModeWidgetAbstract *graphicalWidget, QWidget *parent = nullptr);
    ~SieveScriptPage() override;

    void appendScriptText(QString &script, QStringList &requireModules);
    void setListOfIncludeFile(const QStringList &names);
    // The loader's way to add a block: always last, with no check for a second else.
    SieveScriptBlockWidget *addBlock(SieveWidgetPageAbstract::PageType type);

    SieveScriptBlockWidget *blockIfWidget() const;
    SieveIncludeWidget *includeWidget() const;
    SieveGlobalVariableWidget *globalVariableWidget() const;
    SieveForEveryPartWidget *forEveryPartWidget() const;
    // Made on the page's first showing, or here when asked for before.
    SieveScriptTabWidget *tabWidget() const;

Q_SIGNALS:
    void valueChanged();

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void slotAddNewBlock(QWidget *widget, ZSieveUi::SieveWidgetPageAbstract::PageType type);
    void slotCloseTab(int index);

private:
    SieveScriptBlockWidget *makeBlock(SieveWidgetPageAbstract::PageType type);
    static QString blockTabTitle(SieveWidgetPageAbstract::PageType type);
    bool hasElseBlock() const;
    // The tabs in their order, whether the tab widget is made yet or not.
    void insertTab(qsizetype index, QWidget *widget, const QString &title);
    void setCurrentTab(QWidget *widget);

    struct Tab {
        QWidget *widget;
        QString title;
    };
    SieveEditorGraphicalModeWidgetAbstract *const mGraphicalWidget;
    mutable SieveScriptTabWidget *mTabWidget = nullptr;
    QList<Tab> mTabs;
    QWidget *mCurrentTab = nullptr;
    SieveIncludeWidget *mIncludeWidget = nullptr;
    SieveForEveryPartWidget *mForEveryPartWidget = nullptr;
    SieveGlobalVariableWidget *mGlobalVariableWidget = nullptr;
    SieveScriptBlockWidget *mBlockIfWidget = nullptr;
};
}
