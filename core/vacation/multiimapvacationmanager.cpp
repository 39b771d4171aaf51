/*
 * Runs the out-of-office checks of the accounts and relays their results as signals. A full run
 * first lets SearchServerWithVacationSupportJob collect the accounts, then starts their checks
 * without waiting for one another. A server whose mode is not yet known goes through
 * CheckKolabKep14SupportJob before its VacationCheckJob; the answer is kept in mKep14Support, so
 * later checks skip that step. mNumberOfJobs counts the open checks, and the run is over when
 * checkEnded() brings it to zero.
 */
#include "multiimapvacationmanager.h"
#include "checkkolabkep14supportjob.h"
#include "searchserverwithvacationsupportjob.h"
#include "vacationcheckjob.h"
#include "zsievecore_debug.h"

using namespace ZSieveCore;

MultiImapVacationManager::MultiImapVacationManager(SieveImapPasswordProvider *passwordProvider, QObject *parent)
    : QObject(parent)
    , mPasswordProvider(passwordProvider)
{
}

MultiImapVacationManager::~MultiImapVacationManager() = default;

SieveImapPasswordProvider *MultiImapVacationManager::passwordProvider() const
{
    return mPasswordProvider;
}

void MultiImapVacationManager::checkVacation()
{
    if (mCheckInProgress) {
        return;
    }
    mNumberOfJobs = 0;
    mCheckInProgress = true;
    auto *job = new SearchServerWithVacationSupportJob(this);
    job->setPasswordProvider(mPasswordProvider);
    connect(job, &SearchServerWithVacationSupportJob::searchServerWithVacationSupportFinished, this, [this](const QMap<QString, Util::AccountInfo> &list) {
        // Counts as a check of its own until every server's check has started, so that a check
        // that ends at once cannot end the run early.
        ++mNumberOfJobs;
        for (auto it = list.cbegin(); it != list.cend(); ++it) {
            checkVacation(it.key(), it.value().url);
        }
        // Gives back the extra count taken above. With two servers still being checked the counter
        // went 1, 2, 3 and drops to 2 here; with an empty list it drops from 1 to 0 and the run
        // ends at once.
        checkEnded();
    });
    // Must follow the connect: without a provider the search reports its empty map from inside
    // start().
    job->start();
}

void MultiImapVacationManager::checkVacation(const QString &serverName, const QUrl &url)
{
    ++mNumberOfJobs;
    const auto known = mKep14Support.constFind(serverName);
    if (known != mKep14Support.cend()) {
        startCheckJob(serverName, url, known.value());
        return;
    }
    auto *job = new CheckKolabKep14SupportJob(this);
    job->setServerName(serverName);
    job->setServerUrl(url);
    connect(job, &CheckKolabKep14SupportJob::result, this, &MultiImapVacationManager::slotCheckKep14Ended);
    job->start();
}

void MultiImapVacationManager::slotCheckKep14Ended(CheckKolabKep14SupportJob *job, bool success)
{
    job->deleteLater();
    if (!success) {
        checkEnded();
        return;
    }
    // Stored only after a success, so a server whose probe failed stays unknown and is probed
    // again by the next check.
    mKep14Support.insert(job->serverName(), job->hasKep14Support());
    startCheckJob(job->serverName(), job->serverUrl(), job->hasKep14Support());
}

void MultiImapVacationManager::startCheckJob(const QString &serverName, const QUrl &url, bool kep14Support)
{
    auto *checkJob = new VacationCheckJob(url, serverName, this);
    checkJob->setKep14Support(kep14Support);
    connect(checkJob, &VacationCheckJob::vacationScriptActive, this, &MultiImapVacationManager::slotScriptActive);
    // A failed check is an answer too: without it the run would never end.
    connect(checkJob, &VacationCheckJob::error, this, [this, checkJob]() {
        // The error signal carries only a text, so the job is captured to tell which server
        // failed.
        slotCheckFailed(checkJob);
    });
    checkJob->start();
}

void MultiImapVacationManager::slotScriptActive(VacationCheckJob *job, const QString &scriptName, bool active)
{
    // Counted down before the signals go out, so that a receiver of the last answer can already
    // start a new run.
    checkEnded();
    job->deleteLater();
    if (job->noScriptFound()) {
        Q_EMIT scriptActive(false, job->serverName());
        if (!job->newScriptName().isEmpty()) {
            Q_EMIT scriptMissing(job->serverName(), job->sieveCapabilities(), job->newScriptName());
        }
        return;
    }
    Q_EMIT scriptActive(active, job->serverName());
    Q_EMIT scriptAvailable(job->serverName(), job->sieveCapabilities(), scriptName, job->script(), active);
}

void MultiImapVacationManager::slotCheckFailed(VacationCheckJob *job)
{
    checkEnded();
    job->deleteLater();
    Q_EMIT scriptActive(false, job->serverName());
}

// Has to run once for every increment of mNumberOfJobs. One call too few would leave
// mCheckInProgress set, and checkVacation() would return early from then on.
void MultiImapVacationManager::checkEnded()
{
    --mNumberOfJobs;
    if (mNumberOfJobs <= 0) {
        mNumberOfJobs = 0;
        mCheckInProgress = false;
    }
}

bool MultiImapVacationManager::kep14Support(const QString &serverName) const
{
    const auto known = mKep14Support.constFind(serverName);
    if (known != mKep14Support.cend()) {
        return known.value();
    }
    qCWarning(ZSIEVECORE_LOG) << "We don't know the KEP:14 support for this server." << serverName;
    return false;
}
