#pragma once

#include "zsievecore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace ZManageSieve
{
class SieveJob;
}

namespace ZSieveCore
{
class GenerateGlobalScriptJobPrivate;

// Writes the KEP:14 "USER" script, which includes the user's active scripts, and uploads it
// beside the script the URL names. Reports through success() or error(); the creator owns
// and deletes the job.
class ZSIEVECORE_EXPORT GenerateGlobalScriptJob : public QObject
{
    Q_OBJECT
public:
    // url: any script URL of the account.
    explicit GenerateGlobalScriptJob(const QUrl &url, QObject *parent = nullptr);
    ~GenerateGlobalScriptJob() override;

    // The names to include, in order; replaces an earlier list.
    void addUserActiveScripts(const QStringList &scripts);
    // Whether the upload also makes "USER" the active script.
    void setForceActivateUserScript(bool force);

    void start();
    // Ends a running upload; neither signal follows.
    void kill();

Q_SIGNALS:
    void success();
    void error(const QString &msgError);

private:
    void slotScriptsListed(ZManageSieve::SieveJob *job, bool success, const QStringList &scripts);
    void slotUserScriptChecked(ZManageSieve::SieveJob *job, bool success);
    void slotUserScriptUploaded(ZManageSieve::SieveJob *job, bool success);

    std::unique_ptr<GenerateGlobalScriptJobPrivate> const d;
};
}
