#include "conditions/sieveconditionspamtest.h"
#include "conditions/sieveconditionvirustest.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectcomparatorcombobox.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;

namespace
{
const QStringList kServer{u"spamtest"_s, u"virustest"_s, u"relational"_s, u"comparator-i;ascii-numeric"_s};
const QStringList kServerPlus = kServer + QStringList{u"spamtestplus"_s};

std::unique_ptr<ZSieveUi::SieveCondition> make(const QString &keyword, ZSieveUi::SieveEditorGraphicalModeWidgetAbstract *page)
{
    if (keyword == QLatin1String("spamtest")) {
        return std::make_unique<ZSieveUi::SieveConditionSpamTest>(page);
    }
    return std::make_unique<ZSieveUi::SieveConditionVirusTest>(page);
}
}

class SieveConditionScoreTestTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("url");
        QTest::newRow("spamtest") << u"spamtest"_s << u"Spam Test"_s << u"Sieve implementations that implement the \"spamtest\" test"_s
                                  << u"https://datatracker.ietf.org/doc/html/rfc3685#page-3"_s;
        QTest::newRow("virustest") << u"virustest"_s << u"Virus Test"_s << u"Sieve implementations that implement the \"virustest\" test"_s
                                   << u"https://datatracker.ietf.org/doc/html/rfc3685#page-4"_s;
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(QString, help);
        QFETCH(QString, url);
        const auto element = make(keyword, nullptr);
        QCOMPARE(element->name(), keyword);
        QCOMPARE(element->label(), label);
        QVERIFY(element->checksServerCapability());
        QCOMPARE(element->serverCapability(), keyword);
        QVERIFY(!element->isOffered());
        QVERIFY(element->helpText().startsWith(help));
        QCOMPARE(element->helpUrl().toString(), url);
    }

    // A new test compares numbers where the server has the numeric comparator, and its form
    // exists also without a graphical page.
    void defaults_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("withPage");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QStringList>("requirements");
        QTest::newRow("spamtest") << u"spamtest"_s << kServer << true << u"spamtest :value \"gt\" :comparator \"i;ascii-numeric\" \"0\""_s
                                  << QStringList{u"spamtest"_s, u"relational"_s, u"comparator-i;ascii-numeric"_s};
        QTest::newRow("spamtestplus") << u"spamtest"_s << kServerPlus << true << u"spamtest :value \"gt\" :comparator \"i;ascii-numeric\" \"0\""_s
                                      << QStringList{u"spamtest"_s, u"relational"_s, u"comparator-i;ascii-numeric"_s, u"spamtestplus"_s};
        QTest::newRow("virustest") << u"virustest"_s << kServer << true << u"virustest :value \"gt\" :comparator \"i;ascii-numeric\" \"0\""_s
                                   << QStringList{u"virustest"_s, u"relational"_s, u"comparator-i;ascii-numeric"_s};
        QTest::newRow("spamtest without page") << u"spamtest"_s << QStringList() << false << u"spamtest :value \"gt\" :comparator \"i;octet\" \"0\""_s
                                               << QStringList{u"spamtest"_s, u"relational"_s};
        QTest::newRow("virustest without page") << u"virustest"_s << QStringList() << false << u"virustest :value \"gt\" :comparator \"i;octet\" \"0\""_s
                                                << QStringList{u"virustest"_s, u"relational"_s};
    }

    void defaults()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(bool, withPage);
        QFETCH(QString, generated);
        QFETCH(QStringList, requirements);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const auto element = make(keyword, withPage ? &page : nullptr);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        QVERIFY(param->findChild<ZSieveUi::SelectComparatorComboBox *>(u"comparator"_s));
        QCOMPARE(element->generateCode(param.get()), generated);
        QCOMPARE(element->requiredExtensions(param.get()), requirements);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(generated, requirements, SieveTools::Element::Test);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("spam ge") << u"spamtest"_s << kServer << u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\""_s
                                 << u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\""_s << QString();
        QTest::newRow("spam count") << u"spamtest"_s << kServer << u"spamtest :count \"lt\" :comparator \"i;ascii-numeric\" \"1\""_s
                                    << u"spamtest :count \"lt\" :comparator \"i;ascii-numeric\" \"1\""_s << QString();
        QTest::newRow("spam, no comparator") << u"spamtest"_s << kServer << u"spamtest :value \"eq\" \"3\""_s
                                             << u"spamtest :value \"eq\" :comparator \"i;ascii-numeric\" \"3\""_s << QString();
        QTest::newRow("spam percent") << u"spamtest"_s << kServerPlus << u"spamtest :percent :value \"ge\" :comparator \"i;ascii-numeric\" \"75\""_s
                                      << u"spamtest :percent :value \"ge\" :comparator \"i;ascii-numeric\" \"75\""_s << QString();
        QTest::newRow("spam percent to the top") << u"spamtest"_s << kServerPlus << u"spamtest :percent :value \"le\" \"150\""_s
                                                 << u"spamtest :percent :value \"le\" :comparator \"i;ascii-numeric\" \"100\""_s << QString();
        QTest::newRow("spam percent unsupported") << u"spamtest"_s << kServer << u"spamtest :percent :value \"ge\" \"75\""_s
                                                  << u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"10\""_s
                                                  << u"A feature \"percent\" in condition \"spamtest\" is not supported by server\n"_s;
        QTest::newRow("spam octet kept") << u"spamtest"_s << kServer << u"spamtest :value \"ge\" :comparator \"i;octet\" \"2\""_s
                                         << u"spamtest :value \"ge\" :comparator \"i;octet\" \"2\""_s << QString();
        QTest::newRow("spam negated") << u"spamtest"_s << kServer << u"not spamtest :value \"ge\" \"5\""_s
                                      << u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\""_s
                                      << u"Unknown tag \"not\" during parsing condition \"spamtest\"\n"_s;
        QTest::newRow("spam comment") << u"spamtest"_s << kServer << u"spamtest :value \"ge\" \"5\" # why\n"_s
                                      << u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\" # why"_s << QString();
        QTest::newRow("virus clamped") << u"virustest"_s << kServer << u"virustest :value \"eq\" \"9\""_s
                                       << u"virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"5\""_s << QString();
        QTest::newRow("virus not a number") << u"virustest"_s << kServer << u"virustest :value \"eq\" \"x\""_s
                                            << u"virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"0\""_s << QString();
        QTest::newRow("virus percent") << u"virustest"_s << kServerPlus << u"virustest :percent :value \"eq\" \"3\""_s
                                       << u"virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"3\""_s
                                       << u"An unknown tag value \"percent\" was found during parsing condition \"virustest\".\n"_s;
        QTest::newRow("virus key list") << u"virustest"_s << kServer << u"virustest :value \"eq\" [\"1\", \"2\"]"_s
                                        << u"virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"0\""_s
                                        << u"Unknown tag \"list\" during parsing condition \"virustest\"\n"_s;
        QTest::newRow("virus unknown comparator") << u"virustest"_s << kServer << u"virustest :value \"eq\" :comparator \"i;x\" \"1\""_s
                                                  << u"virustest :value \"eq\" :comparator \"i;octet\" \"1\""_s
                                                  << u"Cannot find item \"i;x\" in widget \"virustest\"\n"_s;
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return make(keyword, &page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // A percentage runs to 100, a plain score to 10.
    void percentRange()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServerPlus);
        ZSieveUi::SieveConditionSpamTest spam(&page);
        const std::unique_ptr<QWidget> param(spam.createParamWidget(nullptr));
        auto *percent = param->findChild<QCheckBox *>(u"percent"_s);
        auto *value = param->findChild<QSpinBox *>(u"value"_s);
        QVERIFY(percent && value);
        QCOMPARE(value->maximum(), 10);
        QSignalSpy changed(&spam, &ZSieveUi::SieveCondition::valueChanged);
        percent->setChecked(true);
        QCOMPARE(value->maximum(), 100);
        value->setValue(60);
        QCOMPARE(spam.generateCode(param.get()), u"spamtest :percent :value \"gt\" :comparator \"i;ascii-numeric\" \"60\""_s);
        percent->setChecked(false);
        QCOMPARE(value->value(), 10);
        QCOMPARE(changed.count(), 4);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionScoreTestTest)
#include "tst_sieveconditionscoretest.moc"
