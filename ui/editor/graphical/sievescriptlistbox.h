#pragma once

#include "zsieveui_export.h"

#include <QGroupBox>
#include <QListWidgetItem>

class QListWidget;
class QPushButton;
class QXmlStreamReader;

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidgetAbstract;
class SieveScriptPage;

// One rule of the list: its name (the item's text), its description and its page.
class ZSIEVEUI_EXPORT SieveScriptListItem : public QListWidgetItem
{
public:
    SieveScriptListItem(const QString &name, QListWidget *list);
    ~SieveScriptListItem() override;

    QString description() const;
    void setDescription(const QString &description);
    SieveScriptPage *scriptPage() const;
    void setScriptPage(SieveScriptPage *page);
    // The description as comment lines, then the page's text.
    QString appendScriptText(QStringList &requireModules) const;

private:
    QString mDescription;
    SieveScriptPage *mScriptPage = nullptr;
};

// The rules of the graphical editor: creates, removes, renames, describes and orders them,
// reads them from the script XML form and writes them back.
class ZSIEVEUI_EXPORT SieveScriptListBox : public QGroupBox
{
    Q_OBJECT
public:
    enum TopLevelReadState : quint8 {
        ReadNothing = 0,
        ReadIf,
        ReadElsif,
        ReadElse,
        ReadInclude,
        ReadGlobal,
        ReadAction,
        ReadForEveryPart,
    };

    explicit SieveScriptListBox(const QString &title, QWidget *parent = nullptr);
    ~SieveScriptListBox() override;

    void setSieveEditorGraphicalModeWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget);
    // Replaces every rule by those of doc; what cannot be represented is named in error.
    void loadScript(const QString &doc, QString &error);
    // One require line per extension goes to requireModules.
    QString composeRules(QStringList &requireModules);

Q_SIGNALS:
    void addNewPage(ZSieveUi::SieveScriptPage *page);
    void removePage(QWidget *page);
    void activatePage(QWidget *page);
    void enableButtonOk(bool enabled);
    void valueChanged();

private:
    SieveScriptPage *addScriptEntry(const QString &name, const QString &description);
    // The page loaded last is done: its widgets wait to be polished until it is shown.
    void dropPolishRequestsOfLastPage();
    QString nextDefaultName();
    void refreshButtons();
    void readTopLevel(QXmlStreamReader &reader, SieveScriptPage *currentPage, TopLevelReadState state, QString &error);
    SieveScriptListItem *currentRule() const;
    void moveCurrent(int row);
    void slotNew();
    void slotDelete();
    void slotRename();
    void slotDescription();
    void slotContextMenu(const QPoint &pos);

    SieveEditorGraphicalModeWidgetAbstract *mGraphicalModeWidget = nullptr;
    QListWidget *const mSieveListScript;
    QPushButton *mNewScript = nullptr;
    QPushButton *mDeleteScript = nullptr;
    QPushButton *mRenameScript = nullptr;
    QPushButton *mDescriptionScript = nullptr;
    QPushButton *mTop = nullptr;
    QPushButton *mUp = nullptr;
    QPushButton *mDown = nullptr;
    QPushButton *mBottom = nullptr;
    int mScriptNumber = 0;
};
}
