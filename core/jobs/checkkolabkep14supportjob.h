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
class CheckKolabKep14SupportJobPrivate;

// Lists a server's scripts and decides whether the server works in KEP:14 mode. Reports once
// through result(); the receiver deletes the job (it deletes itself only when started
// without a URL).
class ZSIEVECORE_TESTS_EXPORT CheckKolabKep14SupportJob : public QObject
{
    Q_OBJECT
public:
    explicit CheckKolabKep14SupportJob(QObject *parent = nullptr);
    ~CheckKolabKep14SupportJob() override;

    void setServerUrl(const QUrl &url);
    QUrl serverUrl() const;

    // A display name of the caller's; only kept.
    void setServerName(const QString &name);
    QString serverName() const;

    void start();

    // After result(): the names the server listed and the decision.
    QStringList availableScripts() const;
    bool hasKep14Support() const;

Q_SIGNALS:
    void result(ZSieveCore::CheckKolabKep14SupportJob *job, bool success);

private:
    void slotScriptListed(ZManageSieve::SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript);

    std::unique_ptr<CheckKolabKep14SupportJobPrivate> const d;
};
}
