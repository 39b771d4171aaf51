/*
 * Checks the two selectors that write the relational match type and the comparator of a condition.
 * Both turn combo box choices into script code and can be loaded from script values through
 * setCode(). A value they do not know leaves the present choice alone and adds a line to the error
 * text. User choices are imitated by setting the index and then emitting activated(), as QComboBox
 * does not emit that signal for a change made in code.
 */
#include "ruletestsupport.h"
#include "widgets/selectcomparatorcombobox.h"
#include "widgets/selectrelationalmatchtype.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using ZSieveUi::SelectComparatorComboBox;
using ZSieveUi::SelectRelationalMatchType;

class RelationalSelectorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void relationalChoices()
    {
        SelectRelationalMatchType relation;
        QCOMPARE(relation.code(), QStringLiteral(":value \"gt\""));
        // The boxes come in the order they were added to the widget: match type first, relation
        // second.
        const QList<QComboBox *> boxes = relation.findChildren<QComboBox *>();
        QCOMPARE(boxes.size(), 2);
        QSignalSpy changed(&relation, &SelectRelationalMatchType::valueChanged);
        boxes.at(0)->setCurrentIndex(1);
        Q_EMIT boxes.at(0)->activated(1);
        boxes.at(1)->setCurrentIndex(5);
        Q_EMIT boxes.at(1)->activated(5);
        QCOMPARE(relation.code(), QStringLiteral(":count \"ne\""));
        // Two index changes and two activations give two signals, so valueChanged follows the
        // activation and not the index.
        QCOMPARE(changed.count(), 2);
    }

    void relationalSetCode_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("count le") << QStringLiteral(":count") << QStringLiteral("le") << QStringLiteral(":count \"le\"") << QString();
        // Operators are compared with case. GT is not found, and the result is gt only because
        // that is the default, so the error text is what tells the two apart.
        QTest::newRow("upper case operator") << QStringLiteral(":value") << QStringLiteral("GT") << QStringLiteral(":value \"gt\"") << QStringLiteral("Cannot find item \"GT\" in widget \"spamtest\"\n");
        // The two values are loaded independently: the unknown match type stays at :value, while
        // eq is still applied.
        QTest::newRow("unknown match type") << QStringLiteral(":other") << QStringLiteral("eq") << QStringLiteral(":value \"eq\"") << QStringLiteral("Cannot find item \":other\" in widget \"spamtest\"\n");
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
        selector.setCode(matchType, relation, QStringLiteral("spamtest"), reported);
        QCOMPARE(selector.code(), code);
        QCOMPARE(reported, error);
        // Loading from a script is not a user edit and must stay silent.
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
        // Two built-in comparators come first, then those the server lists with the prefix
        // comparator-. That makes three entries with the numeric one at index 2; fileinto adds
        // none. Only this added comparator needs an extension.
        QTest::newRow("server comparator") << QStringList{QStringLiteral("fileinto"), QStringLiteral("comparator-i;ascii-numeric")} << QStringLiteral("i;ascii-numeric") << 3 << 2
                                           << QStringLiteral(":comparator \"i;ascii-numeric\"") << QStringLiteral("comparator-i;ascii-numeric") << QString();
        // The built-in i;octet at index 0 is chosen even though the server names it too, so no
        // extension is required.
        QTest::newRow("listed built-in") << QStringList{QStringLiteral("comparator-i;octet")} << QStringLiteral("i;octet") << 3 << 0 << QStringLiteral(":comparator \"i;octet\"") << QString()
                                         << QString();
        QTest::newRow("casemap") << QStringList() << QStringLiteral("i;ascii-casemap") << 2 << 1 << QStringLiteral(":comparator \"i;ascii-casemap\"") << QString() << QString();
        // The numeric comparator is not in the list without the capability, so index 0 stays
        // selected and the error names the value and the widget.
        QTest::newRow("not offered") << QStringList() << QStringLiteral("i;ascii-numeric") << 2 << 0 << QStringLiteral(":comparator \"i;octet\"") << QString()
                                     << QStringLiteral("Cannot find item \"i;ascii-numeric\" in widget \"virustest\"\n");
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
        // Checked before loading, so that the rows ending on i;octet are known to have started
        // there.
        QCOMPARE(box.code(), QStringLiteral(":comparator \"i;octet\""));
        QString reported;
        box.setCode(load, QStringLiteral("virustest"), reported);
        QCOMPARE(box.currentIndex(), index);
        QCOMPARE(box.code(), code);
        QCOMPARE(box.requiredExtension(), requirement);
        QCOMPARE(reported, error);
    }

    void comparatorWithoutPage()
    {
        // Without a page there are no server capabilities to read, which leaves the two built-in
        // entries.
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
