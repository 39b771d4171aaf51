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
class RenameScriptJobPrivate;

// Renames a script on its server without ever overwriting or losing one: a target name that
// is taken and a script that is missing are refused. Servers that speak RENAMESCRIPT rename
// in place; on others the script is copied and the original deleted only once the copy is
// stored. Reports once through finished() and then deletes itself.
class ZSIEVECORE_EXPORT RenameScriptJob : public QObject
{
    Q_OBJECT
public:
    explicit RenameScriptJob(QObject *parent = nullptr);
    ~RenameScriptJob() override;

    void setOldUrl(const QUrl &url);
    // Whether the copy becomes the active script where the server cannot rename in place.
    void setIsActive(bool active);
    void setNewName(const QString &name);

    // A valid URL naming a script and a different new name, with white space around it removed.
    bool canStart() const;
    void start();

Q_SIGNALS:
    // newUrl is empty when the job ended before it knew it; error is empty on success.
    void finished(const QUrl &oldUrl, const QUrl &newUrl, const QString &error, bool success);

private:
    void slotListResult(ZManageSieve::SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript);
    void slotRenameResult(ZManageSieve::SieveJob *job, bool success);
    void slotDeleteResult(ZManageSieve::SieveJob *job, bool success);
    void slotPutScript(ZManageSieve::SieveJob *job, bool success);
    void slotGetResult(ZManageSieve::SieveJob *job, bool success, const QString &script, bool isActive);
    void finish(const QString &error, bool success);

    std::unique_ptr<RenameScriptJobPrivate> const d;
};
}
