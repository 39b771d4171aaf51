#include "ruletestsupport.h"
#include "widgets/selectcomparatorcombobox.h"
#include "widgets/selectrelationalmatchtype.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveUi::SelectComparatorComboBox;
using ZSieveUi::SelectRelationalMatchType;

class RelationalSelectorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void relationalChoices()
    {
        SelectRelationalMatchType relation;
        QCOMPARE(relation.code(), u":value \"gt\""_s);
        const QList<QComboBox *> boxes = relation.findChildren<QComboBox *>();
        QCOMPARE(boxes.size(), 2);
        QSignalSpy changed(&relation, &SelectRelationalMatchType::valueChanged);
        boxes.at(0)->setCurrentIndex(1);
        Q_EMIT boxes.at(0)->activated(1);
        boxes.at(1)->setCurrentIndex(5);
        Q_EMIT boxes.at(1)->activated(5);
        QCOMPARE(relation.code(), u":count \"ne\""_s);
        QCOMPARE(changed.count(), 2);
    }

    void relationalSetCode_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("count le") << u":count"_s << u"le"_s << u":count \"le\""_s << QString();
        QTest::newRow("upper case operator") << u":value"_s << u"GT"_s << u":value \"gt\""_s << u"Cannot find item \"GT\" in widget \"spamtest\"\n"_s;
        QTest::newRow("unknown match type") << u":other"_s << u"eq"_s << u":value \"eq\""_s << u"Cannot find item \":other\" in widget \"spamtest\"\n"_s;
    }

    void relationalSetCode()
    {
        QFETCH(QString, matchType);
        QFETCH(QString, relation);
        QFETCH(QString, code);
        QFETCH(QString, error);
        SelectRelationalMatchType selector;
        QSignalSpy changed(&selector, &SelectRelationalMatchType::valueChanged);
        QString reported;
        selector.setCode(matchType, relation, u"spamtest"_s, reported);
        QCOMPARE(selector.code(), code);
        QCOMPARE(reported, error);
        QCOMPARE(changed.count(), 0);
    }

    void comparators_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("load");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("requirement");
        QTest::addColumn<QString>("error");
        QTest::newRow("server comparator") << QStringList{u"fileinto"_s, u"comparator-i;ascii-numeric"_s} << u"i;ascii-numeric"_s << 3 << 2
                                           << u":comparator \"i;ascii-numeric\""_s << u"comparator-i;ascii-numeric"_s << QString();
        QTest::newRow("listed built-in") << QStringList{u"comparator-i;octet"_s} << u"i;octet"_s << 3 << 0 << u":comparator \"i;octet\""_s << QString()
                                         << QString();
        QTest::newRow("casemap") << QStringList() << u"i;ascii-casemap"_s << 2 << 1 << u":comparator \"i;ascii-casemap\""_s << QString() << QString();
        QTest::newRow("not offered") << QStringList() << u"i;ascii-numeric"_s << 2 << 0 << u":comparator \"i;octet\""_s << QString()
                                     << u"Cannot find item \"i;ascii-numeric\" in widget \"virustest\"\n"_s;
    }

    void comparators()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, load);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(QString, requirement);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        SelectComparatorComboBox box(&page);
        QCOMPARE(box.count(), count);
        QCOMPARE(box.code(), u":comparator \"i;octet\""_s);
        QString reported;
        box.setCode(load, u"virustest"_s, reported);
        QCOMPARE(box.currentIndex(), index);
        QCOMPARE(box.code(), code);
        QCOMPARE(box.requiredExtension(), requirement);
        QCOMPARE(reported, error);
    }

    void comparatorWithoutPage()
    {
        SelectComparatorComboBox box(nullptr);
        QCOMPARE(box.count(), 2);
        QSignalSpy changed(&box, &SelectComparatorComboBox::valueChanged);
        box.setCurrentIndex(1);
        Q_EMIT box.activated(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box.requiredExtension(), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(RelationalSelectorsTest)
#include "tst_relationalselectors.moc"
