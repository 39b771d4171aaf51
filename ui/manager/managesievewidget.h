#pragma once

#include "zsieveui_export.h"

#include "sieveimapaccountsettings.h"

#include <QMap>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace ZManageSieve
{
class SieveJob;
}

namespace ZSieveCore
{
class ParseUserScriptJob;
}

namespace ZSieveUi
{
class ManageSieveTreeView;
class ManageSieveWidgetPrivate;

// The Sieve servers of the host's accounts and the scripts on each, as a two-level tree from
// which scripts are created, edited, renamed, deleted, activated and deactivated. A subclass
// decides which servers appear: it fills the tree in reloadServerTree() and re-reads its
// source in updateSieveSettings(). After every change on a server the whole tree is rebuilt
// from the server.
class ZSIEVEUI_EXPORT ManageSieveWidget : public QWidget
{
    Q_OBJECT
public:
    // Item data of the server items, column 0.
    enum SieveEditorItemRoles {
        ServerErrorRole = Qt::UserRole + 1, // bool: listing failed; blocks "new script"
        CapabilitiesRole = Qt::UserRole + 2, // QStringList, sorted
        Kep14ModeRole = Qt::UserRole + 3, // int 1: activation works by rewriting "USER"
        AccountSettingsRole = Qt::UserRole + 4, // ZSieveCore::SieveImapAccountSettings
        ScriptListRole = Qt::UserRole + 5, // QStringList: every name listed, hidden ones too
    };

    // What whoever opens or creates a script needs of it.
    struct ScriptInfo {
        QUrl url;
        QStringList capabilities;
        ZSieveCore::SieveImapAccountSettings accountSettings;
        QStringList scriptList;
    };

    explicit ManageSieveWidget(QWidget *parent = nullptr);
    ~ManageSieveWidget() override;

    ManageSieveTreeView *treeView() const;

    // What the host's buttons may do with the current item.
    void enableDisableActions(bool &canCreate, bool &canEdit, bool &canDelete, bool &canDeactivate);

    // Adds a script under the current server; an empty name asks for one.
    void addNewScript(const QString &name = QString());

Q_SIGNALS:
    void updateButtons(QTreeWidgetItem *item);
    void newScript(const ZSieveUi::ManageSieveWidget::ScriptInfo &info);
    void editScript(const ZSieveUi::ManageSieveWidget::ScriptInfo &info);
    // The server has deleted the script.
    void scriptDeleted(const QUrl &u);
    void serverSieveFound(bool imapFound);
    void scriptRenamed(const QUrl &oldUrl, const QUrl &newUrl);
    void updateSieveSettingsDone();

public Q_SLOTS:
    void slotGotList(ZManageSieve::SieveJob *job, bool success, const QStringList &listScript, const QString &activeScript);
    void slotRefresh();
    void slotNewScript();
    void slotEditScript();
    void slotRenameScript();
    void slotDeleteScript();
    void slotDeactivateScript();
    void slotDeleteResult(ZManageSieve::SieveJob *job, bool success);

protected:
    // Creates one SieveTreeWidgetItem per server in treeView() and starts its listing (see
    // the members below). True when no server was found at all.
    virtual bool reloadServerTree() = 0;
    // Re-reads the servers' source, then emits updateSieveSettingsDone().
    virtual void updateSieveSettings() = 0;

    // Every listing job still running, to the server item it fills.
    QMap<ZManageSieve::SieveJob *, QTreeWidgetItem *> mJobs;
    // Every server item whose server is known, to its Sieve URL.
    QMap<QTreeWidgetItem *, QUrl> mUrls;

private:
    void slotItemChanged(QTreeWidgetItem *item, int col);
    void slotContextMenuRequested(const QPoint &p);
    void slotDoubleClicked(QTreeWidgetItem *item);
    void slotCancelFetch();
    void slotRenameFinished(const QUrl &oldUrl, const QUrl &newUrl, const QString &errorStr, bool success);
    void slotUpdateButtons();
    void slotSystemNetworkOnlineStateChanged(bool state);
    void slotCheckNetworkStatus();
    void setActiveScripts(ZSieveCore::ParseUserScriptJob *job);

    void clearTree();
    void refill();
    void refreshAfterChange();
    void switchActiveScript(QTreeWidgetItem *serverItem, bool activate);
    bool generateGlobalScript(QTreeWidgetItem *serverItem, const QUrl &url);
    void rewriteUserScript(const QUrl &serverUrl, const QStringList &names, const std::function<void()> &next);
    bool userScriptIsKnown(QTreeWidgetItem *serverItem);
    QString userScriptRefusal(const QTreeWidgetItem *serverItem) const;
    bool isKep14Mode(const QTreeWidgetItem *serverItem) const;
    bool isUsableScriptItem(const QTreeWidgetItem *item) const;
    // The current item when edit, rename, delete and deactivate apply to it.
    QTreeWidgetItem *currentScriptItem() const;
    ScriptInfo scriptInfo(const QTreeWidgetItem *serverItem, const QString &name) const;
    bool serverIsBusy(const QTreeWidgetItem *serverItem) const;
    QStringList includedScripts(const QTreeWidgetItem *serverItem) const;
    QUrl scriptUrl(const QTreeWidgetItem *serverItem, const QString &name) const;
    QTreeWidgetItem *addScriptItem(QTreeWidgetItem *serverItem, const QString &name, bool checked);

protected:
    // A child no action applies to ("No Sieve URL configured" and the like).
    void addInformationItem(QTreeWidgetItem *serverItem, const QString &text);

private:

    std::unique_ptr<ManageSieveWidgetPrivate> const d;
};
}

Q_DECLARE_METATYPE(QTreeWidgetItem *)
Q_DECLARE_METATYPE(ZSieveUi::ManageSieveWidget::ScriptInfo)
