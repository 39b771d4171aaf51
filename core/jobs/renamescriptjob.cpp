/*
 * Runs a rename as a chain of requests to the server, where the handler of each result starts the
 * next one: a listing, then either one rename in place or a get, a put and a delete. The private
 * object carries the URLs, the wanted name and the running request from step to step. Each handler
 * clears d->job first, then goes on or ends the chain through finish(). The setters have to be
 * called before start(), which checks their values.
 */
#include "renamescriptjob.h"
#include "scripturl_p.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "zlocalizedstring.h"
#include "zsievecore_debug.h"

#include <QPointer>

using namespace ZSieveCore;
using ZManageSieve::SieveJob;

class ZSieveCore::RenameScriptJobPrivate
{
public:
    // canStart() and slotListResult() both take the name from here, so the name that was checked
    // is the one sent to the server. newName itself keeps the caller's white space.
    QString trimmedNewName() const
    {
        return newName.trimmed();
    }

    QString newName;
    QUrl oldUrl;
    // Empty until the listing has succeeded; finish() passes it on in either state.
    QUrl newUrl;
    // Read only when the script is copied; a rename in place does not use it.
    bool isActive = false;
    // The request under way, null between requests. As a QPointer it also turns null when the
    // request object is deleted.
    QPointer<SieveJob> job;
};

RenameScriptJob::RenameScriptJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<RenameScriptJobPrivate>())
{
}

RenameScriptJob::~RenameScriptJob()
{
    // Ends a request that is still running when the job is destroyed early; after a normal end
    // d->job is null and nothing happens.
    endSilently(d->job);
}

void RenameScriptJob::setOldUrl(const QUrl &url)
{
    d->oldUrl = url;
}

void RenameScriptJob::setIsActive(bool active)
{
    d->isActive = active;
}

void RenameScriptJob::setNewName(const QString &name)
{
    d->newName = name;
}

// Both names are compared decoded: for a URL ending in "a%20b" the old name is "a b", so a new
// name " a b " is trimmed to the same text and refused.
bool RenameScriptJob::canStart() const
{
    const QString newName = d->trimmedNewName();
    const QString oldName = ScriptUrl::name(d->oldUrl);
    // A name with "/" would address another script than the one it names.
    return d->oldUrl.isValid() && ScriptUrl::isUsableName(oldName) && ScriptUrl::isUsableName(newName) && newName != oldName;
}

void RenameScriptJob::start()
{
    if (!canStart()) {
        // This emits finished() before start() returns, so receivers have to be connected before
        // the call.
        finish(i18n("Impossible to start job"), false);
        return;
    }
    // The listing tells whether the script is there, whether the new name is taken, and
    // (through the connection's capabilities) whether the server renames in place.
    d->job = SieveJob::list(d->oldUrl);
    connect(d->job, &SieveJob::gotList, this, &RenameScriptJob::slotListResult);
}

void RenameScriptJob::slotListResult(SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript)
{
    Q_UNUSED(activeScript)
    d->job = nullptr;
    if (!success) {
        finish(i18n("An error occurred during loading the sieve script."), false);
        return;
    }
    const QString oldName = ScriptUrl::name(d->oldUrl);
    const QString newName = d->trimmedNewName();
    // Set before the checks below, so that a refusal also tells which URL was meant.
    d->newUrl = ScriptUrl::forScript(d->oldUrl, newName);
    if (!scriptList.contains(oldName)) {
        finish(i18n("The script \"%1\" does not exist on the server.", oldName), false);
        return;
    }
    if (scriptList.contains(newName)) {
        finish(i18n("A script named \"%1\" already exists on the server.", newName), false);
        return;
    }
    // Servers of RFC 5804 announce a VERSION and rename in place, keeping the active state.
    if (!job->protocolVersion().isEmpty()) {
        d->job = SieveJob::rename(d->oldUrl, newName);
        connect(d->job, &SieveJob::result, this, &RenameScriptJob::slotRenameResult);
        return;
    }
    d->job = SieveJob::get(d->oldUrl);
    connect(d->job, &SieveJob::result, this, &RenameScriptJob::slotGetResult);
}

void RenameScriptJob::slotRenameResult(SieveJob *job, bool success)
{
    d->job = nullptr;
    if (success) {
        finish(QString(), true);
    } else {
        finish(i18n("An error occurred during renaming the sieve script.\nThe server responded:\n%1", job->errorString()), false);
    }
}

void RenameScriptJob::slotGetResult(SieveJob *job, bool success, const QString &script, bool isActive)
{
    Q_UNUSED(isActive)
    d->job = nullptr;
    // A script that went away since the listing arrives as an empty success: nothing to copy.
    if (!success || !job->fileExists()) {
        finish(i18n("An error occurred during loading the sieve script."), false);
        return;
    }
    d->job = SieveJob::put(d->newUrl, script, d->isActive, d->isActive);
    connect(d->job, &SieveJob::result, this, &RenameScriptJob::slotPutScript);
}

void RenameScriptJob::slotPutScript(SieveJob *job, bool success)
{
    Q_UNUSED(job)
    d->job = nullptr;
    if (!success) {
        // The delete is not reached, so the original stays on the server.
        finish(i18n("An error occurred during saving the sieve script."), false);
        return;
    }
    // Only now that the copy is stored may the original go.
    d->job = SieveJob::del(d->oldUrl);
    connect(d->job, &SieveJob::result, this, &RenameScriptJob::slotDeleteResult);
}

void RenameScriptJob::slotDeleteResult(SieveJob *job, bool success)
{
    Q_UNUSED(job)
    d->job = nullptr;
    // When only the delete fails, the copy is already stored: the job reports a failure, and both
    // scripts exist.
    finish(success ? QString() : i18n("An error occurred during deleting the sieve script."), success);
}

void RenameScriptJob::finish(const QString &error, bool success)
{
    if (!success) {
        qCDebug(ZSIEVECORE_LOG) << "Rename of" << ScriptUrl::name(d->oldUrl) << "failed:" << error;
    }
    // deleteLater() leaves the deletion to the event loop, so the object is still alive while the
    // signal below is delivered.
    deleteLater();
    Q_EMIT finished(d->oldUrl, d->newUrl, error, success);
}
