/*
 * Tests the size, true and false conditions through their common SieveCondition interface, and the
 * size input widget on its own. The data-driven tests pick a condition by keyword through
 * makeCondition, then compare the code it writes, either from a fresh parameter widget or after
 * loading a script. The size rows concentrate on the limits of the number field, where the value
 * or its unit may change between reading and writing. The last test works the child widgets
 * directly to count change signals.
 */
#include "conditions/sieveconditionconstant.h"
#include "conditions/sieveconditionsize.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectsizewidget.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveCondition;

namespace
{
// Any keyword other than "true" or "false" gives the size condition, so a misspelt keyword in a
// data row shows up as a failed comparison and not as a null pointer.
std::unique_ptr<SieveCondition> makeCondition(const QString &keyword)
{
    if (keyword == QStringLiteral("true")) {
        return std::make_unique<ZSieveUi::SieveConditionTrue>(nullptr);
    }
    if (keyword == QStringLiteral("false")) {
        return std::make_unique<ZSieveUi::SieveConditionFalse>(nullptr);
    }
    return std::make_unique<ZSieveUi::SieveConditionSize>(nullptr);
}
}

class SizeTrueFalseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("url");
        // The code a condition writes from a parameter widget that nobody has touched, which pins
        // the defaults: ":under" and 1 for size.
        QTest::addColumn<QString>("fresh");
        QTest::newRow("size") << QStringLiteral("size") << QStringLiteral("Size") << QStringLiteral("The \"size\" test deals with the size of a message.  It takes")
                              << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-26") << QStringLiteral("size :under 1");
        QTest::newRow("true") << QStringLiteral("true") << QStringLiteral("True") << QStringLiteral("The \"true\" test always evaluates to true.")
                              << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-26") << QStringLiteral("true");
        QTest::newRow("false") << QStringLiteral("false") << QStringLiteral("False") << QStringLiteral("The \"false\" test always evaluates to false.")
                               << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-25") << QStringLiteral("false");
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(QString, help);
        QFETCH(QString, url);
        QFETCH(QString, fresh);
        const std::unique_ptr<SieveCondition> condition = makeCondition(keyword);
        QCOMPARE(condition->name(), keyword);
        QCOMPARE(condition->label(), label);
        QVERIFY(condition->isOffered());
        // Only the opening words of the help text are in the table, so the rest may change without
        // touching this test.
        QVERIFY(condition->helpText().startsWith(help));
        QCOMPARE(condition->helpUrl(), QUrl(url));
        // The widget is created without a parent, so the unique_ptr is what deletes it.
        const std::unique_ptr<QWidget> param(condition->createParamWidget(nullptr));
        QCOMPARE(condition->generateCode(param.get()), fresh);
        // An empty list means that the generated code needs no "require" line. The same empty list
        // goes to the compile check below, which would fail if an extension were needed after all.
        QCOMPARE(condition->requiredExtensions(param.get()), QStringList());
        ZSIEVE_VERIFY_ELEMENT_COMPILES(fresh, QStringList(), SieveTools::Element::Test);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("kilo") << QStringLiteral("size") << QStringLiteral("size :over 100K") << QStringLiteral("size :over 100K") << QString();
        QTest::newRow("mega") << QStringLiteral("size") << QStringLiteral("size :under 1M") << QStringLiteral("size :under 1M") << QString();
        QTest::newRow("giga") << QStringLiteral("size") << QStringLiteral("size :over 2G") << QStringLiteral("size :over 2G") << QString();
        QTest::newRow("bytes") << QStringLiteral("size") << QStringLiteral("size :over 150") << QStringLiteral("size :over 150") << QString();
        // Zero comes back as 1 without an error message, which is also the number an untouched
        // widget shows.
        QTest::newRow("zero") << QStringLiteral("size") << QStringLiteral("size :over 0") << QStringLiteral("size :over 1") << QString();
        // Larger than the field in its unit: moved to a unit that holds it exactly.
        QTest::newRow("many bytes, exact in kilo") << QStringLiteral("size") << QStringLiteral("size :over 204800") << QStringLiteral("size :over 200K") << QString();
        // 204800K is above the 99999 that the field can show, but 204800 / 1024 = 200, so 200M
        // says the same. The row before does this one unit lower: 204800 bytes are 200K.
        QTest::newRow("many kilo, exact in mega") << QStringLiteral("size") << QStringLiteral("size :over 204800K") << QStringLiteral("size :over 200M") << QString();
        // 200000 / 1024 is 195.3125, so no larger unit holds the value exactly. The unit stays
        // bytes, the number is cut to 99999, and the user is told, since the rule now means
        // something else.
        QTest::newRow("many bytes, not exact") << QStringLiteral("size") << QStringLiteral("size :over 200000") << QStringLiteral("size :over 99999")
                                               << QStringLiteral("The size 200000 in \"size\" is larger than the widget can show; it was limited to 99999\n");
        // The "not" belongs to the condition's own state and has to be written back in front of
        // the test.
        QTest::newRow("negated size") << QStringLiteral("size") << QStringLiteral("not size :over 1M") << QStringLiteral("not size :over 1M") << QString();
        // A "#" comment runs to the end of its line, so the script needs the newline. The
        // generated code carries the comment without it.
        QTest::newRow("size comment") << QStringLiteral("size") << QStringLiteral("size :under 10K # small\n") << QStringLiteral("size :under 10K # small") << QString();
        QTest::newRow("true") << QStringLiteral("true") << QStringLiteral("true") << QStringLiteral("true") << QString();
        QTest::newRow("not true") << QStringLiteral("true") << QStringLiteral("not true") << QStringLiteral("not true") << QString();
        QTest::newRow("true comment") << QStringLiteral("true") << QStringLiteral("true # always\n") << QStringLiteral("true # always") << QString();
        QTest::newRow("false") << QStringLiteral("false") << QStringLiteral("false") << QStringLiteral("false") << QString();
        QTest::newRow("not false") << QStringLiteral("false") << QStringLiteral("not false") << QStringLiteral("not false") << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The helper gets a function that builds the condition, not a finished object, so loading
        // starts from a condition no other row has used.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&keyword]() {
                return makeCondition(keyword);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Test);
    }

    void sizeWidget_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        // The number is given in bytes, already multiplied by its unit, and the widget divides it
        // again: 102400 with "K" is 102400 / 1024 = 100, written as "100K".
        QTest::newRow("kilo") << qint64(102400) << QStringLiteral("K") << QStringLiteral("100K") << QString();
        QTest::newRow("mega") << qint64(1048576) << QStringLiteral("M") << QStringLiteral("1M") << QString();
        QTest::newRow("bytes") << qint64(150) << QString() << QStringLiteral("150") << QString();
        // An unknown unit is reported but does not lose the number: 5 with "T" stays 5, in bytes.
        // The name "size" in the message is the one passed to setCode.
        QTest::newRow("unknown quantifier") << qint64(5) << QStringLiteral("T") << QStringLiteral("5") << QStringLiteral("Cannot find item \"T\" in widget \"size\"\n");
    }

    void sizeWidget()
    {
        QFETCH(qint64, number);
        QFETCH(QString, unit);
        QFETCH(QString, code);
        QFETCH(QString, error);
        ZSieveUi::SelectSizeWidget widget;
        QCOMPARE(widget.code(), QStringLiteral("1"));
        QString errors;
        // setCode reports problems through errors, which starts empty here, so the comparison
        // below sees the messages of this call alone.
        widget.setCode(number, unit, QStringLiteral("size"), errors);
        QCOMPARE(widget.code(), code);
        QCOMPARE(errors, error);
    }

    void sizeChanges()
    {
        ZSieveUi::SieveConditionSize size(nullptr);
        const std::unique_ptr<QWidget> param(size.createParamWidget(nullptr));
        // The spy is created after the parameter widget, so signals sent while the widget is being
        // built are not counted.
        QSignalSpy changed(&size, &ZSieveUi::SieveConditionSize::valueChanged);
        auto *combo = param->findChild<QComboBox *>(QStringLiteral("combosize"));
        QVERIFY(combo);
        combo->setCurrentIndex(1);
        // QComboBox sends activated only when a user picks an item, not on setCurrentIndex, so the
        // test sends it by hand. Index 1 is ":over", as the generated code below shows.
        Q_EMIT combo->activated(1);
        // A spin box signals only a real change, so the value must differ from the initial 1.
        param->findChild<QSpinBox *>()->setValue(7);
        // One signal for the combo box and one for the number. A third would mean that
        // setCurrentIndex is reported as well as activated.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(size.generateCode(param.get()), QStringLiteral("size :over 7"));
        // A null parameter widget is allowed and gives an empty string.
        QCOMPARE(size.generateCode(nullptr), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(SizeTrueFalseTest)
#include "tst_sizetruefalse.moc"
