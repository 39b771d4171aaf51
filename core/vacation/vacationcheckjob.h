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
class VacationCheckJobPrivate;

// Finds a server's out-of-office script and tells whether its reply is in force today. On a
// plain server that is the script the URL names; in KEP:14 mode the scripts "USER" includes
// are searched first, then the other listed scripts. Ends with one vacationScriptActive()
// or one error(). Never deletes itself: its owner does.
class ZSIEVECORE_EXPORT VacationCheckJob : public QObject
{
    Q_OBJECT
public:
    // serverName: the caller's display name of the server, given back by serverName().
    VacationCheckJob(const QUrl &url, const QString &serverName, QObject *parent = nullptr);
    ~VacationCheckJob() override;

    void setKep14Support(bool kep14Support);
    void start();
    // Ends the running requests; no signal follows.
    void kill();

    // True when no script could be read (plain mode) or none holds a reply (KEP:14 mode).
    bool noScriptFound() const;
    // With noScriptFound(): the name under which the account's first reply is to be made;
    // empty when the server could not be read, so that nothing is known of its scripts.
    QString newScriptName() const;
    QString serverName() const;
    // The text last fetched.
    QString script() const;
    QStringList sieveCapabilities() const;

Q_SIGNALS:
    void vacationScriptActive(ZSieveCore::VacationCheckJob *job, const QString &scriptName, bool active);
    void error(const QString &errorStr);

private:
    void slotGetResult(ZManageSieve::SieveJob *job, bool success, const QString &script, bool active);
    void slotGotActiveScripts(ZSieveCore::ParseUserScriptJob *job);
    void slotGotList(ZManageSieve::SieveJob *job, bool success, const QStringList &availableScripts, const QString &activeScript);
    void emitError(const QString &errorMessage);
    void searchVacationScript();
    void getNextScript();
    void reportNoScript();

    std::unique_ptr<VacationCheckJobPrivate> const d;
};
}
