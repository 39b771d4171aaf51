#pragma once

#include "zsievecore_export.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ZSieveCore
{
class CheckKolabKep14SupportJob;
class SieveImapPasswordProvider;
class VacationCheckJob;

// Checks the out-of-office replies of all accounts, or of one server, and relays each
// answer. Learns once per server whether it works in KEP:14 mode.
class ZSIEVECORE_EXPORT MultiImapVacationManager : public QObject
{
    Q_OBJECT
public:
    // passwordProvider: not owned; must outlive the manager.
    explicit MultiImapVacationManager(SieveImapPasswordProvider *passwordProvider, QObject *parent = nullptr);
    ~MultiImapVacationManager() override;

    SieveImapPasswordProvider *passwordProvider() const;

    // Every account; ignored while an earlier run is still checking.
    void checkVacation();
    void checkVacation(const QString &serverName, const QUrl &url);

    // The mode learned for a server; false, with a warning, before it was learned.
    bool kep14Support(const QString &serverName) const;

Q_SIGNALS:
    // After each server's check; active is false when the check failed.
    void scriptActive(bool active, const QString &serverName);
    // After scriptActive(), when a script was read.
    void scriptAvailable(const QString &serverName, const QStringList &sieveCapabilities, const QString &scriptName, const QString &script, bool active);
    // After scriptActive(), when the server was read and holds no reply yet: scriptName is the
    // script the account's first reply is to be written to. A failed check sends neither this
    // nor scriptAvailable().
    void scriptMissing(const QString &serverName, const QStringList &sieveCapabilities, const QString &scriptName);

private:
    void slotCheckKep14Ended(ZSieveCore::CheckKolabKep14SupportJob *job, bool success);
    void slotScriptActive(ZSieveCore::VacationCheckJob *job, const QString &scriptName, bool active);
    void slotCheckFailed(ZSieveCore::VacationCheckJob *job);
    void startCheckJob(const QString &serverName, const QUrl &url, bool kep14Support);
    void checkEnded();

    SieveImapPasswordProvider *const mPasswordProvider;
    QMap<QString, bool> mKep14Support;
    int mNumberOfJobs = 0;
    bool mCheckInProgress = false;
};
}
