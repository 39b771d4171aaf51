/*
 * Runs one script listing against a server and derives the KEP:14 decision from it. start() opens
 * the listing, slotScriptListed() stores the names and the decision, and result() then tells the
 * receiver to read them. The pointer to the listing is cleared once the answer arrives, so the
 * destructor ends only a listing that is still out.
 */
#include "checkkolabkep14supportjob.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "util.h"
#include "zsievecore_debug.h"

#include <QPointer>

using namespace ZSieveCore;

class ZSieveCore::CheckKolabKep14SupportJobPrivate
{
public:
    QStringList availableScripts;
    QString serverName;
    QUrl serverUrl;
    QPointer<ZManageSieve::SieveJob> listJob;
    bool kep14Support = false;
};

CheckKolabKep14SupportJob::CheckKolabKep14SupportJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<CheckKolabKep14SupportJobPrivate>())
{
}

CheckKolabKep14SupportJob::~CheckKolabKep14SupportJob()
{
    endSilently(d->listJob);
}

void CheckKolabKep14SupportJob::setServerUrl(const QUrl &url)
{
    d->serverUrl = url;
}

QUrl CheckKolabKep14SupportJob::serverUrl() const
{
    return d->serverUrl;
}

void CheckKolabKep14SupportJob::setServerName(const QString &name)
{
    d->serverName = name;
}

QString CheckKolabKep14SupportJob::serverName() const
{
    return d->serverName;
}

void CheckKolabKep14SupportJob::start()
{
    if (d->serverUrl.isEmpty()) {
        qCWarning(ZSIEVECORE_LOG) << " server url is empty";
        deleteLater();
        // Emitted from inside start(), so receivers must be connected before it is called; the
        // deletion queued above waits for the event loop, which keeps the job usable in the slot.
        Q_EMIT result(this, false);
        return;
    }
    d->listJob = ZManageSieve::SieveJob::list(d->serverUrl);
    connect(d->listJob, &ZManageSieve::SieveJob::gotList, this, &CheckKolabKep14SupportJob::slotScriptListed);
}

void CheckKolabKep14SupportJob::slotScriptListed(ZManageSieve::SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript)
{
    // Cleared before result(), whose receiver may delete this object; the destructor must not end
    // a listing that is just reporting.
    d->listJob = nullptr;
    if (success) {
        d->kep14Support = Util::hasKep14Support(job->sieveCapabilities(), scriptList, activeScript);
        d->availableScripts = scriptList;
    }
    Q_EMIT result(this, success);
}

QStringList CheckKolabKep14SupportJob::availableScripts() const
{
    return d->availableScripts;
}

bool CheckKolabKep14SupportJob::hasKep14Support() const
{
    return d->kep14Support;
}
