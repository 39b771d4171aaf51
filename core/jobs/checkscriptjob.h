#pragma once

#include "zsievecore_export.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace ZManageSieve
{
class SieveJob;
}

namespace ZSieveCore
{
class CheckScriptJobPrivate;

// Has the server check the syntax of an edited script without storing anything. Reports once
// through finished() and then deletes itself; a job that cannot start deletes itself without
// a report.
class ZSIEVECORE_EXPORT CheckScriptJob : public QObject
{
    Q_OBJECT
public:
    explicit CheckScriptJob(QObject *parent = nullptr);
    ~CheckScriptJob() override;

    // The stored text and the active state are only kept: the check leaves the stored
    // script as it is.
    void setOriginalScript(const QString &script);
    void setCurrentScript(const QString &script);
    void setUrl(const QUrl &url);
    void setIsActive(bool active);

    // A valid URL and a text to check.
    bool canStart() const;
    void start();

Q_SIGNALS:
    void finished(const QString &msg, bool success);

private:
    void slotCheckResult(ZManageSieve::SieveJob *job, bool success);

    std::unique_ptr<CheckScriptJobPrivate> const d;
};
}
