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
        // "USER" including itself or "MASTER" would loop; a name with "/" names no script.
        if (Util::isKep14ProtectedName(name) || !ScriptUrl::isUsableName(name)) {
            qCDebug(ZSIEVECORE_LOG) << "Not included in USER:" << name;
            continue;
        }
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
    d->uploadJob = ZManageSieve::SieveJob::put(ScriptUrl::userScript(d->url), userScriptText(d->userActiveScripts), d->forceActivateUserScript, false);
    connect(d->uploadJob, &ZManageSieve::SieveJob::result, this, &GenerateGlobalScriptJob::slotUserScriptUploaded);
}

void GenerateGlobalScriptJob::kill()
{
    endSilently(d->uploadJob);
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
