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
class ParseUserScriptJob;
class VacationCreateScriptJobPrivate;

// Installs a composed out-of-office script on one server: the new reply takes the place of
// the old one in the server's copy, the user's other rules stay, and the script is activated
// (in KEP:14 mode by including it from "USER"). Tells the user the outcome in an information
// box, reports it by signals and deletes itself. Without a URL it deletes itself at once,
// with no signal; after kill() it sends nothing and stays.
class ZSIEVECORE_EXPORT VacationCreateScriptJob : public QObject
{
    Q_OBJECT
public:
    explicit VacationCreateScriptJob(QObject *parent = nullptr);
    ~VacationCreateScriptJob() override;

    // The URL whose file name names the out-of-office script.
    void setServerUrl(const QUrl &url);
    void setScript(const QString &script);
    // Shown in the messages and given back in scriptActive().
    void setServerName(const QString &name);
    QString serverName() const;
    void setStatus(bool activate, bool wasActive);
    void setKep14Support(bool kep14Support);

    void start();
    void kill();

Q_SIGNALS:
    void result(bool success);
    // activated: the activation asked for, also after a failure.
    void scriptActive(bool activated, const QString &serverName);

private:
    void slotGotActiveScripts(ZSieveCore::ParseUserScriptJob *job);
    void slotGenerateDone(const QString &error = QString());
    void slotGetScript(ZManageSieve::SieveJob *job, bool success, const QString &oldScript, bool active);
    void slotPutResult(ZManageSieve::SieveJob *job, bool success);
    void fail(const QString &reason);
    void report();

    std::unique_ptr<VacationCreateScriptJobPrivate> const d;
};
}
