#pragma once

// What the jobs of the libraries share with the framework's job classes: how a kill reports.
class ZJob
{
public:
    enum KillVerbosity {
        SilentKill = 0, // the job ends without any of its signals
        ReportingKill = 1, // the job emits its failure signals before it ends
    };

    ZJob() = delete;
};
