/*
 * Runs a small probe program in a process of its own, once for each setting of the switch, and
 * judges it by exit code and printed result. A separate process is needed because a failure inside
 * this one would count against this test.
 */
#include "zskip.h"
#include "ztestmain.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class ZSkipTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void switchDecides_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fails");
        // A null string stands for "variable absent"; the row with 0 shows that being set is not
        // enough, only the value 1 turns a skip into a failure.
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("set by CI") << QStringLiteral("1") << true;
        QTest::newRow("other value") << QStringLiteral("0") << false;
    }

    // A missing component skips on a developer's machine and fails where CI asks for it.
    void switchDecides()
    {
        QFETCH(QString, value);
        QFETCH(bool, fails);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removed first, because CI may have set the variable for this very process and the
        // "unset" row would inherit it.
        environment.remove(QLatin1String(ZSieveTest::kSkipFailsVariable));
        if (!value.isNull()) {
            environment.insert(QLatin1String(ZSieveTest::kSkipFailsVariable), value);
        }
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(ZSIEVE_SKIP_PROBE), {});
        // Also false when the probe could not be started, so the checks below work on a finished
        // run.
        QVERIFY(probe.waitForFinished(30000));
        const QByteArray output = probe.readAllStandardOutput();
        QCOMPARE(probe.exitCode() != 0, fails);
        QVERIFY2(output.contains(fails ? "FAIL!  : SkipProbe::lacksComponent()" : "SKIP   : SkipProbe::lacksComponent()"), output.constData());
        QVERIFY2(output.contains("the probe's component is never there"), output.constData());
    }
};

ZSIEVE_TEST_MAIN(ZSkipTest)
#include "tst_zskip.moc"
