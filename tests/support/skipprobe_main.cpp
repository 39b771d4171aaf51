// A test that always lacks its component: tst_zskip runs it to see what the skip switch does.
#include "zskip.h"

#include <QCoreApplication>
#include <QTest>

class SkipProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lacksComponent()
    {
        ZSIEVE_SKIP(QStringLiteral("the probe's component is never there"));
    }
};

QTEST_GUILESS_MAIN(SkipProbe)
#include "skipprobe_main.moc"
