#include "generateglobalscriptjob.h"
#include "scripturl_p.h"
#include "sievejob.h"
#include "sievestring.h"
#include "subjobs_p.h"
#include "util.h"
#include "zlocalizedstring.h"
#include "zsievecore_debug.h"

#include <QPointer>

using namespace ZSieveCore;

namespace
{
const char kep14UserSection[] = "https://wiki.kolab.org/KEP:14#USER";

// The names USER includes, in order: "USER" including itself or "MASTER" would loop, and a
// name with "/" names no script.
QStringList includedNames(const QStringList &names)
{
    QStringList included;
    for (const QString &name : names) {
        if (Util::isKep14ProtectedName(name) || !ScriptUrl::isUsableName(name)) {
            qCDebug(ZSIEVECORE_LOG) << "Not included in USER:" << name;
            continue;
        }
        included.append(name);
    }
    return included;
}

QString userScriptText(const QStringList &names)
{
    QString text = QStringLiteral(
                       "# USER Management Script\n"
                       "#\n"
                       "# This script includes the various active sieve scripts\n"
                       "# it is AUTOMATICALLY GENERATED. DO NOT EDIT MANUALLY!\n"
                       "# \n"
                       "# For more information, see ")
        + QLatin1String(kep14UserSection) + QStringLiteral("\n#\n\nrequire [\"include\"];\n");
    for (const QString &name : names) {
        text += QStringLiteral("\ninclude :personal %1;").arg(SieveString::quoted(name));
    }
    return text;
}
}

class ZSieveCore::GenerateGlobalScriptJobPrivate
{
public:
    QStringList userActiveScripts;
    QUrl url;
    bool forceActivateUserScript = false;
    QStringList included;
    QString text;
    QPointer<ZManageSieve::SieveJob> uploadJob;
};

GenerateGlobalScriptJob::GenerateGlobalScriptJob(const QUrl &url, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<GenerateGlobalScriptJobPrivate>())
{
    d->url = url;
}

GenerateGlobalScriptJob::~GenerateGlobalScriptJob()
{
    kill();
}

void GenerateGlobalScriptJob::addUserActiveScripts(const QStringList &scripts)
{
    d->userActiveScripts = scripts;
}

void GenerateGlobalScriptJob::setForceActivateUserScript(bool force)
{
    d->forceActivateUserScript = force;
}

void GenerateGlobalScriptJob::start()
{
    if (d->url.isEmpty()) {
        Q_EMIT error(i18n("Path is not specified."));
        return;
    }
    kill();
    // Nothing is stored before the new USER is known to work: an include of a script that is
    // not there makes the server's whole script fail (or refuse activation after the old USER
    // was replaced), so the names are looked up first, then the server checks the text.
    d->included = includedNames(d->userActiveScripts);
    d->uploadJob = ZManageSieve::SieveJob::list(ScriptUrl::userScript(d->url));
    connect(d->uploadJob, &ZManageSieve::SieveJob::gotList, this, [this](ZManageSieve::SieveJob *job, bool success, const QStringList &scripts) {
        slotScriptsListed(job, success, scripts);
    });
}

void GenerateGlobalScriptJob::slotScriptsListed(ZManageSieve::SieveJob *job, bool success, const QStringList &scripts)
{
    d->uploadJob = nullptr;
    if (!success) {
        slotUserScriptUploaded(job, false);
        return;
    }
    for (const QString &name : std::as_const(d->included)) {
        if (!scripts.contains(name)) {
            Q_EMIT error(i18n("Error writing \"User\" script on server.\nThe server responded:\n%1", i18n("The script \"%1\" does not exist.", name)));
            return;
        }
    }
    d->text = userScriptText(d->included);
    d->uploadJob = ZManageSieve::SieveJob::check(ScriptUrl::userScript(d->url), d->text);
    connect(d->uploadJob, &ZManageSieve::SieveJob::result, this, &GenerateGlobalScriptJob::slotUserScriptChecked);
}

void GenerateGlobalScriptJob::kill()
{
    endSilently(d->uploadJob);
}

void GenerateGlobalScriptJob::slotUserScriptChecked(ZManageSieve::SieveJob *job, bool success)
{
    d->uploadJob = nullptr;
    if (!success) {
        slotUserScriptUploaded(job, false);
        return;
    }
    d->uploadJob = ZManageSieve::SieveJob::put(ScriptUrl::userScript(d->url), d->text, d->forceActivateUserScript, false);
    connect(d->uploadJob, &ZManageSieve::SieveJob::result, this, &GenerateGlobalScriptJob::slotUserScriptUploaded);
}

void GenerateGlobalScriptJob::slotUserScriptUploaded(ZManageSieve::SieveJob *job, bool success)
{
    d->uploadJob = nullptr;
    if (success) {
        Q_EMIT this->success();
    } else {
        Q_EMIT error(i18n("Error writing \"User\" script on server.\nThe server responded:\n%1", job->errorString()));
    }
}
