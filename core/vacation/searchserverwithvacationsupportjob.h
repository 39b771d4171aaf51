#pragma once

#include "util.h"
#include "zsievecore_export.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace ZSieveCore
{
class SieveImapPasswordProvider;
class SearchServerWithVacationSupportJobPrivate;

// Looks up every usable IMAP account of the host, one after the other in name order, and
// delivers their Sieve URLs, each naming the account's out-of-office script, as one map from
// the account's name. Accounts without a Sieve server are left out. Reports once, then
// deletes itself.
class ZSIEVECORE_EXPORT SearchServerWithVacationSupportJob : public QObject
{
    Q_OBJECT
public:
    explicit SearchServerWithVacationSupportJob(QObject *parent = nullptr);
    ~SearchServerWithVacationSupportJob() override;

    // Not owned; must outlive the job.
    void setPasswordProvider(SieveImapPasswordProvider *provider);
    SieveImapPasswordProvider *passwordProvider() const;

    bool canStart() const;
    void start();

Q_SIGNALS:
    void searchServerWithVacationSupportFinished(const QMap<QString, ZSieveCore::Util::AccountInfo> &info);

private:
    void lookUpNext();
    void finish();

    std::unique_ptr<SearchServerWithVacationSupportJobPrivate> const d;
};
}
