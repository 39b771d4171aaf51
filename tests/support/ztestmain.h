#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

namespace ZSieveTest
{
// Gives a test process a home of its own: HOME and the XDG directories point into a fresh
// temporary directory, widgets draw offscreen, and every modal question of the platform layer
// is refused unless the test installs its own answerer. Nothing a test does reaches a real home.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    // Refuses every modal question with a warning; tests that expect one install their own.
    static void installRefusingAnswerer();

private:
    QTemporaryDir mHome;
};
}

#define ZSIEVE_TEST_MAIN_IMPL(ApplicationClass, TestObject)                                                                                                    \
    int main(int argc, char **argv)                                                                                                                            \
    {                                                                                                                                                          \
        ZSieveTest::TestEnvironment environment;                                                                                                               \
        ApplicationClass app(argc, argv);                                                                                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                                                               \
        ZSieveTest::TestEnvironment::installRefusingAnswerer();                                                                                                \
        TestObject tc;                                                                                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                                                                                  \
    }

// For tests without widgets.
#define ZSIEVE_TEST_MAIN(TestObject) ZSIEVE_TEST_MAIN_IMPL(QCoreApplication, TestObject)
// For tests that create widgets.
#define ZSIEVE_TEST_GUI_MAIN(TestObject) ZSIEVE_TEST_MAIN_IMPL(QApplication, TestObject)
