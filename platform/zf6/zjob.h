#pragma once

// How a job that is killed reports: the kill modes every job of the libraries takes.
class ZJob
{
public:
    enum KillVerbosity {
        SilentKill = 0, // the job ends without any of its signals
        ReportingKill = 1, // the job emits its failure signals before it ends
    };

    ZJob() = delete;
};
