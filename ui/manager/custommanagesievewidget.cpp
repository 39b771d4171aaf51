/*
 * Fills a tree with one item per usable account through a chain of asynchronous lookups.
 * reloadServerTree puts the accounts stored by updateSieveSettings into a map and starts the first
 * lookup. The result completes the pending item, moves the shared iterator on and starts the next
 * lookup, until the map ends. Script listings run beside this chain, so a slow one does not hold
 * up the next account.
 */
#include "custommanagesievewidget.h"
#include "managesievetreeview.h"
#include "sievetreewidgetitem.h"

#include "findaccountinfojob.h"
#include "sievejob.h"
#include "util.h"

#include "zlocalizedstring.h"

#include <QMap>

using namespace ZSieveUi;

class ZSieveUi::CustomManageSieveWidgetPrivate
{
public:
    QList<ZSieveCore::SieveImapInstance> sieveImapInstances;
    // Points into serverSieveInfos at the account being looked up, so that map must stay unchanged
    // while sieveFillRunning is true.
    QMap<QString, QString>::const_iterator sieveServerMapIterator;
    // Name to identifier; being a map, it yields the accounts in name order and holds one
    // identifier per name.
    QMap<QString, QString> serverSieveInfos;
    ZSieveCore::SieveImapPasswordProvider *passwordProvider = nullptr;
    SieveTreeWidgetItem *lastServerItem = nullptr;
    bool sieveFillRunning = false;
    // The tree was cleared while a lookup ran: its result has no item any more.
    bool lookupItemRemoved = false;
};

CustomManageSieveWidget::CustomManageSieveWidget(ZSieveCore::SieveImapPasswordProvider *provider, QWidget *parent)
    : ManageSieveWidget(parent)
    , d(std::make_unique<CustomManageSieveWidgetPrivate>())
{
    d->passwordProvider = provider;
}

CustomManageSieveWidget::~CustomManageSieveWidget() = default;

void CustomManageSieveWidget::updateSieveSettings()
{
    d->sieveImapInstances = ZSieveCore::Util::sieveImapInstances();
    Q_EMIT updateSieveSettingsDone();
}

bool CustomManageSieveWidget::reloadServerTree()
{
    if (d->sieveFillRunning) {
        // The running fill goes on with the names it has not come to; its pending lookup
        // belongs to an item the clearing removed.
        d->lastServerItem = nullptr;
        d->lookupItemRemoved = true;
        return false;
    }
    d->sieveFillRunning = true;
    d->lastServerItem = nullptr;
    d->lookupItemRemoved = false;
    d->serverSieveInfos.clear();
    for (const ZSieveCore::SieveImapInstance &instance : std::as_const(d->sieveImapInstances)) {
        if (instance.status() != ZSieveCore::SieveImapInstance::Unusable) {
            d->serverSieveInfos.insert(instance.name(), instance.identifier());
        }
    }
    // No lookup will come to end the fill, so the flag is reset here; otherwise later reloads
    // would take the early return above.
    if (d->serverSieveInfos.isEmpty()) {
        d->sieveFillRunning = false;
        return true;
    }
    d->sieveServerMapIterator = d->serverSieveInfos.constBegin();
    searchSieveScript();
    return false;
}

void CustomManageSieveWidget::searchSieveScript()
{
    // The second argument is the item of the account before. It is null for the first account and
    // after a clearing, when the old item no longer exists.
    d->lastServerItem = new SieveTreeWidgetItem(treeView(), d->lastServerItem);
    d->lastServerItem->setIcon(0, QIcon::fromTheme(QStringLiteral("network-server")));

    auto job = new ZSieveCore::FindAccountInfoJob(this);
    connect(job, &ZSieveCore::FindAccountInfoJob::findAccountInfoFinished, this, &CustomManageSieveWidget::slotFindAccountInfoFinished);
    job->setIdentifier(d->sieveServerMapIterator.value());
    job->setProperty("serverName", d->sieveServerMapIterator.key());
    job->setProvider(d->passwordProvider);
    job->start();
}

void CustomManageSieveWidget::slotFindAccountInfoFinished(const ZSieveCore::Util::AccountInfo &info)
{
    if (d->lookupItemRemoved) {
        d->lookupItemRemoved = false;
    } else if (d->lastServerItem) {
        QString serverName = sender()->property("serverName").toString();
        if (info.url.isEmpty()) {
            addInformationItem(d->lastServerItem, i18n("No Sieve URL configured"));
            treeView()->expandItem(d->lastServerItem);
        } else {
            // An account "Work" with the user "u1" is shown as "Work (u1)"; without a URL it stays
            // "Work".
            serverName += QStringLiteral(" (%1)").arg(info.url.userName());
            ZManageSieve::SieveJob *job = ZManageSieve::SieveJob::list(info.url);
            job->setProperty("sieveimapaccountsettings", QVariant::fromValue(info.sieveImapAccountSettings));
            connect(job, &ZManageSieve::SieveJob::gotList, this, &CustomManageSieveWidget::slotGotList);
            mJobs.insert(job, d->lastServerItem);
            mUrls.insert(d->lastServerItem, info.url);
            d->lastServerItem->startAnimation();
        }
        d->lastServerItem->setText(0, serverName);
    }
    // Reached for a dropped result too, so a cleared item does not stop the accounts after it.
    ++d->sieveServerMapIterator;
    if (d->sieveServerMapIterator == d->serverSieveInfos.constEnd()) {
        d->lastServerItem = nullptr;
        d->sieveFillRunning = false;
    } else {
        searchSieveScript();
    }
}
