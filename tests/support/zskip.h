#pragma once

#include <QString>
#include <QTest>

namespace ZSieveTest
{
// The variable .ci/run sets: with it set to 1 a test that lacks a component (a server, a tool,
// a dictionary, the corpus) fails instead of skipping, so a machine without that component
// can never make CI pass by skipping what it cannot run.
inline constexpr char kSkipFailsVariable[] = "ZSIEVE_SKIP_FAILS";

bool skipsFail();
}

// In place of QSKIP wherever a test skips because something is missing on the machine.
#define ZSIEVE_SKIP(reason)                                                                                                                                    \
    do {                                                                                                                                                       \
        const QString zsieveSkipReason = (reason);                                                                                                             \
        if (ZSieveTest::skipsFail()) {                                                                                                                         \
            QFAIL(qPrintable(QStringLiteral("a required component is missing (%1=1): %2").arg(QLatin1String(ZSieveTest::kSkipFailsVariable), zsieveSkipReason))); \
        }                                                                                                                                                      \
        QSKIP(qPrintable(zsieveSkipReason));                                                                                                                   \
    } while (false)
