/*
 * Exercises the match type box by its entries, by loading a Sieve match type into it and by a
 * simulated user choice. The capabilities handed to the fake graphical page decide whether the
 * regex entries exist, and the box gets that page as its parent. Negation travels inside the item
 * data as a "[NOT]" prefix and comes back out of code() as a separate flag. Signal spies keep the
 * two signals apart: valueChanged belongs to the user, while switchToRegexp also fires on loading.
 */
#include "ruletestsupport.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QTest>

using ZSieveUi::SelectMatchTypeComboBox;

class SelectMatchTypeComboBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs items() once for each row filled in here; the column names must match the
    // QFETCH names there.
    void items_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<int>("count");
        QTest::newRow("no page") << false << QStringList() << 6;
        QTest::newRow("no regex") << true << QStringList{QStringLiteral("body")} << 6;
        // The capability is compared with its case, so "Regex" adds nothing and the count stays at
        // 6; only "regex" adds the plain and the negated entry, which makes 8.
        QTest::newRow("Regex in other case") << true << QStringList{QStringLiteral("Regex")} << 6;
        QTest::newRow("regex") << true << QStringList{QStringLiteral("regex")} << 8;
    }
    void items()
    {
        QFETCH(bool, withPage);
        QFETCH(QStringList, capabilities);
        QFETCH(int, count);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        SelectMatchTypeComboBox box(withPage ? &page : nullptr);
        QCOMPARE(box.count(), count);
        QCOMPARE(box.currentData().toString(), QStringLiteral(":is"));
        QCOMPARE(box.itemText(3), QStringLiteral("not contains"));
        QCOMPARE(box.itemData(3).toString(), QStringLiteral("[NOT]:contains"));
    }

    void setCode_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<bool>("negated");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("required");
        QTest::addColumn<int>("switches");
        const QStringList regex{QStringLiteral("regex")};
        QTest::newRow("not matches") << QStringList() << QStringLiteral("[NOT]:matches") << QStringLiteral(":matches") << true << QString() << QStringList() << 0;
        QTest::newRow("contains") << QStringList() << QStringLiteral(":contains") << QStringLiteral(":contains") << false << QString() << QStringList() << 0;
        QTest::newRow("not regex without regex") << QStringList() << QStringLiteral("[NOT]:regex") << QStringLiteral(":is") << false
                                                 << QStringLiteral("Cannot find item \"[NOT]:regex\" in widget \"header\"\n") << QStringList() << 0;
        QTest::newRow("no match type") << QStringList() << QStringLiteral(":count") << QStringLiteral(":is") << false << QStringLiteral("Cannot find item \":count\" in widget \"header\"\n")
                                       << QStringList() << 0;
        QTest::newRow("not regex") << regex << QStringLiteral("[NOT]:regex") << QStringLiteral(":regex") << true << QString() << regex << 1;
        QTest::newRow("not contains with regex") << regex << QStringLiteral("[NOT]:contains") << QStringLiteral(":contains") << true << QString() << QStringList() << 1;
    }
    // Loading never says the user changed something; it tells the value editor about regex.
    void setCode()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, code);
        QFETCH(QString, matchType);
        QFETCH(bool, negated);
        QFETCH(QString, error);
        QFETCH(QStringList, required);
        QFETCH(int, switches);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        SelectMatchTypeComboBox box(&page);
        // Starts away from the first entry, so the rows that expect ":is" after an unknown code
        // show that setCode really went back to it. The spies come later and do not count this
        // move.
        box.setCurrentIndex(2);
        QSignalSpy changed(&box, &SelectMatchTypeComboBox::valueChanged);
        QSignalSpy switched(&box, &SelectMatchTypeComboBox::switchToRegexp);
        QString errors;
        box.setCode(code, QStringLiteral("header"), errors);
        // Starts with the opposite of the expected flag, so the comparison passes only if code()
        // writes to its argument.
        bool isNegative = !negated;
        QCOMPARE(box.code(isNegative), matchType);
        QCOMPARE(isNegative, negated);
        QCOMPARE(errors, error);
        QCOMPARE(box.requiredExtensions(), required);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(switched.count(), switches);
        // Without the regex capability no signal is expected and first() would have nothing to
        // return.
        if (switches) {
            QCOMPARE(switched.first().first().toBool(), matchType == QStringLiteral(":regex"));
        }
    }

    void userChoice()
    {
        ZSieveTest::TestGraphicalModeWidget page({QStringLiteral("regex")});
        SelectMatchTypeComboBox box(&page);
        QSignalSpy changed(&box, &SelectMatchTypeComboBox::valueChanged);
        QSignalSpy switched(&box, &SelectMatchTypeComboBox::switchToRegexp);
        for (const QString &data : {QStringLiteral("[NOT]:regex"), QStringLiteral(":matches")}) {
            const int index = box.findData(data);
            box.setCurrentIndex(index);
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test
            // has to emit it itself.
            Q_EMIT box.activated(index);
        }
        QCOMPARE(changed.count(), 2);
        QCOMPARE(switched.count(), 2);
        QCOMPARE(switched.at(0).first().toBool(), true);
        QCOMPARE(switched.at(1).first().toBool(), false);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code is included below it.
ZSIEVE_TEST_GUI_MAIN(SelectMatchTypeComboBoxTest)
#include "tst_selectmatchtypecombobox.moc"
