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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveCondition;

namespace
{
std::unique_ptr<SieveCondition> makeCondition(const QString &keyword)
{
    if (keyword == u"true"_s) {
        return std::make_unique<ZSieveUi::SieveConditionTrue>(nullptr);
    }
    if (keyword == u"false"_s) {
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
        QTest::addColumn<QString>("fresh");
        QTest::newRow("size") << u"size"_s << u"Size"_s << u"The \"size\" test deals with the size of a message.  It takes"_s
                              << u"https://datatracker.ietf.org/doc/html/rfc3028#page-26"_s << u"size :under 1"_s;
        QTest::newRow("true") << u"true"_s << u"True"_s << u"The \"true\" test always evaluates to true."_s
                              << u"https://datatracker.ietf.org/doc/html/rfc3028#page-26"_s << u"true"_s;
        QTest::newRow("false") << u"false"_s << u"False"_s << u"The \"false\" test always evaluates to false."_s
                               << u"https://datatracker.ietf.org/doc/html/rfc3028#page-25"_s << u"false"_s;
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
        QVERIFY(condition->helpText().startsWith(help));
        QCOMPARE(condition->helpUrl(), QUrl(url));
        const std::unique_ptr<QWidget> param(condition->createParamWidget(nullptr));
        QCOMPARE(condition->generateCode(param.get()), fresh);
        QCOMPARE(condition->requiredExtensions(param.get()), QStringList());
        ZSIEVE_VERIFY_ELEMENT_COMPILES(fresh, QStringList(), SieveTools::Element::Test);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("kilo") << u"size"_s << u"size :over 100K"_s << u"size :over 100K"_s << QString();
        QTest::newRow("mega") << u"size"_s << u"size :under 1M"_s << u"size :under 1M"_s << QString();
        QTest::newRow("giga") << u"size"_s << u"size :over 2G"_s << u"size :over 2G"_s << QString();
        QTest::newRow("bytes") << u"size"_s << u"size :over 150"_s << u"size :over 150"_s << QString();
        QTest::newRow("zero") << u"size"_s << u"size :over 0"_s << u"size :over 1"_s << QString();
        // Larger than the field in its unit: moved to a unit that holds it exactly.
        QTest::newRow("many bytes, exact in kilo") << u"size"_s << u"size :over 204800"_s << u"size :over 200K"_s << QString();
        QTest::newRow("many kilo, exact in mega") << u"size"_s << u"size :over 204800K"_s << u"size :over 200M"_s << QString();
        QTest::newRow("many bytes, not exact") << u"size"_s << u"size :over 200000"_s << u"size :over 99999"_s
                                               << u"The size 200000 in \"size\" is larger than the widget can show; it was limited to 99999\n"_s;
        QTest::newRow("negated size") << u"size"_s << u"not size :over 1M"_s << u"not size :over 1M"_s << QString();
        QTest::newRow("size comment") << u"size"_s << u"size :under 10K # small\n"_s << u"size :under 10K # small"_s << QString();
        QTest::newRow("true") << u"true"_s << u"true"_s << u"true"_s << QString();
        QTest::newRow("not true") << u"true"_s << u"not true"_s << u"not true"_s << QString();
        QTest::newRow("true comment") << u"true"_s << u"true # always\n"_s << u"true # always"_s << QString();
        QTest::newRow("false") << u"false"_s << u"false"_s << u"false"_s << QString();
        QTest::newRow("not false") << u"false"_s << u"not false"_s << u"not false"_s << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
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
        QTest::newRow("kilo") << qint64(102400) << u"K"_s << u"100K"_s << QString();
        QTest::newRow("mega") << qint64(1048576) << u"M"_s << u"1M"_s << QString();
        QTest::newRow("bytes") << qint64(150) << QString() << u"150"_s << QString();
        QTest::newRow("unknown quantifier") << qint64(5) << u"T"_s << u"5"_s << u"Cannot find item \"T\" in widget \"size\"\n"_s;
    }

    void sizeWidget()
    {
        QFETCH(qint64, number);
        QFETCH(QString, unit);
        QFETCH(QString, code);
        QFETCH(QString, error);
        ZSieveUi::SelectSizeWidget widget;
        QCOMPARE(widget.code(), u"1"_s);
        QString errors;
        widget.setCode(number, unit, u"size"_s, errors);
        QCOMPARE(widget.code(), code);
        QCOMPARE(errors, error);
    }

    void sizeChanges()
    {
        ZSieveUi::SieveConditionSize size(nullptr);
        const std::unique_ptr<QWidget> param(size.createParamWidget(nullptr));
        QSignalSpy changed(&size, &ZSieveUi::SieveConditionSize::valueChanged);
        auto *combo = param->findChild<QComboBox *>(u"combosize"_s);
        QVERIFY(combo);
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);
        param->findChild<QSpinBox *>()->setValue(7);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(size.generateCode(param.get()), u"size :over 7"_s);
        QCOMPARE(size.generateCode(nullptr), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(SizeTrueFalseTest)
#include "tst_sizetruefalse.moc"
