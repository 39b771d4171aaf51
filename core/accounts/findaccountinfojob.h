#pragma once

#include "util.h"
#include "zsievecore_export.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ZSieveCore
{
class AbstractStorraImapSettingInterface;
class SieveImapPasswordProvider;
class FindAccountInfoJobPrivate;

// Finds the Sieve URL and the IMAP settings of one account from its resource's settings and
// the passwords the host's provider gives. Reports once through findAccountInfoFinished(),
// with an empty URL on failure, and then deletes itself.
class ZSIEVECORE_EXPORT FindAccountInfoJob : public QObject
{
    Q_OBJECT
public:
    explicit FindAccountInfoJob(QObject *parent = nullptr);
    ~FindAccountInfoJob() override;

    // The resource identifier of the account.
    void setIdentifier(const QString &identifier);
    QString identifier() const;

    // Not owned; must outlive the job's wait for its answer.
    void setProvider(SieveImapPasswordProvider *provider);
    SieveImapPasswordProvider *provider() const;

    // Whether the URL names the account's out-of-office script (the default).
    void setWithVacationFileName(bool withVacationFileName);
    bool withVacationFileName() const;

    // Settings to use instead of asking the resource over D-Bus; not owned.
    void setCustomImapSettingsInterface(AbstractStorraImapSettingInterface *interface);

    bool canStart() const;
    void start();

Q_SIGNALS:
    void findAccountInfoFinished(const ZSieveCore::Util::AccountInfo &info);

private:
    void buildAccountInfo(const QString &sievePassword, const QString &sieveCustomPassword);
    void fail();
    void finish();

    std::unique_ptr<FindAccountInfoJobPrivate> const d;
};
}
