#pragma once

#include "sievejob.h"

#include <QPointer>

namespace ZSieveCore
{
// How a job ends the requests it started when it is killed or destroyed: silently, and
// without keeping a pointer to them.
inline void endSilently(QPointer<ZManageSieve::SieveJob> &job)
{
    if (job) {
        job->kill(ZJob::SilentKill);
    }
    job = nullptr;
}

// For the core's own sub-jobs, which never delete themselves after a kill.
template<typename Job>
void endAndDelete(QPointer<Job> &job)
{
    if (job) {
        job->kill();
        job->deleteLater();
    }
    job = nullptr;
}
}
