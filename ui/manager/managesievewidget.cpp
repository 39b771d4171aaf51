/*
 * Fills a tree with mail servers and their Sieve scripts and carries out what the user does to
 * them: create, edit, rename, delete, activate. A change ends in refreshAfterChange(), whose
 * settings update leads through updateSieveSettingsDone to refill(), which empties the tree and
 * builds it anew; slotGotList() then adds the scripts of one server as its list job ends. Servers
 * in KEP:14 mode can have several active scripts, included by a script named "USER", so changing a
 * mark there rewrites "USER" instead of activating one script. Item pointers die with each refill,
 * so code that waits for an answer or a job compares treeGeneration or keeps copies of URLs and
 * names. While blockSignal is set, changed check marks are not taken for clicks.
 */
#include "managesievewidget.h"
#include "managesievetreeview.h"
#include "sievetreewidgetitem.h"
#include "zsieveui_debug.h"

#include "generateglobalscriptjob.h"
#include "parseuserscriptjob.h"
#include "renamescriptjob.h"
#include "sievejob.h"
#include "util.h"

#include "networkmanager.h"
#include "zguiitem.h"
#include "zinputdialog.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zpopupmenu.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QTimer>

using namespace ZSieveUi;

namespace
{
// Whether the "USER" script of a KEP:14 server has been read; kept on the server item.
constexpr int UserScriptStateRole = Qt::UserRole + 6;
// Error text of the failed "USER" read, kept so that userScriptIsKnown() can show it each time a
// change is refused.
constexpr int UserScriptErrorRole = Qt::UserRole + 7;
// slotGotList() sets NotUsed or Pending, and setActiveScripts() turns Pending into Read or Failed.
// NotUsed is 0, which is also what toInt() gives for a server item without this data, so such a
// server counts as having no "USER" script to protect.
enum UserScriptState {
    UserScriptNotUsed = 0,
    UserScriptPending = 1,
    UserScriptRead = 2,
    UserScriptFailed = 3,
};

// Without the editable flag a name cannot be changed in place; renaming has to go through
// slotRenameScript() and its checks.
constexpr Qt::ItemFlags scriptItemFlags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;

// A name the server may list that no URL can address: acting on it would reach another script.
bool isAddressableName(const QString &name)
{
    // "work home" passes, while "work/home", a name with a line break and the empty name do not.
    // An empty name would leave scriptUrl() with just the folder part of the URL.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}
}

// State shared by the slots of one widget. The two flags and the counter tell late or self-made
// events apart from those that still need handling.
class ZSieveUi::ManageSieveWidgetPrivate
{
public:
    // Server item to the script item that was active when listed or was last clicked.
    // slotItemChanged() compares against it to tell activating from deactivating, and
    // switchActiveScript() takes its target from it.
    QHash<QTreeWidgetItem *, QTreeWidgetItem *> selectedItems;
    ManageSieveTreeView *treeView = nullptr;
    // Set while clearTree() kills the list jobs, so that a result arriving during the kill does
    // not make slotGotList() touch the maps or the items.
    bool clearAll = false;
    // Makes slotItemChanged() ignore changes. It is set briefly around the widget's own edits of
    // items, and also from the start of a server change until the refill, so that no second click
    // gets in between.
    bool blockSignal = false;
    // Counts the clearings, so that a late "USER" parse of a removed item, or an item a
    // refresh removed while a question was open, is recognised.
    int treeGeneration = 0;
};

// Connects the tree's events to the slots and the end of a settings update to refill(). No server
// is contacted here; the queued network check below starts that.
ManageSieveWidget::ManageSieveWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ManageSieveWidgetPrivate>())
{
    // Both types are stored in QVariants: the item pointer as a property of the "USER" parse job,
    // the account settings in the data of the server item.
    qRegisterMetaType<QTreeWidgetItem *>();
    qRegisterMetaType<ZSieveCore::SieveImapAccountSettings>();
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    d->treeView = new ManageSieveTreeView(this);
    d->treeView->setObjectName(QStringLiteral("treeview"));
    connect(d->treeView, &QWidget::customContextMenuRequested, this, &ManageSieveWidget::slotContextMenuRequested);
    connect(d->treeView, &QTreeWidget::itemDoubleClicked, this, &ManageSieveWidget::slotDoubleClicked);
    connect(d->treeView, &QTreeWidget::itemSelectionChanged, this, &ManageSieveWidget::slotUpdateButtons);
    connect(d->treeView, &QTreeWidget::itemChanged, this, &ManageSieveWidget::slotItemChanged);
    connect(this, &ManageSieveWidget::updateSieveSettingsDone, this, &ManageSieveWidget::refill);
    connect(MoskCommon::NetworkManager::self(), &MoskCommon::NetworkManager::networkStatusChanged, this, &ManageSieveWidget::slotSystemNetworkOnlineStateChanged);
    layout->addWidget(d->treeView);
    // The first fill waits until the subclass is fully constructed.
    QTimer::singleShot(0, this, [this] {
        slotCheckNetworkStatus();
    });
}

// Clearing the tree can change the selection, and slotUpdateButtons() would then emit from a
// widget that is being destroyed, so that connection is cut first. clearTree() must run while d
// and the maps still exist.
ManageSieveWidget::~ManageSieveWidget()
{
    disconnect(d->treeView, &QTreeWidget::itemSelectionChanged, this, &ManageSieveWidget::slotUpdateButtons);
    clearTree();
}

ManageSieveTreeView *ManageSieveWidget::treeView() const
{
    return d->treeView;
}

void ManageSieveWidget::slotCheckNetworkStatus()
{
    slotSystemNetworkOnlineStateChanged(MoskCommon::NetworkManager::self()->isOnline());
}

// Coming online triggers a complete reload. Going offline just disables the tree, so scripts
// already listed stay visible, and the "network down" text appears if the tree is empty.
void ManageSieveWidget::slotSystemNetworkOnlineStateChanged(bool state)
{
    if (state) {
        d->treeView->setEnabled(true);
        // The argument is the online state: true takes the "Network down." text away, false brings
        // it up.
        d->treeView->setNetworkDown(true);
        refreshAfterChange();
    } else {
        d->treeView->setEnabled(false);
        d->treeView->setNetworkDown(false);
    }
}

// Kills the running list jobs and forgets everything tied to the current items. After this call
// each QTreeWidgetItem pointer held from before is dangling.
void ManageSieveWidget::clearTree()
{
    d->clearAll = true;
    // A copy of the keys, so that the loop does not depend on mJobs staying unchanged while jobs
    // are killed.
    const QList<ZManageSieve::SieveJob *> jobs = mJobs.keys();
    for (ZManageSieve::SieveJob *job : jobs) {
        job->kill(ZJob::SilentKill);
    }
    d->clearAll = false;
    mJobs.clear();
    d->selectedItems.clear();
    mUrls.clear();
    // Raised together with the deletion of the items: whoever noted the old number, say 3, now
    // finds 4 and knows not to use its item pointers.
    ++d->treeGeneration;
    d->treeView->clear();
}

// Rebuilds the tree after the settings update. The buttons are updated right after the server
// items are there, before the lists of scripts need to have arrived; slotGotList() adds those
// later.
void ManageSieveWidget::refill()
{
    clearTree();
    const bool noImapFound = reloadServerTree();
    Q_EMIT updateButtons(d->treeView->currentItem());
    d->treeView->setNoImapFound(noImapFound);
    // With servers found, clicks count again from here on. Without any, the flag stays as
    // refreshAfterChange() left it.
    if (!noImapFound) {
        d->blockSignal = false;
    }
    Q_EMIT serverSieveFound(!noImapFound);
}

void ManageSieveWidget::slotRefresh()
{
    refreshAfterChange();
}

// The common end of successful and failed changes: the tree is read from the server again instead
// of being patched. Clicks are ignored from now on, since the items are about to be replaced.
void ManageSieveWidget::refreshAfterChange()
{
    d->blockSignal = true;
    updateSieveSettings();
}

void ManageSieveWidget::slotUpdateButtons()
{
    Q_EMIT updateButtons(d->treeView->currentItem());
}

// Swaps the last path segment of the server's URL for the script name: with the path "/old" and
// the name "vacation", RemoveFilename leaves "/" and the result is "/vacation". An empty path gets
// its "/" below. For an item not in mUrls the result has no host, so callers check the server
// first.
QUrl ManageSieveWidget::scriptUrl(const QTreeWidgetItem *serverItem, const QString &name) const
{
    // The cast just matches the key type of mUrls; the item is not modified.
    QUrl url = mUrls.value(const_cast<QTreeWidgetItem *>(serverItem)).adjusted(QUrl::RemoveFilename);
    QString path = url.path(QUrl::FullyDecoded);
    // The account's URL may already end in "/"; one is enough.
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    // DecodedMode takes the name literally: "a#b" or "50%" stays part of the path instead of
    // starting a fragment or being read as a percent escape.
    url.setPath(path + name, QUrl::DecodedMode);
    return url;
}

// The item joins the tree in its constructor, so setting flags and check state already emits
// itemChanged. Callers must have blockSignal set, or a checked script would be taken for one the
// user has just ticked.
QTreeWidgetItem *ManageSieveWidget::addScriptItem(QTreeWidgetItem *serverItem, const QString &name, bool checked)
{
    auto item = new QTreeWidgetItem(serverItem, QStringList{name});
    item->setFlags(scriptItemFlags);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void ManageSieveWidget::addInformationItem(QTreeWidgetItem *serverItem, const QString &text)
{
    // Text and flags are set before the item joins the tree: a change to an item that is
    // still enabled would count as a click on a script.
    auto item = new QTreeWidgetItem(QStringList{text});
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    serverItem->addChild(item);
}

// Server items have no parent and information lines are disabled, so both fail this test. Null is
// allowed and gives false.
bool ManageSieveWidget::isUsableScriptItem(const QTreeWidgetItem *item) const
{
    return item && item->parent() && (item->flags() & Qt::ItemIsEnabled);
}

// The selected script, or null if a server, an information line or nothing is selected, or if its
// server has no URL. Callers may therefore use item->parent() and its URL unchecked.
QTreeWidgetItem *ManageSieveWidget::currentScriptItem() const
{
    QTreeWidgetItem *item = d->treeView->currentItem();
    if (!isUsableScriptItem(item) || mUrls.value(item->parent()).isEmpty()) {
        return nullptr;
    }
    return item;
}

// Gathers what the editor needs from the data slotGotList() left on the server item. The result
// holds values and no item pointers, so it stays usable after a refill.
ManageSieveWidget::ScriptInfo ManageSieveWidget::scriptInfo(const QTreeWidgetItem *serverItem, const QString &name) const
{
    ScriptInfo info;
    info.url = scriptUrl(serverItem, name);
    info.capabilities = serverItem->data(0, CapabilitiesRole).toStringList();
    info.accountSettings = serverItem->data(0, AccountSettingsRole).value<ZSieveCore::SieveImapAccountSettings>();
    info.scriptList = serverItem->data(0, ScriptListRole).toStringList();
    return info;
}

// mJobs leads from job to server item, so the question "is a list still being fetched for this
// server" has to search the values.
bool ManageSieveWidget::serverIsBusy(const QTreeWidgetItem *serverItem) const
{
    return std::any_of(mJobs.cbegin(), mJobs.cend(), [serverItem](const QTreeWidgetItem *item) {
        return item == serverItem;
    });
}

// The ticked scripts from top to bottom; in KEP:14 mode these are the names the next "USER" will
// include. It reads the marks in the tree, so they must be current: see userScriptIsKnown().
QStringList ManageSieveWidget::includedScripts(const QTreeWidgetItem *serverItem) const
{
    QStringList names;
    for (int i = 0; i < serverItem->childCount(); ++i) {
        const QTreeWidgetItem *child = serverItem->child(i);
        if (isUsableScriptItem(child) && child->checkState(0) == Qt::Checked) {
            names << child->text(0);
        }
    }
    return names;
}

// Handles the end of one list job. The job leaves mJobs whether it succeeded or not, which ends
// the server's busy state; the scripts are then added and, where "USER" is in use, a second job is
// started to learn which of them are active.
void ManageSieveWidget::slotGotList(ZManageSieve::SieveJob *job, bool success, const QStringList &listScript, const QString &activeScript)
{
    if (d->clearAll) {
        return;
    }
    QTreeWidgetItem *parent = mJobs.value(job);
    // A job that is no longer in mJobs belongs to a tree that has been cleared, so its result is
    // dropped.
    if (!parent) {
        return;
    }
    if (auto item = dynamic_cast<SieveTreeWidgetItem *>(parent)) {
        item->stopAnimation();
    }
    mJobs.remove(job);
    if (!success) {
        d->blockSignal = false;
        // The error mark stops enableDisableActions() and the context menu from offering a new
        // script on a server whose existing names are unknown.
        parent->setData(0, ServerErrorRole, true);
        addInformationItem(parent, i18n("Failed to fetch the list of scripts"));
        d->treeView->expandItem(parent);
        return;
    }

    QStringList capabilities = job->sieveCapabilities();
    capabilities.sort(Qt::CaseSensitive);
    const bool readUserScript = ZSieveCore::Util::hasKep14Support(capabilities, listScript, activeScript);

    // Adding items and setting their marks emits itemChanged; unblocked, the tick on the active
    // script would be sent back to the server as an activation.
    d->blockSignal = true;
    for (const QString &script : listScript) {
        if (ZSieveCore::Util::isKep14ProtectedName(script) || !isAddressableName(script)) {
            continue;
        }
        QTreeWidgetItem *item = addScriptItem(parent, script, script == activeScript);
        if (readUserScript) {
            // No change of the included scripts before "USER" says which they are.
            item->setFlags(scriptItemFlags & ~Qt::ItemIsUserCheckable);
        }
        if (script == activeScript) {
            // Remembered so that unticking this script later is seen as deactivating it. If "USER"
            // is the active script nothing is stored here, since protected names get no item.
            d->selectedItems.insert(parent, item);
        }
    }
    d->blockSignal = false;

    int kep14Mode = 0;
    if (readUserScript) {
        auto parseJob = new ZSieveCore::ParseUserScriptJob(scriptUrl(parent, QStringLiteral("USER")), this);
        parseJob->setAutoDelete(true);
        parseJob->setProperty("parentItem", QVariant::fromValue(parent));
        // The parse may end after the tree was cleared. The number is compared before the stored
        // pointer is followed, which would otherwise lead to a deleted item.
        parseJob->setProperty("treeGeneration", d->treeGeneration);
        connect(parseJob, &ZSieveCore::ParseUserScriptJob::finished, this, &ManageSieveWidget::setActiveScripts);
        parseJob->start();
        if (auto item = dynamic_cast<SieveTreeWidgetItem *>(parent)) {
            item->startAnimation();
        }
        kep14Mode = 1;
    } else {
        // A server that supports KEP:14 but has no "USER" in use also gets mode 1: its first
        // changed mark then writes a "USER" script. Its state stays NotUsed, so nothing has to be
        // read before that.
        kep14Mode = ZSieveCore::Util::hasKep14CapabilitySupport(capabilities) ? 1 : 0;
    }

    parent->setData(0, CapabilitiesRole, capabilities);
    parent->setData(0, ServerErrorRole, false);
    parent->setData(0, Kep14ModeRole, kep14Mode);
    parent->setData(0, AccountSettingsRole, job->property("sieveimapaccountsettings"));
    if (!parent->data(0, AccountSettingsRole).isValid()) {
        // Keeps the role filled with the settings type even if the job carried no such property.
        parent->setData(0, AccountSettingsRole, QVariant::fromValue(ZSieveCore::SieveImapAccountSettings()));
    }
    // The list as the server gave it, with the names that were skipped above. Renaming checks
    // against it, so a clash with a script that is not shown is noticed too.
    parent->setData(0, ScriptListRole, listScript);
    parent->setData(0, UserScriptStateRole, readUserScript ? UserScriptPending : UserScriptNotUsed);
    d->treeView->expandItem(parent);
}

// Second step for servers with an active "USER" script: unlocks the check marks and sets them from
// the scripts it includes. Until this has run, the state Pending makes the other methods refuse
// changes that depend on the marks.
void ManageSieveWidget::setActiveScripts(ZSieveCore::ParseUserScriptJob *job)
{
    auto parent = job->property("parentItem").value<QTreeWidgetItem *>();
    if (!parent || job->property("treeGeneration").toInt() != d->treeGeneration) {
        return;
    }
    if (auto item = dynamic_cast<SieveTreeWidgetItem *>(parent)) {
        item->stopAnimation();
    }
    d->blockSignal = true;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->flags() & Qt::ItemIsEnabled) {
            // Done before the error is looked at, so the marks become clickable even if the read
            // failed. A click is then undone by slotItemChanged() after userScriptIsKnown() has
            // told the reason.
            child->setFlags(scriptItemFlags);
        }
    }
    d->blockSignal = false;
    if (!job->error().isEmpty()) {
        qCWarning(ZSIEVEUI_LOG) << "Reading the USER script failed:" << job->error();
        parent->setData(0, UserScriptStateRole, UserScriptFailed);
        parent->setData(0, UserScriptErrorRole, job->error());
        return;
    }

    d->blockSignal = true;
    const QStringList activeScriptList = job->activeScriptList();
    QStringList scriptOrder = activeScriptList;
    QHash<QString, QTreeWidgetItem *> items;
    // Counted beforehand, because takeChild(0) shrinks the list with each round; comparing with
    // childCount() in the loop would stop halfway.
    const int children = parent->childCount();
    for (int i = 0; i < children; ++i) {
        QTreeWidgetItem *item = parent->takeChild(0);
        items.insert(item->text(0), item);
        if (activeScriptList.contains(item->text(0))) {
            item->setCheckState(0, Qt::Checked);
        } else {
            item->setCheckState(0, Qt::Unchecked);
            scriptOrder << item->text(0);
        }
    }
    // With the scripts a, b, c and a "USER" that includes c, scriptOrder is c, a, b. A name that
    // "USER" includes but the server did not list has no item and is passed over.
    for (const QString &name : std::as_const(scriptOrder)) {
        if (QTreeWidgetItem *item = items.take(name)) {
            parent->addChild(item);
        }
    }
    // Nothing the order missed leaves the tree.
    for (QTreeWidgetItem *item : std::as_const(items)) {
        parent->addChild(item);
    }
    parent->setData(0, UserScriptStateRole, UserScriptRead);
    d->blockSignal = false;
}

// Works out the four button states for the current item. All start as false, so the early return
// for no item, or for a server without a URL, leaves everything off.
void ManageSieveWidget::enableDisableActions(bool &canCreate, bool &canEdit, bool &canDelete, bool &canDeactivate)
{
    canCreate = canEdit = canDelete = canDeactivate = false;
    QTreeWidgetItem *item = d->treeView->currentItem();
    if (!item || (!item->parent() && !mUrls.contains(item))) {
        return;
    }
    // Looks up the selected item itself and not its parent, so creating is tied to an entry in
    // mUrls, with a list that arrived without error and no fetch still running.
    canCreate = !item->data(0, ServerErrorRole).toBool() && !serverIsBusy(item) && mUrls.contains(item);
    if (item->parent()) {
        const bool enabled = item->flags() & Qt::ItemIsEnabled;
        canEdit = enabled;
        canDelete = enabled;
        canDeactivate = enabled && item->checkState(0) == Qt::Checked;
    }
}

// Builds the menu for the item under the pointer. The slots behind the actions work on the current
// item, which a right press has already moved there. An information line yields no actions, and
// then no menu opens.
void ManageSieveWidget::slotContextMenuRequested(const QPoint &p)
{
    QTreeWidgetItem *item = d->treeView->itemAt(p);
    if (!item) {
        return;
    }
    QMenu menu;
    if (isUsableScriptItem(item)) {
        menu.addAction(i18n("Edit Script…"), this, &ManageSieveWidget::slotEditScript);
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-rename")), i18n("Rename Script…"), this, &ManageSieveWidget::slotRenameScript);
        menu.addSeparator();
        menu.addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), i18n("Delete Script"), this, &ManageSieveWidget::slotDeleteScript);
        if (item->checkState(0) == Qt::Checked) {
            menu.addSeparator();
            menu.addAction(i18n("Deactivate Script"), this, &ManageSieveWidget::slotDeactivateScript);
        }
    } else if (!item->parent()) {
        if (!item->data(0, ServerErrorRole).toBool() && !serverIsBusy(item) && mUrls.contains(item)) {
            menu.addAction(QIcon::fromTheme(QStringLiteral("document-new")), i18n("New Script…"), this, &ManageSieveWidget::slotNewScript);
        } else if (serverIsBusy(item)) {
            // While the list is being fetched, cancelling takes the place of creating, since the
            // names already in use are not known yet.
            const ZGuiItem cancel = ZStandardGuiItem::cancel();
            menu.addAction(QIcon::fromTheme(cancel.iconName()), cancel.text(), this, &ManageSieveWidget::slotCancelFetch);
        }
    }
    if (!menu.actions().isEmpty()) {
        ZPopupMenu::exec(&menu, d->treeView->viewport()->mapToGlobal(p));
    }
}

void ManageSieveWidget::slotDoubleClicked(QTreeWidgetItem *item)
{
    if (isUsableScriptItem(item)) {
        slotEditScript();
    }
}

void ManageSieveWidget::slotEditScript()
{
    if (const QTreeWidgetItem *item = currentScriptItem()) {
        Q_EMIT editScript(scriptInfo(item->parent(), item->text(0)));
    }
}

void ManageSieveWidget::slotNewScript()
{
    addNewScript(QString());
}

// Adds an item for the new script and announces it through newScript(); nothing is uploaded here.
// A given name is used without asking, otherwise the user is asked. Either way it must pass the
// checks for protected, unusable and already used names.
void ManageSieveWidget::addNewScript(const QString &scriptName)
{
    QTreeWidgetItem *currentItem = d->treeView->currentItem();
    if (!currentItem) {
        return;
    }
    if (currentItem->parent()) {
        currentItem = currentItem->parent();
    }
    if (!mUrls.contains(currentItem) || mUrls.value(currentItem).isEmpty()) {
        return;
    }
    QString name = scriptName;
    if (name.isEmpty()) {
        // The tree may be refilled while the question is open. currentItem would then be deleted,
        // so a changed number ends the method before it is used again.
        const int generation = d->treeGeneration;
        bool ok = false;
        name = ZInputDialog::getText(this,
                                     i18n("New Sieve Script"),
                                     i18n("Please enter a name for the new Sieve script:"),
                                     QLineEdit::Normal,
                                     i18n("unnamed"),
                                     &ok)
                   .trimmed();
        if (!ok || generation != d->treeGeneration) {
            return;
        }
        if (name.isEmpty()) {
            ZMessageBox::error(this, i18n("Empty name is not a valid name"), i18n("New Script"));
            return;
        }
    }
    if (ZSieveCore::Util::isKep14ProtectedName(name)) {
        ZMessageBox::error(this, i18n("You cannot use protected name."), i18n("New Script"));
        return;
    }
    // The URL would name another script, which the host's upload would then overwrite.
    if (!isAddressableName(name)) {
        ZMessageBox::error(this, i18n("The name \"%1\" cannot be used for a script.", name), i18n("New Script"));
        return;
    }
    for (int i = 0; i < currentItem->childCount(); ++i) {
        if (currentItem->child(i)->text(0) == name) {
            ZMessageBox::error(this, i18n("Script name already used \"%1\".", name), i18n("New Script"));
            return;
        }
    }
    // Its scriptList is what the server reported, so the new name is not in it.
    const ScriptInfo info = scriptInfo(currentItem, name);
    d->blockSignal = true;
    addScriptItem(currentItem, name, false);
    d->blockSignal = false;
    Q_EMIT newScript(info);
}

// On a KEP:14 server whose "USER" script is not known, rewriting it would drop whatever it
// includes: such changes are refused.
bool ManageSieveWidget::userScriptIsKnown(QTreeWidgetItem *serverItem)
{
    switch (serverItem->data(0, UserScriptStateRole).toInt()) {
    case UserScriptPending:
        ZMessageBox::error(this, i18n("The active scripts of this server are still being read. Please try again in a moment."), i18n("Sieve Error"));
        return false;
    case UserScriptFailed:
        ZMessageBox::error(this,
                           i18n("The active scripts of this server could not be read, so they cannot be changed.\n%1",
                                serverItem->data(0, UserScriptErrorRole).toString()),
                           i18n("Sieve Error"));
        return false;
    default:
        return true;
    }
}

// Mode 1 covers servers that already use "USER" and those that merely support it;
// UserScriptStateRole tells the two apart.
bool ManageSieveWidget::isKep14Mode(const QTreeWidgetItem *serverItem) const
{
    return serverItem->data(0, Kep14ModeRole).toInt() == 1;
}

// Renames on the server and, if "USER" includes the script, rewrites "USER" with the new name
// afterwards. URL and names are copied out first, because the items may be replaced before the job
// ends.
void ManageSieveWidget::slotRenameScript()
{
    QTreeWidgetItem *item = currentScriptItem();
    if (!item) {
        return;
    }
    QTreeWidgetItem *parent = item->parent();
    const QUrl serverUrl = mUrls.value(parent);
    const QString oldName = item->text(0);
    const int generation = d->treeGeneration;
    const QString newName = ZInputDialog::getText(this, i18n("Rename Script"), i18n("Script Name:"), QLineEdit::Normal, oldName);
    const QString trimmed = newName.trimmed();
    if (generation != d->treeGeneration || trimmed.isEmpty() || newName == oldName || trimmed == oldName) {
        return;
    }
    // A hidden name would be overwritten by the next rewrite of "USER".
    if (ZSieveCore::Util::isKep14ProtectedName(trimmed)) {
        ZMessageBox::error(this, i18n("You cannot use protected name."), i18n("Rename Script"));
        return;
    }
    const QStringList scriptList = parent->data(0, ScriptListRole).toStringList();
    if (scriptList.contains(trimmed)) {
        ZMessageBox::error(this, i18n("Script name already used \"%1\".", trimmed), i18n("Rename Script"));
        return;
    }
    const bool checked = item->checkState(0) == Qt::Checked;
    // Where "USER" is the active script it names the script: it must be known before the
    // script changes its name, and is rewritten after.
    const bool usesUser = isKep14Mode(parent) && parent->data(0, UserScriptStateRole).toInt() != UserScriptNotUsed;
    const bool rewriteUser = usesUser && checked;
    // Until "USER" has been read no script shows as included, whether it is or not.
    const bool userPending = parent->data(0, UserScriptStateRole).toInt() == UserScriptPending;
    if ((rewriteUser || userPending) && !userScriptIsKnown(parent)) {
        return;
    }
    // The list is fixed now, while the marks are valid, with the new name in the old one's place:
    // a, b with a renamed to c gives c, b, so the order of inclusion is kept.
    QStringList included = includedScripts(parent);
    if (const qsizetype index = included.indexOf(oldName); index >= 0) {
        included[index] = trimmed;
    }

    auto job = new ZSieveCore::RenameScriptJob(this);
    job->setOldUrl(scriptUrl(parent, oldName));
    // Making it the active script would switch "USER", and every script it includes, off.
    job->setIsActive(checked && !usesUser);
    job->setNewName(newName);
    // On success the rename is announced before "USER" is rewritten, because the script already
    // has its new name even if the rewrite then fails. The other cases go to slotRenameFinished().
    connect(job, &ZSieveCore::RenameScriptJob::finished, this, [this, serverUrl, included, rewriteUser](const QUrl &oldUrl, const QUrl &newUrl, const QString &errorStr, bool success) {
        if (success && rewriteUser) {
            qCDebug(ZSIEVEUI_LOG) << "Renamed script, rewriting USER";
            Q_EMIT scriptRenamed(oldUrl, newUrl);
            rewriteUserScript(serverUrl, included, [this] {
                refreshAfterChange();
            });
            return;
        }
        slotRenameFinished(oldUrl, newUrl, errorStr, success);
    });
    job->start();
}

void ManageSieveWidget::slotRenameFinished(const QUrl &oldUrl, const QUrl &newUrl, const QString &errorStr, bool success)
{
    qCDebug(ZSIEVEUI_LOG) << "Rename finished, success:" << success;
    if (success) {
        Q_EMIT scriptRenamed(oldUrl, newUrl);
    } else {
        ZMessageBox::error(this, errorStr, i18n("Rename Script"));
    }
    refreshAfterChange();
}

// Deletes the current script after a confirmation. If "USER" includes it, "USER" is first
// rewritten without it and the deletion follows only when that has succeeded.
void ManageSieveWidget::slotDeleteScript()
{
    QTreeWidgetItem *item = currentScriptItem();
    if (!item) {
        return;
    }
    QTreeWidgetItem *parent = item->parent();
    const QUrl serverUrl = mUrls.value(parent);
    const QString name = item->text(0);
    const int generation = d->treeGeneration;
    // The box is evaluated first and the number compared after it closes; if the tree was refilled
    // meanwhile, parent and item must not be used below.
    if (ZMessageBox::warningContinueCancel(this,
                                           i18n("Really delete script \"%1\" from the server?", name),
                                           i18n("Delete Sieve Script Confirmation"),
                                           ZStandardGuiItem::del(),
                                           ZStandardGuiItem::cancel())
            != ZMessageBox::Continue
        || generation != d->treeGeneration) {
        return;
    }
    // Until "USER" has been read no script shows as included, whether it is or not.
    if (parent->data(0, UserScriptStateRole).toInt() == UserScriptPending && !userScriptIsKnown(parent)) {
        return;
    }
    const QUrl url = scriptUrl(parent, name);
    // Holds the URL and no item, since it may run after the rewrite of "USER", when the tree can
    // have changed.
    auto deleteScript = [this, url] {
        ZManageSieve::SieveJob *job = ZManageSieve::SieveJob::del(url);
        job->setProperty("scriptUrl", url);
        connect(job, &ZManageSieve::SieveJob::result, this, &ManageSieveWidget::slotDeleteResult);
    };
    // A script "USER" still includes would make the server's whole active script fail.
    const bool included = isKep14Mode(parent) && item->checkState(0) == Qt::Checked && parent->data(0, UserScriptStateRole).toInt() != UserScriptNotUsed;
    if (!included) {
        deleteScript();
        return;
    }
    if (!userScriptIsKnown(parent)) {
        return;
    }
    // With a and b included and b to be deleted, "USER" is rewritten to include a alone, then b is
    // deleted. Should the rewrite fail, rewriteUserScript() reports it and b stays.
    QStringList remaining = includedScripts(parent);
    remaining.removeAll(name);
    d->blockSignal = true;
    rewriteUserScript(serverUrl, remaining, deleteScript);
}

void ManageSieveWidget::slotDeleteResult(ZManageSieve::SieveJob *job, bool success)
{
    if (success) {
        Q_EMIT scriptDeleted(job->property("scriptUrl").toUrl());
    } else {
        ZMessageBox::error(this, i18n("Deleting the script failed.\nThe server responded:\n%1", job->errorString()), i18n("Sieve Error"));
    }
    refreshAfterChange();
}

// Called for any change of an item, including the widget's own. What passes the first test is a
// click on a script's check mark, which is sent on to the server.
void ManageSieveWidget::slotItemChanged(QTreeWidgetItem *item, int col)
{
    if (!item || col != 0 || d->blockSignal || !isUsableScriptItem(item)) {
        return;
    }
    QTreeWidgetItem *parent = item->parent();
    const int generation = d->treeGeneration;
    if (isKep14Mode(parent) && !userScriptIsKnown(parent)) {
        // The message box may have outlived the tree; the item whose mark would be reset no longer
        // exists then.
        if (generation != d->treeGeneration) {
            return;
        }
        // Undo the click: the server still has the marks it had.
        d->blockSignal = true;
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        d->blockSignal = false;
        return;
    }
    // With a active, ticking b finds a stored and activates b; unticking a finds a itself and
    // deactivates it. In KEP:14 mode the value has no effect, since the whole set of marks is
    // written.
    const bool activate = d->selectedItems.value(parent) != item && item->checkState(0) == Qt::Checked;
    d->selectedItems.insert(parent, item);
    switchActiveScript(parent, activate);
}

// The menu and button way of switching a script off. Without KEP:14 the mark is left alone, as the
// refill after the job brings the new state.
void ManageSieveWidget::slotDeactivateScript()
{
    QTreeWidgetItem *item = currentScriptItem();
    if (!item || item->checkState(0) != Qt::Checked) {
        return;
    }
    QTreeWidgetItem *parent = item->parent();
    if (isKep14Mode(parent)) {
        if (!userScriptIsKnown(parent)) {
            return;
        }
        // Left out of the rewrite of "USER", so that deactivating does switch it off.
        d->blockSignal = true;
        item->setCheckState(0, Qt::Unchecked);
        d->blockSignal = false;
    }
    // switchActiveScript() acts on the stored item, so the script to switch off has to be entered
    // first.
    d->selectedItems.insert(parent, item);
    switchActiveScript(parent, false);
}

// Sends the change for the item stored in selectedItems: in KEP:14 mode as a rewrite of "USER",
// otherwise as a job for this one script. A failure is shown, and the refresh that follows puts
// the marks back to what the server has.
void ManageSieveWidget::switchActiveScript(QTreeWidgetItem *serverItem, bool activate)
{
    if (!serverItem || !mUrls.contains(serverItem) || !d->selectedItems.contains(serverItem)) {
        return;
    }
    const QUrl url = mUrls.value(serverItem);
    if (url.isEmpty() || generateGlobalScript(serverItem, url)) {
        return;
    }
    QTreeWidgetItem *item = d->selectedItems.value(serverItem);
    if (!item) {
        return;
    }
    ZManageSieve::SieveJob *job = activate ? ZManageSieve::SieveJob::activate(scriptUrl(serverItem, item->text(0)))
                                           : ZManageSieve::SieveJob::deactivate(scriptUrl(serverItem, item->text(0)));
    d->blockSignal = true;
    connect(job, &ZManageSieve::SieveJob::result, this, [this, activate](ZManageSieve::SieveJob *job, bool success) {
        if (!success) {
            ZMessageBox::error(this,
                               activate ? i18n("Activating the script failed.\nThe server responded:\n%1", job->errorString())
                                        : i18n("Deactivating the script failed.\nThe server responded:\n%1", job->errorString()),
                               i18n("Sieve Error"));
        }
        refreshAfterChange();
    });
}

// Returns false if the server is not in KEP:14 mode, so that the caller activates the script
// directly. True means that the rewrite was started, not that it succeeded.
bool ManageSieveWidget::generateGlobalScript(QTreeWidgetItem *serverItem, const QUrl &url)
{
    if (!isKep14Mode(serverItem)) {
        return false;
    }
    d->blockSignal = true;
    rewriteUserScript(url, includedScripts(serverItem), [this] {
        slotRefresh();
    });
    return true;
}

// Writes a "USER" script that includes exactly the given names, so a name left out is switched
// off. next runs only on success; on an error the user is told and the tree is refreshed instead.
// It takes a URL and not an item, because callers may get here after the items were replaced.
void ManageSieveWidget::rewriteUserScript(const QUrl &serverUrl, const QStringList &names, const std::function<void()> &next)
{
    auto job = new ZSieveCore::GenerateGlobalScriptJob(serverUrl, this);
    job->addUserActiveScripts(names);
    job->setForceActivateUserScript(true);
    connect(job, &ZSieveCore::GenerateGlobalScriptJob::success, this, [job, next] {
        // Deleted later and not at once, because the job is still emitting the signal that led
        // here.
        job->deleteLater();
        next();
    });
    connect(job, &ZSieveCore::GenerateGlobalScriptJob::error, this, [this, job](const QString &error) {
        job->deleteLater();
        qCWarning(ZSIEVEUI_LOG) << "MManageSieveWidget::slotGenerateGlobalScriptError: error: " << error;
        ZMessageBox::error(this, error, i18n("Sieve Error"));
        refreshAfterChange();
    });
    job->start();
}

// Stops the list jobs of the selected server. The keys are copied first, as slotGotList() removes
// a job from mJobs when its result comes in. clearAll is not set here, so such a result is handled
// like any other failed fetch.
void ManageSieveWidget::slotCancelFetch()
{
    QTreeWidgetItem *item = d->treeView->currentItem();
    if (!item) {
        qCWarning(ZSIEVEUI_LOG) << "ManageSieveWidget::slotCancelFetch(): item is not selected";
        return;
    }
    const QList<ZManageSieve::SieveJob *> jobs = mJobs.keys(item);
    for (ZManageSieve::SieveJob *job : jobs) {
        job->kill(ZJob::ReportingKill);
    }
}
