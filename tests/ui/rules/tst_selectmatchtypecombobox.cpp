#include "ruletestsupport.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveUi::SelectMatchTypeComboBox;

class SelectMatchTypeComboBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void items_data()
    {
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<int>("count");
        QTest::newRow("no page") << false << QStringList() << 6;
        QTest::newRow("no regex") << true << QStringList{u"body"_s} << 6;
        QTest::newRow("Regex in other case") << true << QStringList{u"Regex"_s} << 6;
        QTest::newRow("regex") << true << QStringList{u"regex"_s} << 8;
    }
    void items()
    {
        QFETCH(bool, withPage);
        QFETCH(QStringList, capabilities);
        QFETCH(int, count);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        SelectMatchTypeComboBox box(withPage ? &page : nullptr);
        QCOMPARE(box.count(), count);
        QCOMPARE(box.currentData().toString(), u":is"_s);
        QCOMPARE(box.itemText(3), u"not contains"_s);
        QCOMPARE(box.itemData(3).toString(), u"[NOT]:contains"_s);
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
        const QStringList regex{u"regex"_s};
        QTest::newRow("not matches") << QStringList() << u"[NOT]:matches"_s << u":matches"_s << true << QString() << QStringList() << 0;
        QTest::newRow("contains") << QStringList() << u":contains"_s << u":contains"_s << false << QString() << QStringList() << 0;
        QTest::newRow("not regex without regex") << QStringList() << u"[NOT]:regex"_s << u":is"_s << false
                                                 << u"Cannot find item \"[NOT]:regex\" in widget \"header\"\n"_s << QStringList() << 0;
        QTest::newRow("no match type") << QStringList() << u":count"_s << u":is"_s << false << u"Cannot find item \":count\" in widget \"header\"\n"_s
                                       << QStringList() << 0;
        QTest::newRow("not regex") << regex << u"[NOT]:regex"_s << u":regex"_s << true << QString() << regex << 1;
        QTest::newRow("not contains with regex") << regex << u"[NOT]:contains"_s << u":contains"_s << true << QString() << QStringList() << 1;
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
        box.setCurrentIndex(2);
        QSignalSpy changed(&box, &SelectMatchTypeComboBox::valueChanged);
        QSignalSpy switched(&box, &SelectMatchTypeComboBox::switchToRegexp);
        QString errors;
        box.setCode(code, u"header"_s, errors);
        bool isNegative = !negated;
        QCOMPARE(box.code(isNegative), matchType);
        QCOMPARE(isNegative, negated);
        QCOMPARE(errors, error);
        QCOMPARE(box.requiredExtensions(), required);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(switched.count(), switches);
        if (switches) {
            QCOMPARE(switched.first().first().toBool(), matchType == u":regex"_s);
        }
    }

    void userChoice()
    {
        ZSieveTest::TestGraphicalModeWidget page({u"regex"_s});
        SelectMatchTypeComboBox box(&page);
        QSignalSpy changed(&box, &SelectMatchTypeComboBox::valueChanged);
        QSignalSpy switched(&box, &SelectMatchTypeComboBox::switchToRegexp);
        for (const QString &data : {u"[NOT]:regex"_s, u":matches"_s}) {
            const int index = box.findData(data);
            box.setCurrentIndex(index);
            Q_EMIT box.activated(index);
        }
        QCOMPARE(changed.count(), 2);
        QCOMPARE(switched.count(), 2);
        QCOMPARE(switched.at(0).first().toBool(), true);
        QCOMPARE(switched.at(1).first().toBool(), false);
    }
};

ZSIEVE_TEST_GUI_MAIN(SelectMatchTypeComboBoxTest)
#include "tst_selectmatchtypecombobox.moc"
