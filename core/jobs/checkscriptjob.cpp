/*
 * Sends one edited script to the server for a syntax check and turns the answer into a message for
 * the user. The setters only store, so the URL and the text must be set before start().
 * slotCheckResult() then reports the outcome and queues the job's deletion.
 */
#include "checkscriptjob.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "zlocalizedstring.h"

#include <QPointer>

using namespace ZSieveCore;

class ZSieveCore::CheckScriptJobPrivate
{
public:
    QUrl url;
    QString originalScript;
    QString currentScript;
    bool isActive = false;
    QPointer<ZManageSieve::SieveJob> checkJob;
};

CheckScriptJob::CheckScriptJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<CheckScriptJobPrivate>())
{
}

CheckScriptJob::~CheckScriptJob()
{
    endSilently(d->checkJob);
}

void CheckScriptJob::setOriginalScript(const QString &script)
{
    d->originalScript = script;
}

void CheckScriptJob::setCurrentScript(const QString &script)
{
    d->currentScript = script;
}

void CheckScriptJob::setUrl(const QUrl &url)
{
    d->url = url;
}

void CheckScriptJob::setIsActive(bool active)
{
    d->isActive = active;
}

bool CheckScriptJob::canStart() const
{
    return d->url.isValid() && !d->currentScript.isEmpty();
}

void CheckScriptJob::start()
{
    if (!canStart()) {
        // No finished() follows here, so a caller that waits for it has to ask canStart() first.
        deleteLater();
        return;
    }
    // CHECKSCRIPT: the server compiles the text and stores nothing, so no draft can ever
    // take the place of the stored script.
    d->checkJob = ZManageSieve::SieveJob::check(d->url, d->currentScript);
    connect(d->checkJob, &ZManageSieve::SieveJob::result, this, &CheckScriptJob::slotCheckResult);
}

void CheckScriptJob::slotCheckResult(ZManageSieve::SieveJob *job, bool success)
{
    d->checkJob = nullptr;
    // Only queued: the object outlives the finished() calls below and goes when control returns to
    // the event loop.
    deleteLater();
    if (success) {
        Q_EMIT finished(i18n("No errors found."), true);
        return;
    }
    // A failure may come without a text; the user then gets a general message, not an empty one.
    const QString errorString = job->errorString();
    Q_EMIT finished(errorString.isEmpty() ? i18n("An unknown error was encountered.") : errorString, false);
}
