#include "vacationcheckjob.h"
#include "parseuserscriptjob.h"
#include "scripturl_p.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "util.h"
#include "vacationconditionextractor.h"
#include "vacationutils.h"
#include "zlocalizedstring.h"
#include "zsievecore_debug.h"

#include <QDate>
#include <QPointer>

using namespace ZSieveCore;
using ZManageSieve::SieveJob;

namespace
{
// The reply is sent now, to all mail or to the mail the composer's own guards let through.
// A condition on the date is judged as the server would; a reply under any other condition
// is not reported as in force, as its being sent cannot be told.
bool inForceNow(const QString &script)
{
    const SieveTests::Verdict verdict = VacationConditionExtractor::judgeReply(script, QDateTime::currentDateTime());
    return verdict == SieveTests::Verdict::True || verdict == SieveTests::Verdict::SomeMail;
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
    // KEP:14: the first reply found that is not in force, reported when no included one is.
    QString offReplyName;
    QString offReplyScript;
    QStringList offReplyCapabilities;
    bool noScriptFound = false;
    QString newScriptName;
    // KEP:14: "USER" is missing or holds nothing, so no script is in force.
    bool userScriptEmpty = false;
    // KEP:14: a fetch failed, so a reply may be on the server unseen.
    bool fetchFailed = false;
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
    // No "USER" yet, or one that holds nothing: no reply is in force, and none is searched
    // for; the listing still tells what the server supports.
    d->userScriptEmpty = job->scriptEmpty();
    if (!d->userScriptEmpty && !job->error().isEmpty()) {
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
    d->sieveCapabilities = job->sieveCapabilities();
    if (d->userScriptEmpty) {
        reportNoScript();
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
        // Once a reply is found, only the included scripts left can hold one in force.
        if (!d->offReplyName.isEmpty() && !d->activeScripts.contains(name)) {
            continue;
        }
        d->fetchedName = name;
        d->sieveJob = SieveJob::get(url);
        connect(d->sieveJob, &SieveJob::gotScript, this, &VacationCheckJob::slotGetResult);
        return;
    }
    if (!d->offReplyName.isEmpty()) {
        d->script = d->offReplyScript;
        d->sieveCapabilities = d->offReplyCapabilities;
        qCDebug(ZSIEVECORE_LOG) << "vacation script found :)";
        Q_EMIT vacationScriptActive(this, d->offReplyName, false);
        return;
    }
    reportNoScript();
}

void VacationCheckJob::reportNoScript()
{
    d->noScriptFound = true;
    // The reply goes into the account's own out-of-office script, unless the search missed a
    // script it could not read.
    const QString name = ScriptUrl::name(d->url);
    if (!d->fetchFailed && !Util::isKep14ProtectedName(name)) {
        d->newScriptName = name;
    }
    qCDebug(ZSIEVECORE_LOG) << "no vacation script found :(";
    Q_EMIT vacationScriptActive(this, QString(), false);
}

void VacationCheckJob::slotGetResult(SieveJob *job, bool success, const QString &script, bool active)
{
    d->script = script;
    d->sieveCapabilities = job->sieveCapabilities();
    d->sieveJob = nullptr;

    if (d->kep14Support) {
        if (!success) {
            d->fetchFailed = true;
        }
        const VacationUtils::Vacation vacation = VacationUtils::parseScript(script);
        if (!vacation.valid) {
            // Also a fetch that failed: its empty text holds no reply, and the search goes on.
            getNextScript();
            return;
        }
        if (d->activeScripts.contains(d->fetchedName) && inForceNow(script)) {
            qCDebug(ZSIEVECORE_LOG) << "vacation script found :)";
            Q_EMIT vacationScriptActive(this, d->fetchedName, true);
            return;
        }
        // A reply that is off: another included script may still hold one in force.
        if (d->offReplyName.isEmpty()) {
            d->offReplyName = d->fetchedName;
            d->offReplyScript = script;
            d->offReplyCapabilities = d->sieveCapabilities;
        }
        getNextScript();
        return;
    }

    const QString fileName = ScriptUrl::name(d->url);
    // A script the server does not have, or one that holds nothing: no reply yet.
    if (!success || !job->fileExists() || script.trimmed().isEmpty()) {
        d->noScriptFound = true;
        if (success) {
            d->newScriptName = fileName;
        }
    }
    // A script the server does not have is never its active one, even when neither has a
    // name; an empty one sends nothing.
    if (!success || !active || d->noScriptFound) {
        Q_EMIT vacationScriptActive(this, fileName, false);
        return;
    }
    const VacationUtils::Vacation vacation = VacationUtils::parseScript(script);
    // An active script without a reply in it still counts: the server runs it.
    const bool inForce = !vacation.valid || inForceNow(script);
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

QString VacationCheckJob::newScriptName() const
{
    return d->newScriptName;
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
