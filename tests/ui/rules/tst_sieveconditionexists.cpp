/*
 * Checks the exists test, which asks whether headers are present, from its widget to the script
 * and from a script back to the same text. No page is needed, because the test is part of the base
 * language and asks for no extension.
 */
#include "conditions/sieveconditionexists.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectheadertypecombobox.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveConditionExists;

class SieveConditionExistsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        SieveConditionExists exists(nullptr);
        QCOMPARE(exists.name(), QStringLiteral("exists"));
        QCOMPARE(exists.label(), QStringLiteral("Exists"));
        // Offered even without a page, which fits the empty list of extensions below.
        QVERIFY(exists.isOffered());
        QVERIFY(exists.helpText().contains(QStringLiteral("message.  All")));
        QCOMPARE(exists.helpUrl(), QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/rfc3028#page-25")));
        QCOMPARE(exists.requiredExtensions(nullptr), QStringList());
        const std::unique_ptr<QWidget> param(exists.createParamWidget(nullptr));
        auto *combo = param->findChild<QComboBox *>(QStringLiteral("existscheck"));
        QVERIFY(combo && param->findChild<ZSieveUi::SelectHeaderTypeComboBox *>(QStringLiteral("headervalue")));
        QSignalSpy changed(&exists, &SieveConditionExists::valueChanged);
        // Only the signal is sent and the index stays where it was. The code generated afterwards
        // is therefore still the plain test without "not".
        Q_EMIT combo->activated(1);
        QCOMPARE(changed.count(), 1);
        // Nothing chosen is still an argument.
        QCOMPARE(exists.generateCode(param.get()), R"(exists "")"_q);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(exists.generateCode(param.get()), QStringList(), SieveTools::Element::Test);
        // With no widget the result is an empty string, not a test with an empty argument.
        QCOMPARE(exists.generateCode(nullptr), QString());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("one header") << R"(exists "subject")"_q << R"(exists "subject")"_q << QString();
        QTest::newRow("a list") << R"(exists ["from", "to"])"_q << R"(exists [ "from", "to" ])"_q << QString();
        // The negation has to survive along with the list, since dropping it would turn the rule
        // around.
        QTest::newRow("negated") << R"(not exists ["from", "to"])"_q << R"(not exists [ "from", "to" ])"_q << QString();
        QTest::newRow("own header name") << R"(not exists "X-Spam")"_q << R"(not exists "X-Spam")"_q << QString();
        // Stands for a header named x"y\z, whose quote and backslash are unescaped on reading and
        // escaped again on writing.
        QTest::newRow("quote and backslash") << QStringLiteral("exists \"x\\\"y\\\\z\"") << QStringLiteral("exists \"x\\\"y\\\\z\"") << QString();
        QTest::newRow("comment") << QStringLiteral("exists \"subject\" # why\n") << R"(exists "subject" # why)"_q << QString();
        // The unknown tag is reported and left out, while the header name behind it is kept.
        QTest::newRow("a tag") << R"(exists :foo "subject")"_q << R"(exists "subject")"_q << QStringLiteral("Unknown tag \"tag\" during parsing condition \"exists\"\n");
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The lambda captures nothing, as the element is built without a page.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            []() {
                return std::make_unique<SieveConditionExists>(nullptr);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionExistsTest)
#include "tst_sieveconditionexists.moc"
