#include "vacationcreatescriptjob.h"
#include "generateglobalscriptjob.h"
#include "parseuserscriptjob.h"
#include "parsingutil.h"
#include "scripturl_p.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "vacationutils.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zsievecore_debug.h"

#include <QPointer>
#include <QTimer>

using namespace ZSieveCore;
using ZManageSieve::SieveJob;

class ZSieveCore::VacationCreateScriptJobPrivate
{
public:
    // The USER step adds the reply to what "USER" includes.
    bool needsUserStep() const
    {
        return kep14Support && activate && !wasActive;
    }

    QUrl url;
    QString script;
    QString serverName;
    bool activate = false;
    bool wasActive = false;
    bool kep14Support = false;
    bool success = true;
    // Why it failed, for the user: the server's words where the server refused.
    QString failure;
    bool killed = false;
    QPointer<SieveJob> sieveJob;
    QPointer<ParseUserScriptJob> parseJob;
    QPointer<GenerateGlobalScriptJob> generateJob;
};

VacationCreateScriptJob::VacationCreateScriptJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<VacationCreateScriptJobPrivate>())
{
}

VacationCreateScriptJob::~VacationCreateScriptJob()
{
    kill();
}

void VacationCreateScriptJob::setServerUrl(const QUrl &url)
{
    d->url = url;
}

void VacationCreateScriptJob::setScript(const QString &script)
{
    d->script = script;
}

void VacationCreateScriptJob::setServerName(const QString &name)
{
    d->serverName = name;
}

QString VacationCreateScriptJob::serverName() const
{
    return d->serverName;
}

void VacationCreateScriptJob::setStatus(bool activate, bool wasActive)
{
    d->activate = activate;
    d->wasActive = wasActive;
}

void VacationCreateScriptJob::setKep14Support(bool kep14Support)
{
    d->kep14Support = kep14Support;
}

void VacationCreateScriptJob::start()
{
    if (d->url.isEmpty()) {
        qCDebug(ZSIEVECORE_LOG) << " server url is empty";
        deleteLater();
        return;
    }
    // A script that does not parse would not be taken, or would be fitted in wrongly: the
    // server's copy is not even fetched.
    const QString error = ParsingUtil::syntaxError(d->script.toUtf8());
    if (!error.isEmpty()) {
        QTimer::singleShot(0, this, [this, error]() {
            if (!d->killed) {
                fail(i18n("The out-of-office script is not valid: %1", error));
            }
        });
        return;
    }
    // The server copy first: the new reply is fitted into it, not written over it.
    d->sieveJob = SieveJob::get(d->url);
    connect(d->sieveJob, &SieveJob::gotScript, this, &VacationCreateScriptJob::slotGetScript);
}

void VacationCreateScriptJob::kill()
{
    d->killed = true;
    endSilently(d->sieveJob);
    endAndDelete(d->parseJob);
    endAndDelete(d->generateJob);
}

void VacationCreateScriptJob::slotGetScript(SieveJob *job, bool success, const QString &oldScript, bool active)
{
    Q_UNUSED(active)
    d->sieveJob = nullptr;
    // A script the server does not have arrives as an empty success. Any failure means the
    // copy is unknown, and writing over it would lose the user's other rules.
    if (!success) {
        fail(i18n("The server responded:\n%1", job->errorString()));
        return;
    }
    QString text = d->script;
    if (!oldScript.trimmed().isEmpty()) {
        text = VacationUtils::updateVacationBlock(VacationUtils::mergeRequireLine(oldScript, d->script), d->script);
        // A server copy the edit cannot fit the reply into stays as it is.
        const QString error = ParsingUtil::syntaxError(text.toUtf8());
        if (!error.isEmpty()) {
            fail(i18n("The out-of-office reply does not fit into the script on the server: %1", error));
            return;
        }
    }
    // In KEP:14 mode "USER" does the activating.
    d->sieveJob = SieveJob::put(d->url, text, d->kep14Support ? false : d->activate, false);
    connect(d->sieveJob, &SieveJob::gotScript, this, &VacationCreateScriptJob::slotPutResult);
}

void VacationCreateScriptJob::slotPutResult(SieveJob *job, bool success)
{
    d->sieveJob = nullptr;
    if (!success) {
        fail(i18n("The server responded:\n%1", job->errorString()));
        return;
    }
    if (!d->needsUserStep()) {
        report();
        return;
    }
    // Only a stored reply is included: "USER" never names a script that is not there.
    d->parseJob = new ParseUserScriptJob(ScriptUrl::userScript(d->url), this);
    connect(d->parseJob, &ParseUserScriptJob::finished, this, &VacationCreateScriptJob::slotGotActiveScripts);
    d->parseJob->start();
}

void VacationCreateScriptJob::slotGotActiveScripts(ParseUserScriptJob *job)
{
    d->parseJob = nullptr;
    job->deleteLater();
    if (!job->error().isEmpty()) {
        slotGenerateDone(job->error());
        return;
    }
    QStringList scripts = job->activeScriptList();
    const QString name = ScriptUrl::name(d->url);
    if (!scripts.contains(name)) {
        scripts.prepend(name);
    }
    d->generateJob = new GenerateGlobalScriptJob(d->url, this);
    d->generateJob->addUserActiveScripts(scripts);
    connect(d->generateJob, &GenerateGlobalScriptJob::success, this, [this]() {
        slotGenerateDone();
    });
    connect(d->generateJob, &GenerateGlobalScriptJob::error, this, &VacationCreateScriptJob::slotGenerateDone);
    d->generateJob->start();
}

void VacationCreateScriptJob::slotGenerateDone(const QString &error)
{
    if (d->generateJob) {
        d->generateJob->deleteLater();
    }
    d->generateJob = nullptr;
    if (!error.isEmpty()) {
        fail(error);
        return;
    }
    report();
}

void VacationCreateScriptJob::fail(const QString &reason)
{
    qCWarning(ZSIEVECORE_LOG) << "Out-of-office script not installed on" << d->serverName << ":" << reason;
    d->success = false;
    d->failure = reason;
    report();
}

void VacationCreateScriptJob::report()
{
    QString text;
    if (!d->success) {
        text = i18n("Impossible to install script on server '%1'", d->serverName) + QLatin1Char('\n') + d->failure;
    } else if (d->activate) {
        text = i18n("Sieve script installed successfully on the server '%1'.\nOut of Office reply is now active.", d->serverName);
    } else {
        text = i18n("Sieve script installed successfully on the server '%1'.\nOut of Office reply has been deactivated.", d->serverName);
    }
    const QPointer<VacationCreateScriptJob> guard(this);
    ZMessageBox::information(nullptr, text);
    // The box runs an event loop: the owner may have deleted or killed the job meanwhile.
    if (!guard || d->killed) {
        return;
    }
    qCDebug(ZSIEVECORE_LOG) << "Vacation script installed:" << d->success;
    deleteLater();
    Q_EMIT result(d->success);
    if (guard) {
        Q_EMIT scriptActive(d->activate, d->serverName);
    }
}
