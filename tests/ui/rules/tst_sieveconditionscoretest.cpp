/*
 * Checks the conditions that compare a spam or virus score with a number, in the order form,
 * defaults, loading and value range. They share their form apart from the percentage, so a keyword
 * column picks the class and the rows hold the expected differences. The capabilities of the page
 * decide which comparator is preselected and whether a percentage is accepted; rows therefore
 * bring their own list of them. Scores outside the range of the spin box are adjusted without a
 * report, while tags the form cannot hold are reported.
 */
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

using ZSieveTest::SieveTools;

namespace
{
// "relational" is what provides the ":value" and ":count" match types, and the last entry
// announces the numeric comparator. The tests write both into each default text on such a server.
const QStringList kServer{QStringLiteral("spamtest"), QStringLiteral("virustest"), QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric")};
// Adds the extension that ":percent" depends on. It is built from the list above, which must stay
// defined first: objects in one source file are initialised in the order of their definitions.
const QStringList kServerPlus = kServer + QStringList{QStringLiteral("spamtestplus")};

// Creates the element for a keyword. Anything other than "spamtest" gives the virus test, so a
// misspelt keyword would fail on the expected name or text.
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
    // The help column holds only the beginning of the text, which elements() compares as a prefix.
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("url");
        QTest::newRow("spamtest") << QStringLiteral("spamtest") << QStringLiteral("Spam Test") << QStringLiteral("Sieve implementations that implement the \"spamtest\" test")
                                  << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3685#page-3");
        QTest::newRow("virustest") << QStringLiteral("virustest") << QStringLiteral("Virus Test") << QStringLiteral("Sieve implementations that implement the \"virustest\" test")
                                   << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3685#page-4");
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
        // For these two the capability has the same name as the test itself.
        QCOMPARE(element->serverCapability(), keyword);
        // Without a page there is no server capability to be found, so a test that checks for one
        // is not offered. Its form can still be built, as defaults() shows.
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
        // The requirements are compared as an ordered list: the test itself, then "relational" for
        // ":value", then the comparator.
        QTest::newRow("spamtest") << QStringLiteral("spamtest") << kServer << true << QStringLiteral("spamtest :value \"gt\" :comparator \"i;ascii-numeric\" \"0\"")
                                  << QStringList{QStringLiteral("spamtest"), QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric")};
        // On such a server "spamtestplus" is required even though the text has no ":percent". It
        // is added after the others and does not replace "spamtest".
        QTest::newRow("spamtestplus") << QStringLiteral("spamtest") << kServerPlus << true << QStringLiteral("spamtest :value \"gt\" :comparator \"i;ascii-numeric\" \"0\"")
                                      << QStringList{QStringLiteral("spamtest"), QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric"), QStringLiteral("spamtestplus")};
        QTest::newRow("virustest") << QStringLiteral("virustest") << kServer << true << QStringLiteral("virustest :value \"gt\" :comparator \"i;ascii-numeric\" \"0\"")
                                   << QStringList{QStringLiteral("virustest"), QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric")};
        // With no page the numeric comparator is not known to exist, so the form starts with
        // "i;octet". That one is built into Sieve, which is why the list of requirements is
        // shorter by one.
        QTest::newRow("spamtest without page") << QStringLiteral("spamtest") << QStringList() << false << QStringLiteral("spamtest :value \"gt\" :comparator \"i;octet\" \"0\"")
                                               << QStringList{QStringLiteral("spamtest"), QStringLiteral("relational")};
        QTest::newRow("virustest without page") << QStringLiteral("virustest") << QStringList() << false << QStringLiteral("virustest :value \"gt\" :comparator \"i;octet\" \"0\"")
                                                << QStringList{QStringLiteral("virustest"), QStringLiteral("relational")};
    }

    void defaults()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(bool, withPage);
        QFETCH(QString, generated);
        QFETCH(QStringList, requirements);
        // The page exists in all rows, but it reaches the element only when the row asks for it.
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const auto element = make(keyword, withPage ? &page : nullptr);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        // The lookup confirms that the comparator box is present in both cases, with and without a
        // page.
        QVERIFY(param->findChild<ZSieveUi::SelectComparatorComboBox *>(QStringLiteral("comparator")));
        QCOMPARE(element->generateCode(param.get()), generated);
        QCOMPARE(element->requiredExtensions(param.get()), requirements);
        // At this point the expected text and list have been found equal to the real ones, since a
        // failed QCOMPARE leaves the slot. Compiling the expected values therefore tests what the
        // element wrote.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(generated, requirements, SieveTools::Element::Test);
    }

    // The reports separate two kinds of change. Adding a comparator or adjusting a score leaves
    // the report empty; dropping or replacing something the script named fills it.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("spam ge") << QStringLiteral("spamtest") << kServer << QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\"")
                                 << QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\"") << QString();
        QTest::newRow("spam count") << QStringLiteral("spamtest") << kServer << QStringLiteral("spamtest :count \"lt\" :comparator \"i;ascii-numeric\" \"1\"")
                                    << QStringLiteral("spamtest :count \"lt\" :comparator \"i;ascii-numeric\" \"1\"") << QString();
        // The script names no comparator, and the form writes the numeric one it has preselected.
        QTest::newRow("spam, no comparator") << QStringLiteral("spamtest") << kServer << QStringLiteral("spamtest :value \"eq\" \"3\"")
                                             << QStringLiteral("spamtest :value \"eq\" :comparator \"i;ascii-numeric\" \"3\"") << QString();
        QTest::newRow("spam percent") << QStringLiteral("spamtest") << kServerPlus << QStringLiteral("spamtest :percent :value \"ge\" :comparator \"i;ascii-numeric\" \"75\"")
                                      << QStringLiteral("spamtest :percent :value \"ge\" :comparator \"i;ascii-numeric\" \"75\"") << QString();
        // 150 is above the highest percentage and becomes 100. The larger range has to be in force
        // before the score is set, otherwise the result would be 10.
        QTest::newRow("spam percent to the top") << QStringLiteral("spamtest") << kServerPlus << QStringLiteral("spamtest :percent :value \"le\" \"150\"")
                                                 << QStringLiteral("spamtest :percent :value \"le\" :comparator \"i;ascii-numeric\" \"100\"") << QString();
        // Without "spamtestplus" the tag is dropped and reported. The score is then read on the
        // plain scale, so 75 is cut to its maximum of 10.
        QTest::newRow("spam percent unsupported") << QStringLiteral("spamtest") << kServer << QStringLiteral("spamtest :percent :value \"ge\" \"75\"")
                                                  << QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"10\"")
                                                  << QStringLiteral("A feature \"percent\" in condition \"spamtest\" is not supported by server\n");
        // A comparator named in the script wins over the preselected numeric one.
        QTest::newRow("spam octet kept") << QStringLiteral("spamtest") << kServer << QStringLiteral("spamtest :value \"ge\" :comparator \"i;octet\" \"2\"")
                                         << QStringLiteral("spamtest :value \"ge\" :comparator \"i;octet\" \"2\"") << QString();
        // The form has no place for a negation. The "not" is missing from the written text and
        // appears only in the report.
        QTest::newRow("spam negated") << QStringLiteral("spamtest") << kServer << QStringLiteral("not spamtest :value \"ge\" \"5\"")
                                      << QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\"")
                                      << QStringLiteral("Unknown tag \"not\" during parsing condition \"spamtest\"\n");
        QTest::newRow("spam comment") << QStringLiteral("spamtest") << kServer << QStringLiteral("spamtest :value \"ge\" \"5\" # why\n")
                                      << QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\" # why") << QString();
        // The virus scale ends at 5, so 9 becomes 5, where the spam test would have kept it.
        QTest::newRow("virus clamped") << QStringLiteral("virustest") << kServer << QStringLiteral("virustest :value \"eq\" \"9\"")
                                       << QStringLiteral("virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"5\"") << QString();
        // A key that is not a number is read as 0, without a report.
        QTest::newRow("virus not a number") << QStringLiteral("virustest") << kServer << QStringLiteral("virustest :value \"eq\" \"x\"")
                                            << QStringLiteral("virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"0\"") << QString();
        // The page does list "spamtestplus", yet the virus test has no percentage, so the tag is
        // unknown to it. The score after it is still read.
        QTest::newRow("virus percent") << QStringLiteral("virustest") << kServerPlus << QStringLiteral("virustest :percent :value \"eq\" \"3\"")
                                       << QStringLiteral("virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"3\"")
                                       << QStringLiteral("An unknown tag value \"percent\" was found during parsing condition \"virustest\".\n");
        // The spin box holds one number, so a list cannot be represented. It is reported and the
        // score keeps its initial 0.
        QTest::newRow("virus key list") << QStringLiteral("virustest") << kServer << QStringLiteral("virustest :value \"eq\" [\"1\", \"2\"]")
                                        << QStringLiteral("virustest :value \"eq\" :comparator \"i;ascii-numeric\" \"0\"")
                                        << QStringLiteral("Unknown tag \"list\" during parsing condition \"virustest\"\n");
        // An unknown comparator ends as "i;octet", not as the numeric one that the server offers
        // and a new form would start with. The report names the code that was not found.
        QTest::newRow("virus unknown comparator") << QStringLiteral("virustest") << kServer << QStringLiteral("virustest :value \"eq\" :comparator \"i;x\" \"1\"")
                                                  << QStringLiteral("virustest :value \"eq\" :comparator \"i;octet\" \"1\"")
                                                  << QStringLiteral("Cannot find item \"i;x\" in widget \"virustest\"\n");
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // Built from the row's own capabilities, because the same script can load differently on
        // two servers, as the rows with ":percent" show.
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return make(keyword, &page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // Adjusted rows matter most here: once 9 has become 5, another load must leave it at 5.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // A percentage runs to 100, a plain score to 10.
    void percentRange()
    {
        // The page needs "spamtestplus", or the percentage could not be used.
        ZSieveTest::TestGraphicalModeWidget page(kServerPlus);
        ZSieveUi::SieveConditionSpamTest spam(&page);
        const std::unique_ptr<QWidget> param(spam.createParamWidget(nullptr));
        auto *percent = param->findChild<QCheckBox *>(QStringLiteral("percent"));
        auto *value = param->findChild<QSpinBox *>(QStringLiteral("value"));
        QVERIFY(percent && value);
        // The plain scale applies at first even though the server supports percentages: the range
        // follows the check box, not the capability.
        QCOMPARE(value->maximum(), 10);
        // Attached before the first click, so the total at the end covers all steps below.
        QSignalSpy changed(&spam, &ZSieveUi::SieveCondition::valueChanged);
        percent->setChecked(true);
        QCOMPARE(value->maximum(), 100);
        // 60 lies outside the plain scale and can only be set because the check box has already
        // widened the range.
        value->setValue(60);
        QCOMPARE(spam.generateCode(param.get()), QStringLiteral("spamtest :percent :value \"gt\" :comparator \"i;ascii-numeric\" \"60\""));
        percent->setChecked(false);
        // Lowering the maximum to 10 makes the spin box pull its value of 60 down to the new
        // limit.
        QCOMPARE(value->value(), 10);
        // Checking the box gives one signal and setting 60 another. Unchecking gives two: one for
        // the box itself and one for the score dropping from 60 to 10.
        QCOMPARE(changed.count(), 4);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionScoreTestTest)
#include "tst_sieveconditionscoretest.moc"
