/*
 * Tests the address and envelope conditions, which share their parameter widgets and most of their
 * expectations. The tests build an element on a page with chosen server capabilities and then
 * either set its widgets through ParamWidget and read the generated Sieve, or send script text
 * through the round-trip helpers. Data rows are largely written once and run for both keywords.
 * Generated texts are mostly also handed to sievec with the extensions the element asks for, so a
 * text must match the expectation and compile as well.
 */
#include "conditions/sieveconditionaddress.h"
#include "conditions/sieveconditionenvelope.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectaddresspartcombobox.h"
#include "widgets/selectheadertypecombobox.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveCondition;
using ZSieveUi::SieveConditionAddress;
using ZSieveUi::SieveConditionEnvelope;

namespace
{
// What the page must announce for both conditions to load every tag used in the round-trip rows:
// "subaddress" brings :user and :detail, "regex" brings :regex.
const QStringList kAll{QStringLiteral("envelope"), QStringLiteral("subaddress"), QStringLiteral("regex")};

// Any keyword but "envelope" gives the address condition. The page is handed on as a bare pointer
// and has to outlive the element.
std::unique_ptr<SieveCondition> makeCondition(const QString &keyword, ZSieveTest::TestGraphicalModeWidget *page)
{
    if (keyword == QStringLiteral("envelope")) {
        return std::make_unique<SieveConditionEnvelope>(page);
    }
    return std::make_unique<SieveConditionAddress>(page);
}

// The parameter widget of one condition with its inputs looked up by object name. A name that no
// longer matches leaves a null pointer here, and the tests use these pointers unchecked.
struct ParamWidget {
    explicit ParamWidget(const SieveCondition &condition)
        : widget(condition.createParamWidget(nullptr))
        , addressPart(widget->findChild<ZSieveUi::SelectAddressPartComboBox *>(QStringLiteral("addresspartcombobox")))
        , matchType(widget->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("matchtypecombobox")))
        , headerType(widget->findChild<ZSieveUi::SelectHeaderTypeComboBox *>(QStringLiteral("headertypecombobox")))
        , value(widget->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(QStringLiteral("editaddress")))
    {
    }
    // Must stay the first member: members are initialised in the order they are declared, and the
    // lookups below search in this widget. It was made without a parent, so this pointer owns it,
    // and the inputs die with it.
    std::unique_ptr<QWidget> widget;
    ZSieveUi::SelectAddressPartComboBox *addressPart;
    ZSieveUi::SelectMatchTypeComboBox *matchType;
    ZSieveUi::SelectHeaderTypeComboBox *headerType;
    ZSieveUi::AbstractRegexpEditorLineEdit *value;
};
}

class AddressConditionsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addressPart_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("required");
        // Three parts are plain Sieve; the extension adds two more, which makes five.
        QTest::newRow("without subaddress") << QStringList() << 3 << QStringList();
        QTest::newRow("with subaddress") << QStringList{QStringLiteral("subaddress")} << 5 << QStringList{QStringLiteral("subaddress")};
    }

    void addressPart()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(int, count);
        QFETCH(QStringList, required);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        ZSieveUi::SelectAddressPartComboBox box(&page);
        QCOMPARE(box.count(), count);
        QCOMPARE(box.code(), QStringLiteral(":all"));
        // The extension is named whichever part is chosen.
        QCOMPARE(box.requiredExtension(), required);
        // One string collects the reports of both setCode() calls, so the comparison further down
        // also proves that ":domain" was taken silently.
        QString error;
        // Moves away from ":all" first. Without this step the fallback after an unknown ":detail"
        // could not be told from a box that simply kept its value.
        box.setCode(QStringLiteral(":domain"), QStringLiteral("address"), error);
        QCOMPARE(box.code(), QStringLiteral(":domain"));
        box.setCode(QStringLiteral(":detail"), QStringLiteral("address"), error);
        // With three entries ":detail" is unknown: the box goes from ":domain" to ":all" and
        // reports it. With five it is selected and error stays empty.
        QCOMPARE(box.code(), count == 5 ? QStringLiteral(":detail") : QStringLiteral(":all"));
        QCOMPARE(error, count == 5 ? QString() : QStringLiteral("Cannot find item \":detail\" in widget \"address\"\n"));
        // Created only now, so the changes made from code above are not counted.
        QSignalSpy changed(&box, &ZSieveUi::SelectAddressPartComboBox::valueChanged);
        Q_EMIT box.activated(1);
        QCOMPARE(changed.count(), 1);
    }

    void element()
    {
        // This page announces no capabilities. Address is core Sieve and is offered anyway;
        // envelope is an extension and is not, yet its widgets can still be created below.
        ZSieveTest::TestGraphicalModeWidget plain;
        SieveConditionAddress address(&plain);
        SieveConditionEnvelope envelope(&plain);
        QCOMPARE(address.name(), QStringLiteral("address"));
        QCOMPARE(address.label(), QStringLiteral("Address"));
        QVERIFY(address.isOffered());
        QVERIFY(!envelope.isOffered());
        QCOMPARE(envelope.serverCapability(), QStringLiteral("envelope"));
        QVERIFY(address.helpText().contains(QStringLiteral("addresses.  It returns")));
        QVERIFY(envelope.helpText().startsWith(QStringLiteral("The \"envelope\" test is true")));
        QCOMPARE(address.helpUrl(), QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5228#page-16")));
        QVERIFY(!envelope.helpUrl().isEmpty());
        ZSieveTest::TestGraphicalModeWidget withEnvelope({QStringLiteral("envelope")});
        QVERIFY(SieveConditionEnvelope(&withEnvelope).isOffered());
        // The envelope test offers only envelope parts, the address test only address headers.
        const ParamWidget envelopeParam(envelope);
        const ParamWidget addressParam(address);
        // findData() returns -1 for a missing entry and an index from 0 up for one that exists.
        QVERIFY(envelopeParam.headerType->findData(QStringLiteral("cc")) < 0);
        QVERIFY(envelopeParam.headerType->findData(QStringLiteral("to")) >= 0);
        QVERIFY(addressParam.headerType->findData(QStringLiteral("cc")) >= 0);
        QVERIFY(addressParam.headerType->findData(QStringLiteral("subject")) < 0);
        QVERIFY(addressParam.headerType->findData(QStringLiteral("Date")) < 0);
    }

    // The expected lists are compared with their order, so "envelope" or "subaddress" has to come
    // before "regex".
    void requiredExtensions_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QStringList>("required");
        QTest::newRow("address, plain") << QStringLiteral("address") << QStringList() << QStringLiteral(":is") << QStringList();
        // The part stays at its default ":all", and the extension is still required because the
        // server has it.
        QTest::newRow("address, subaddress") << QStringLiteral("address") << QStringList{QStringLiteral("subaddress")} << QStringLiteral(":is") << QStringList{QStringLiteral("subaddress")};
        // A negated match type needs the same extension as the plain one.
        QTest::newRow("address, subaddress and regex") << QStringLiteral("address") << QStringList{QStringLiteral("subaddress"), QStringLiteral("regex")} << QStringLiteral("[NOT]:regex")
                                                       << QStringList{QStringLiteral("subaddress"), QStringLiteral("regex")};
        QTest::newRow("envelope, plain") << QStringLiteral("envelope") << QStringList{QStringLiteral("envelope")} << QStringLiteral(":is") << QStringList{QStringLiteral("envelope")};
        QTest::newRow("envelope, regex") << QStringLiteral("envelope") << QStringList{QStringLiteral("envelope"), QStringLiteral("regex")} << QStringLiteral(":regex")
                                         << QStringList{QStringLiteral("envelope"), QStringLiteral("regex")};
    }

    void requiredExtensions()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, capabilities);
        QFETCH(QString, matchType);
        QFETCH(QStringList, required);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page);
        const ParamWidget param(*condition);
        QString error;
        param.matchType->setCode(matchType, keyword, error);
        // An unknown match type would be reported here; without this check a wrong code in a row
        // would look like a fault in the extension list.
        QCOMPARE(error, QString());
        QCOMPARE(condition->requiredExtensions(param.widget.get()), required);
    }

    // KW stands for the keyword in the script, in the expected text and in the report, so that one
    // row covers both conditions: "KW :is" becomes "address :is" and "envelope :is".
    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        for (const QString &keyword : {QStringLiteral("address"), QStringLiteral("envelope")}) {
            const auto row = [&keyword](const char *name, const QString &script, const QString &generated, const QString &error = QString()) {
                // replace() changes the string it is called on, and the parameters are const, so
                // copies are made first.
                QTest::addRow("%s %s", qPrintable(keyword), name) << keyword << QString(script).replace(QStringLiteral("KW"), keyword)
                                                                  << QString(generated).replace(QStringLiteral("KW"), keyword) << QString(error).replace(QStringLiteral("KW"), keyword);
            };
            row("domain is", R"(KW :domain :is "from" "example.org")"_q, R"(KW :domain :is "from" "example.org")"_q);
            row("localpart contains", R"(KW :localpart :contains "to" "jo")"_q, R"(KW :localpart :contains "to" "jo")"_q);
            row("user matches", R"(KW :user :matches "from" "a*")"_q, R"(KW :user :matches "from" "a*")"_q);
            row("detail regex", R"(KW :detail :regex "to" "^x")"_q, R"(KW :detail :regex "to" "^x")"_q);
            row("negated", R"(not KW :all :contains "from" "x")"_q, R"(not KW :all :contains "from" "x")"_q);
            // Both tags are always written. A missing part becomes ":all" and a missing match type
            // ":is", so this text comes back longer than it was but means the same.
            row("match type alone", R"(KW :matches "from" "*@b")"_q, R"(KW :all :matches "from" "*@b")"_q);
            row("no tag", R"(KW "from" "a@b")"_q, R"(KW :all :is "from" "a@b")"_q);
            row("negated, no tag", R"(not KW "from" "a@b")"_q, R"(not KW :all :is "from" "a@b")"_q);
            row("negated, part only", R"(not KW :domain "from" "b")"_q, R"(not KW :domain :is "from" "b")"_q);
            // The comparator has no widget: tag and argument are left out of the generated text,
            // and the report is the only trace of them. The line break is added separately because
            // a raw string would keep \n as two characters.
            row("comparator", R"(KW :comparator "i;octet" :domain :is "from" "b")"_q, R"(KW :domain :is "from" "b")"_q,
                R"(Unknown tag "comparator" during parsing condition "KW")"_q + QStringLiteral("\n"));
            // A comment between a tag and its argument neither takes the argument's place nor is lost.
            row("comparator, comment before its name", QStringLiteral("KW :comparator # c\n \"i;octet\" :domain :is \"from\" \"b\""), R"(KW :domain :is "from" "b" # c)"_q,
                R"(Unknown tag "comparator" during parsing condition "KW")"_q + QStringLiteral("\n"));
            // A list is written with a space inside each bracket, whatever the spacing was when it
            // was read.
            row("list of values", R"(KW :all :is "from" ["a@b", "c@d"])"_q, R"(KW :all :is "from" [ "a@b", "c@d" ])"_q);
            // In the value field a semicolon separates values, so a single value that contains one
            // is kept as a list of one. Written as plain "a;b" it would read as two values the
            // next time.
            row("value with a semicolon", R"(KW :all :is "from" "a;b")"_q, R"(KW :all :is "from" [ "a;b" ])"_q);
            // The value itself is a"b\c. Its escapes are removed on loading and put back on
            // writing; doing one without the other would change the text at each pass.
            row("quote and backslash", QStringLiteral("KW :all :is \"from\" \"a\\\"b\\\\c\""), QStringLiteral("KW :all :is \"from\" \"a\\\"b\\\\c\""));
            // The generated text ends in the comment with no line break after it. That compiles
            // only because the brace stands on a line of its own.
            row("comment", QStringLiteral("KW :all :is \"from\" \"a\" # why\n"), R"(KW :all :is "from" "a" # why)"_q);
            // Two strings are expected, header and value. The third is dropped and reported with
            // the number found, 3.
            row("third string", R"(KW :all :is "from" "a" "b")"_q, R"(KW :all :is "from" "a")"_q,
                R"(Too many argument found for "KW", max value is 2, number of value found 3 for str)"_q + QStringLiteral("\n"));
            // A list counts as one argument whatever its length, so this is also 3 and not 4, and
            // the list is dropped as a whole.
            row("third list", R"(KW :all :is "from" "a" ["b", "c"])"_q, R"(KW :all :is "from" "a")"_q,
                R"(Too many argument found for "KW", max value is 2, number of value found 3 for list)"_q + QStringLiteral("\n"));
            // The limit of two holds for tags as well: the third one is dropped even though it
            // names an address part, and the earlier ":all" stays.
            row("three tags", R"(KW :all :is :domain "from" "a")"_q, R"(KW :all :is "from" "a")"_q,
                R"(Too many argument found for "KW", max value is 2, number of value found 3 for tag)"_q + QStringLiteral("\n"));
        }
        // The tags may be read in either order; the part is always written first. The order
        // therefore changes in the first pass and must be stable in the second.
        QTest::newRow("address, match type first") << QStringLiteral("address") << R"(address :is :domain "from" "b")"_q << R"(address :domain :is "from" "b")"_q
                                                   << QString();
        QTest::newRow("address, several headers") << QStringLiteral("address") << R"(address :all :is ["from", "cc"] "b")"_q
                                                  << R"(address :all :is [ "from", "cc" ] "b")"_q << QString();
        QTest::newRow("envelope, match type first") << QStringLiteral("envelope") << R"(envelope :is :domain "from" "b")"_q << R"(envelope :domain :is "from" "b")"_q
                                                    << QString();
    }

    // Load, generate, load: the text reads back into the same widgets, the reports say what
    // was not kept, and sievec accepts every text written.
    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The page is made before the elements and shared by both passes, so the second load meets
        // the same capabilities as the first.
        ZSieveTest::TestGraphicalModeWidget page(kAll);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return makeCondition(keyword, &page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Test);
    }

    // A script from elsewhere can use a part this server lacks. Loading still succeeds, but
    // ":user" turns into ":all", which changes what the test matches, so the report has to say so.
    void partWithoutSubaddress()
    {
        ZSieveTest::TestGraphicalModeWidget page;
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&page]() {
                return std::make_unique<SieveConditionAddress>(&page);
            },
            R"(address :user :is "from" "a")"_q);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, R"(address :all :is "from" "a")"_q);
        QCOMPARE(trip.error, QStringLiteral("Cannot find item \":user\" in widget \"address\"\n"));
    }

    // headerCode and value are what a user enters, not Sieve text; an empty headerCode leaves the
    // header box untouched.
    void compiles_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("headerCode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("generated");
        for (const QString &keyword : {QStringLiteral("address"), QStringLiteral("envelope")}) {
            QTest::addRow("%s defaults", qPrintable(keyword)) << keyword << QString() << QString() << keyword + R"( :all :is "from" "")"_q;
            // The typed text is split at the semicolon and the space after it is dropped, so "a@b;
            // c@d" becomes a list of two.
            QTest::addRow("%s two values", qPrintable(keyword)) << keyword << QStringLiteral("to") << QStringLiteral("a@b; c@d") << keyword + R"( :all :is "to" [ "a@b", "c@d" ])"_q;
            // Text that already has the form of a list is taken as one and is not quoted again.
            QTest::addRow("%s typed list", qPrintable(keyword)) << keyword << QStringLiteral("to") << R"([ "a", "b" ])"_q << keyword + R"( :all :is "to" [ "a", "b" ])"_q;
            // Here the quotes and the backslash are typed as they are, and each must gain a
            // backslash when written.
            QTest::addRow("%s quote and backslash", qPrintable(keyword))
                << keyword << QStringLiteral("from") << QStringLiteral("say \"hi\" \\o/") << keyword + QStringLiteral(" :all :is \"from\" \"say \\\"hi\\\" \\\\o/\"");
        }
        // The header field takes a typed list as well, for headers that are not among its entries
        // together.
        QTest::newRow("address several headers") << QStringLiteral("address") << R"([ "from", "Reply-To" ])"_q << QStringLiteral("x")
                                                 << R"(address :all :is [ "from", "Reply-To" ] "x")"_q;
    }

    // What a user sets up in the widgets is written as valid Sieve; a new widget names "from".
    void compiles()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, headerCode);
        QFETCH(QString, value);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kAll);
        const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page);
        const ParamWidget param(*condition);
        // Setting an empty code would not be neutral: it empties the header and "" is written in
        // place of "from".
        if (!headerCode.isEmpty()) {
            param.headerType->setCode(headerCode);
        }
        param.value->setCode(value);
        const QString text = condition->generateCode(param.widget.get());
        QCOMPARE(text, generated);
        // The extensions are read from the same widgets as the text, since a missing require line
        // would make sievec refuse it.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, condition->requiredExtensions(param.widget.get()), SieveTools::Element::Test);
    }

    // An emptied header is still an argument.
    void emptyHeader()
    {
        // The element also works without a page: it still builds its widgets and writes its code.
        SieveConditionAddress address(nullptr);
        const ParamWidget param(address);
        param.headerType->setCode(QString());
        // Both strings are written even when empty. Left out, the value would move into the
        // header's place.
        QCOMPARE(address.generateCode(param.widget.get()), R"(address :all :is "" "")"_q);
        // Without a parameter widget there is nothing to read, and the result is an empty text.
        QCOMPARE(address.generateCode(nullptr), QString());
    }

    void changesReachTheElement()
    {
        ZSieveTest::TestGraphicalModeWidget page(kAll);
        SieveConditionAddress address(&page);
        const ParamWidget param(address);
        QSignalSpy changed(&address, &SieveConditionAddress::valueChanged);
        // Emitting activated stands in for a user's choice and does not change the current entry.
        // The value field reports a code set by the program too, so the three inputs give three
        // signals.
        Q_EMIT param.addressPart->activated(2);
        Q_EMIT param.matchType->activated(1);
        param.value->setCode(QStringLiteral("x"));
        QCOMPARE(changed.count(), 3);
    }
};

ZSIEVE_TEST_GUI_MAIN(AddressConditionsTest)
#include "tst_addressconditions.moc"
