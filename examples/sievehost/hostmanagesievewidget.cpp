/*
 * Fills the server tree in two asynchronous stages per account, an account lookup and then a
 * script listing. reloadServerTree() makes an item and a lookup for each account; accountFound()
 * turns the answer into a listing job, whose names go to slotGotList(). The fill number and the
 * account's index travel with each lookup, so a late answer can be dropped and a current one finds
 * its item.
 */
#include "hostmanagesievewidget.h"

#include "findaccountinfojob.h"
#include "managesievetreeview.h"
#include "sievejob.h"
#include "sievetreewidgetitem.h"

HostManageSieveWidget::HostManageSieveWidget(const QList<Account> &accounts, ZSieveCore::SieveImapPasswordProvider *provider, QWidget *parent)
    : ZSieveUi::ManageSieveWidget(parent)
    , mAccounts(accounts)
    , mProvider(provider)
{
}

void HostManageSieveWidget::updateSieveSettings()
{
    // The host's accounts do not change while it runs.
    Q_EMIT updateSieveSettingsDone();
}

bool HostManageSieveWidget::reloadServerTree()
{
    const int fill = ++mFill;
    mItems.clear();
    for (int i = 0; i < mAccounts.size(); ++i) {
        auto item = new ZSieveUi::SieveTreeWidgetItem(treeView(), mItems.isEmpty() ? nullptr : mItems.constLast());
        item->setText(0, mAccounts.at(i).name);
        item->startAnimation();
        mItems << item;
        auto job = new ZSieveCore::FindAccountInfoJob(this);
        // Connected before start(), so an answer given during that call is not lost.
        connect(job, &ZSieveCore::FindAccountInfoJob::findAccountInfoFinished, this, [this, fill, i](const ZSieveCore::Util::AccountInfo &info) {
            accountFound(fill, i, info.url, QVariant::fromValue(info.sieveImapAccountSettings));
        });
        job->setIdentifier(mAccounts.at(i).identifier);
        job->setProvider(mProvider);
        job->start();
    }
    return mAccounts.isEmpty();
}

void HostManageSieveWidget::accountFound(int fill, int index, const QUrl &url, const QVariant &accountSettings)
{
    // A refresh during fill 1 makes mFill 2; the old answer, carrying 1, must not touch the new
    // items.
    if (fill != mFill) {
        return;
    }
    ZSieveUi::SieveTreeWidgetItem *item = mItems.at(index);
    item->stopAnimation();
    if (url.isEmpty()) {
        addInformationItem(item, QStringLiteral("No Sieve URL configured"));
        treeView()->expandItem(item);
        return;
    }
    item->setText(0, QStringLiteral("%1 (%2)").arg(mAccounts.at(index).name, url.userName()));
    ZManageSieve::SieveJob *job = ZManageSieve::SieveJob::list(url);
    job->setProperty("sieveimapaccountsettings", accountSettings);
    connect(job, &ZManageSieve::SieveJob::gotList, this, &HostManageSieveWidget::slotGotList);
    mJobs.insert(job, item);
    mUrls.insert(item, url);
    // The animation stopped above runs again for the listing.
    item->startAnimation();
}
