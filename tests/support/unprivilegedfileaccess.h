#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace ZSieveTest
{
// While alive, this thread's file access is checked as the user nobody, so that permission
// bits hold for a test that runs as root too (root ignores them). Only file access changes;
// the process stays what it was. Outside root it does nothing.
class UnprivilegedFileAccess
{
public:
    UnprivilegedFileAccess()
    {
        if (geteuid() != 0) {
            return;
        }
        const passwd *nobody = getpwnam("nobody");
        if (!nobody) {
            return;
        }
        setfsgid(nobody->pw_gid);
        setfsuid(nobody->pw_uid);
        mActive = true;
    }
    ~UnprivilegedFileAccess()
    {
        if (mActive) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess &) = delete;
    UnprivilegedFileAccess &operator=(const UnprivilegedFileAccess &) = delete;

    // Whether permission bits now apply: not root, or root checked as nobody.
    bool permissionsApply() const
    {
        return mActive || geteuid() != 0;
    }

    // Lets nobody reach a folder made by a root test (temporary folders are 0700).
    static void openForOthers(const QString &folder)
    {
        QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }

private:
    bool mActive = false;
};
}
