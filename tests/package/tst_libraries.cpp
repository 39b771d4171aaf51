/*
 * Runs one data-driven test over five logging categories. A row pairs the function that returns a
 * category with the name the category must carry; the test body calls the function and checks the
 * name and the enabled levels.
 */
#include "zf6_debug.h"
#include "zmanagesieve_debug.h"
#include "zsievecore_debug.h"
#include "zsieveparser_debug.h"
#include "zsieveui_debug.h"
#include "ztestmain.h"

using CategoryFunction = const QLoggingCategory &(*)();
// The test table keeps its values by meta type, so the function pointer has to be declared before
// addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(CategoryFunction)

// Every library loads, and each logs through a category of its own that stays silent until
// a logging rule switches it on.
class LibrariesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categories_data()
    {
        QTest::addColumn<CategoryFunction>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("libzsieveparser") << &ZSIEVEPARSER_LOG << QStringLiteral("zsieve.parser");
        QTest::newRow("libzmanagesieve") << &ZMANAGESIEVE_LOG << QStringLiteral("zsieve.managesieve");
        QTest::newRow("libzsievecore") << &ZSIEVECORE_LOG << QStringLiteral("zsieve.core");
        QTest::newRow("libzsieveui") << &ZSIEVEUI_LOG << QStringLiteral("zsieve.ui");
        QTest::newRow("platform layer") << &ZF6_LOG << QStringLiteral("zsieve.platform");
    }

    void categories()
    {
        QFETCH(CategoryFunction, category);
        QFETCH(QString, name);
        const QLoggingCategory &cat = category();
        QCOMPARE(QString::fromLatin1(cat.categoryName()), name);
        // With no rule set, critical is the lowest level that passes; debug, info and warning must
        // all be off.
        QVERIFY(!cat.isDebugEnabled());
        QVERIFY(!cat.isInfoEnabled());
        QVERIFY(!cat.isWarningEnabled());
        QVERIFY(cat.isCriticalEnabled());
    }
};

ZSIEVE_TEST_MAIN(LibrariesTest)

#include "tst_libraries.moc"
