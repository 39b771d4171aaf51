#include "vacationcheckjob.h"
#include "parseuserscriptjob.h"
#include "scripturl_p.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "util.h"
#include "vacationutils.h"
#include "zlocalizedstring.h"
#include "zsievecore_debug.h"

#include <QDate>
#include <QPointer>

using namespace ZSieveCore;
using ZManageSieve::SieveJob;

namespace
{
// A reply is in force from its start date (when it has one) to its end date (when it has one).
bool inForceToday(const VacationUtils::Vacation &vacation)
{
    const QDate today = QDate::currentDate();
    return (!vacation.startDate.isValid() || vacation.startDate <= today) && (!vacation.endDate.isValid() || vacation.endDate >= today);
}
}

class ZSieveCore::VacationCheckJobPrivate
{
public:
    QUrl url;
    QString serverName;
    bool kep14Support = false;
    QStringList availableScripts;
    QStringList activeScripts;
    QString script;
    QStringList sieveCapabilities;
    int scriptIndex = -1;
    // The name of the script fetched last, in KEP:14 mode.
    QString fetchedName;
    bool noScriptFound = false;
    QPointer<SieveJob> sieveJob;
    QPointer<ParseUserScriptJob> parseJob;
};

VacationCheckJob::VacationCheckJob(const QUrl &url, const QString &serverName, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<VacationCheckJobPrivate>())
{
    d->url = url;
    d->serverName = serverName;
}

VacationCheckJob::~VacationCheckJob()
{
    kill();
}

void VacationCheckJob::setKep14Support(bool kep14Support)
{
    d->kep14Support = kep14Support;
}

void VacationCheckJob::start()
{
    if (d->kep14Support) {
        d->parseJob = new ParseUserScriptJob(ScriptUrl::userScript(d->url), this);
        connect(d->parseJob, &ParseUserScriptJob::finished, this, &VacationCheckJob::slotGotActiveScripts);
        d->parseJob->start();
    } else {
        d->sieveJob = SieveJob::get(d->url);
        connect(d->sieveJob, &SieveJob::gotScript, this, &VacationCheckJob::slotGetResult);
    }
}

void VacationCheckJob::kill()
{
    endSilently(d->sieveJob);
    endAndDelete(d->parseJob);
}

void VacationCheckJob::slotGotActiveScripts(ParseUserScriptJob *job)
{
    d->parseJob = nullptr;
    job->deleteLater();
    if (!job->error().isEmpty()) {
        emitError(i18n("ParseUserScriptJob failed: %1", job->error()));
        return;
    }
    d->activeScripts = job->activeScriptList();
    d->sieveJob = SieveJob::list(job->scriptUrl());
    connect(d->sieveJob, &SieveJob::gotList, this, &VacationCheckJob::slotGotList);
}

void VacationCheckJob::slotGotList(SieveJob *job, bool success, const QStringList &availableScripts, const QString &activeScript)
{
    Q_UNUSED(activeScript)
    d->sieveJob = nullptr;
    if (!success) {
        emitError(i18n("Failed to get the list of Sieve scripts.\nThe server responded:\n%1", job->errorString()));
        return;
    }
    d->availableScripts = availableScripts;
    searchVacationScript();
}

void VacationCheckJob::searchVacationScript()
{
    QStringList order = d->activeScripts;
    for (const QString &name : std::as_const(d->availableScripts)) {
        if (!order.contains(name)) {
            order.append(name);
        }
    }
    d->availableScripts = order;
    d->scriptIndex = 0;
    getNextScript();
}

void VacationCheckJob::getNextScript()
{
    while (d->scriptIndex < d->availableScripts.size()) {
        const QString name = d->availableScripts.at(d->scriptIndex++);
        // The convention's own scripts hold no reply; a name with "/" would address another script.
        const QUrl url = ScriptUrl::forScript(d->url, name);
        if (Util::isKep14ProtectedName(name) || url.isEmpty()) {
            continue;
        }
        d->fetchedName = name;
        d->sieveJob = SieveJob::get(url);
        connect(d->sieveJob, &SieveJob::gotScript, this, &VacationCheckJob::slotGetResult);
        return;
    }
    reportNoScript();
}

void VacationCheckJob::reportNoScript()
{
    d->noScriptFound = true;
    qCDebug(ZSIEVECORE_LOG) << "no vacation script found :(";
    Q_EMIT vacationScriptActive(this, QString(), false);
}

void VacationCheckJob::slotGetResult(SieveJob *job, bool success, const QString &script, bool active)
{
    d->script = script;
    d->sieveCapabilities = job->sieveCapabilities();
    d->sieveJob = nullptr;

    if (d->kep14Support) {
        const VacationUtils::Vacation vacation = VacationUtils::parseScript(script);
        if (!vacation.valid) {
            // Also a fetch that failed: its empty text holds no reply, and the search goes on.
            getNextScript();
            return;
        }
        const bool inForce = d->activeScripts.contains(d->fetchedName) && vacation.active && inForceToday(vacation);
        qCDebug(ZSIEVECORE_LOG) << "vacation script found :)";
        Q_EMIT vacationScriptActive(this, d->fetchedName, inForce);
        return;
    }

    const QString fileName = ScriptUrl::name(d->url);
    if (!success) {
        d->noScriptFound = true;
    }
    // A script the server does not have is never its active one, even when neither has a name.
    if (!success || !active || !job->fileExists()) {
        Q_EMIT vacationScriptActive(this, fileName, false);
        return;
    }
    const VacationUtils::Vacation vacation = VacationUtils::parseScript(script);
    // An active script without a reply in it still counts: the server runs it.
    const bool inForce = !vacation.valid || (vacation.active && inForceToday(vacation));
    if (inForce) {
        d->activeScripts.append(fileName);
    }
    Q_EMIT vacationScriptActive(this, fileName, inForce);
}

void VacationCheckJob::emitError(const QString &errorMessage)
{
    qCWarning(ZSIEVECORE_LOG) << errorMessage;
    Q_EMIT error(errorMessage);
}

bool VacationCheckJob::noScriptFound() const
{
    return d->noScriptFound;
}

QString VacationCheckJob::serverName() const
{
    return d->serverName;
}

QString VacationCheckJob::script() const
{
    return d->script;
}

QStringList VacationCheckJob::sieveCapabilities() const
{
    return d->sieveCapabilities;
}
