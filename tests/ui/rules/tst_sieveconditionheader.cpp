/*
 * Checks how the form for Sieve's header test turns script into widget state and widget state back
 * into script. Table-driven cases pair a _data slot, which fills the rows, with the slot of the
 * same name, which fetches the columns and runs once per row. Script cases go through the round
 * trip helper or fill the form and call generateCode(). XML cases give setParamWidgetValue() a
 * reader standing on the test element, then check both the form and where the reader stopped. What
 * an element accepts depends on the capabilities of its page, so the page is built first and
 * outlives the element.
 */
#include "conditions/sieveconditionheader.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectheadertypecombobox.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using ZSieveTest::SieveTools;
using ZSieveUi::SieveConditionHeader;

namespace
{
// Capabilities for a page whose server knows regex. Without this entry the match type box has no
// ":regex" item, as the row "regex without the extension" shows.
const QStringList kWithRegex{QStringLiteral("regex")};

// Builds the form of one element and looks up its three input widgets by object name. A name that
// is not found gives a null pointer, which element() tests for, so the other slots can use the
// members directly. The element passed in must stay alive while the form is in use.
struct ParamWidget {
    explicit ParamWidget(const SieveConditionHeader &header)
        : widget(header.createParamWidget(nullptr))
        , matchType(widget->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("matchtypecombobox")))
        , headerType(widget->findChild<ZSieveUi::SelectHeaderTypeComboBox *>(QStringLiteral("headertype")))
        , value(widget->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(QStringLiteral("value")))
    {
    }
    // Owns the form, which was created without a parent. It has to stay the first member: members
    // are initialised in declaration order, and the lookups for the three others go through it.
    // Those three are children of the form and are deleted with it, so they must not be deleted
    // separately.
    std::unique_ptr<QWidget> widget;
    ZSieveUi::SelectMatchTypeComboBox *matchType;
    ZSieveUi::SelectHeaderTypeComboBox *headerType;
    ZSieveUi::AbstractRegexpEditorLineEdit *value;
};
}

class SieveConditionHeaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        // A null page is enough for the fixed properties and for building the form.
        SieveConditionHeader header(nullptr);
        QCOMPARE(header.name(), QStringLiteral("header"));
        QCOMPARE(header.label(), QStringLiteral("Header"));
        // The header test belongs to base Sieve, so there is no capability to look for and the
        // element is offered even without a page.
        QVERIFY(!header.checksServerCapability());
        QVERIFY(header.isOffered());
        QVERIFY(header.helpText().startsWith(QStringLiteral("The \"header\" test evaluates to true")));
        QVERIFY(header.helpUrl().isEmpty());
        const ParamWidget param(header);
        QVERIFY(param.matchType && param.headerType && param.value);
    }

    // Each row gives the page's capabilities, the script to load, the text expected back and the
    // exact report. An empty report means the loader had nothing to complain about, even where the
    // text is normalised. Report lines end in a newline, which is part of the comparison.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        const QStringList none;
        QTest::newRow("contains") << none << QStringLiteral("header :contains \"subject\" \"v\"") << QStringLiteral("header :contains \"subject\" \"v\"") << QString();
        QTest::newRow("is") << none << QStringLiteral("header :is \"from\" \"a@b\"") << QStringLiteral("header :is \"from\" \"a@b\"") << QString();
        QTest::newRow("matches") << none << QStringLiteral("header :matches \"to\" \"*@b\"") << QStringLiteral("header :matches \"to\" \"*@b\"") << QString();
        QTest::newRow("not contains") << none << QStringLiteral("not header :contains \"subject\" \"v\"") << QStringLiteral("not header :contains \"subject\" \"v\"") << QString();
        QTest::newRow("not matches") << none << QStringLiteral("not header :matches \"subject\" \"v*\"") << QStringLiteral("not header :matches \"subject\" \"v*\"") << QString();
        QTest::newRow("regex") << kWithRegex << QStringLiteral("header :regex \"subject\" \"^a.*\"") << QStringLiteral("header :regex \"subject\" \"^a.*\"") << QString();
        QTest::newRow("not regex") << kWithRegex << QStringLiteral("not header :regex \"subject\" \"b$\"") << QStringLiteral("not header :regex \"subject\" \"b$\"") << QString();
        // With no ":regex" item to select, the box stays on ":is" and the loss is reported. The
        // two strings are still loaded.
        QTest::newRow("regex without the extension") << none << QStringLiteral("header :regex \"subject\" \"x\"") << QStringLiteral("header :is \"subject\" \"x\"")
                                                     << QStringLiteral("Cannot find item \":regex\" in widget \"header\"\n");
        // Sieve's default match type is ":is", so writing it out does not change the meaning and
        // needs no report.
        QTest::newRow("no tag") << none << QStringLiteral("header \"subject\" \"v\"") << QStringLiteral("header :is \"subject\" \"v\"") << QString();
        // The negation has to survive although there is no match type tag to attach it to: it is
        // combined with the default ":is".
        QTest::newRow("negated, no tag") << none << QStringLiteral("not header \"subject\" \"v\"") << QStringLiteral("not header :is \"subject\" \"v\"") << QString();
        // The tag must be dropped together with its argument. If only the tag went, "i;octet"
        // would be taken as the header, "subject" as the value, and "v" would be one string too
        // many.
        QTest::newRow("comparator") << none << QStringLiteral("header :comparator \"i;octet\" :contains \"subject\" \"v\"") << QStringLiteral("header :contains \"subject\" \"v\"")
                                    << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"header\"\n");
        QTest::newRow("comparator after match type") << none << QStringLiteral("header :matches :comparator \"i;ascii-casemap\" \"subject\" \"v\"")
                                                     << QStringLiteral("header :matches \"subject\" \"v\"") << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"header\"\n");
        // The comment stands between the tag and the argument to be skipped. Skipping must pass
        // over it to reach "i;octet" and still keep its text, which ends up behind the test.
        QTest::newRow("comment before the comparator name") << none << QStringLiteral("header :comparator # c\n \"i;octet\" \"subject\" \"v\"")
                                                          << QStringLiteral("header :is \"subject\" \"v\" # c") << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"header\"\n");
        // The relation "ge" belongs to ":count" and goes with it, so "received" and "3" still land
        // in the header and value fields.
        QTest::newRow("relational count") << none << QStringLiteral("header :count \"ge\" \"received\" \"3\"") << QStringLiteral("header :is \"received\" \"3\"")
                                          << QStringLiteral("Cannot find item \":count\" in widget \"header\"\n");
        // A list is written back with a space inside each bracket. The script has none there, so
        // this row also fixes the output format.
        QTest::newRow("several headers") << none << QStringLiteral("header :is [\"from\", \"cc\"] \"v\"") << QStringLiteral("header :is [ \"from\", \"cc\" ] \"v\"") << QString();
        QTest::newRow("several values") << none << QStringLiteral("header :is \"subject\" [\"a\", \"b\"]") << QStringLiteral("header :is \"subject\" [ \"a\", \"b\" ]") << QString();
        // After C++ unescaping the Sieve string is "a\"b\\c", which stands for the value a"b\c.
        // The loader removes the escapes and the generator puts them back; doing either step
        // twice, or not at all, would change the text.
        QTest::newRow("quote and backslash in value") << none << QStringLiteral("header :is \"subject\" \"a\\\"b\\\\c\"") << QStringLiteral("header :is \"subject\" \"a\\\"b\\\\c\"")
                                                      << QString();
        QTest::newRow("quote and backslash in list items") << none << QStringLiteral("header :is [\"x\\\"y\", \"z\\\\w\"] [\"1\\\\\", \"2\"]")
                                                           << QStringLiteral("header :is [ \"x\\\"y\", \"z\\\\w\" ] [ \"1\\\\\", \"2\" ]") << QString();
        QTest::newRow("quote in header name") << none << QStringLiteral("header :is \"x\\\"h\" \"v\"") << QStringLiteral("header :is \"x\\\"h\" \"v\"") << QString();
        // The value is the plain text ["x"], not a list. Written as an ordinary string it would
        // look like a list when the field is read, so it is wrapped as the single item of a real
        // list. In Sieve a list of one string matches the same as the string alone.
        QTest::newRow("value shaped like a list") << none << QStringLiteral("header :is \"subject\" \"[\\\"x\\\"]\"") << QStringLiteral("header :is \"subject\" [ \"[\\\"x\\\"]\" ]")
                                                  << QString();
        QTest::newRow("empty header") << none << QStringLiteral("header :is \"\" \"v\"") << QStringLiteral("header :is \"\" \"v\"") << QString();
        QTest::newRow("comment after the test") << none << QStringLiteral("header :is \"subject\" \"v\" # why\n") << QStringLiteral("header :is \"subject\" \"v\" # why") << QString();
        // Comments from inside the test are collected behind it. They stay on separate lines
        // because a hash comment runs to the end of its line: joined on one line, the second would
        // become part of the first.
        QTest::newRow("two comments") << none << QStringLiteral("header :is \"subject\" # a\n \"v\" # b\n") << QStringLiteral("header :is \"subject\" \"v\" # a\n # b") << QString();
        // The count in the report includes the surplus argument: two are allowed and this is the
        // third. The first two are kept.
        QTest::newRow("third string") << none << QStringLiteral("header :is \"a\" \"b\" \"c\"") << QStringLiteral("header :is \"a\" \"b\"")
                                      << QStringLiteral("Too many argument found for \"header\", max value is 2, number of value found 3 for str\n");
        // A list counts as one argument however many items it holds, so the number found is 3 and
        // not 4. The last word of the report names the kind of the surplus argument.
        QTest::newRow("third list") << none << QStringLiteral("header :is \"a\" \"b\" [\"c\", \"d\"]") << QStringLiteral("header :is \"a\" \"b\"")
                                    << QStringLiteral("Too many argument found for \"header\", max value is 2, number of value found 3 for list\n");
        // The number is reported and skipped without using up a position; otherwise "subject"
        // would slide into the value field.
        QTest::newRow("number in between") << none << QStringLiteral("header :is 5 \"subject\" \"v\"") << QStringLiteral("header :is \"subject\" \"v\"")
                                           << QStringLiteral("Unknown tag \"num\" during parsing condition \"header\"\n");
    }

    // Load, generate, load: the text the widgets write reads back into the same widgets, the
    // reports say what was not kept, and sievec accepts every text written.
    void roundTrip()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The page comes first since the factory below captures it by reference and the elements
        // it makes point to it.
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&page]() {
                return std::make_unique<SieveConditionHeader>(&page);
            },
            script);
        // Checked before the texts, so that a failed load shows its own message instead of a
        // confusing text difference.
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // The second pass is compared with the same expected text: what the generator writes must
        // be stable and not change again on the next load.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // Here the columns hold what is put into the widgets, not Sieve source. Header and value are
    // raw text, so a quote in them is unescaped, and a text in list form stands for a list.
    void compiles_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("headerCode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("generated");
        const QStringList types{QStringLiteral("is"), QStringLiteral("contains"), QStringLiteral("matches"), QStringLiteral("regex")};
        for (const QString &type : types) {
            for (const bool negated : {false, true}) {
                // The combo box codes a negated match type as a prefix: "[NOT]:contains" must come
                // out as "not header :contains". The loop gives eight rows, four match types each
                // with and without the prefix.
                const QString data = (negated ? QStringLiteral("[NOT]:") : QStringLiteral(":")) + type;
                QTest::addRow("%s", qPrintable(data)) << data << QStringLiteral("subject") << QStringLiteral("v")
                                                      << (negated ? QStringLiteral("not ") : QString()) + QStringLiteral("header :") + type + QStringLiteral(" \"subject\" \"v\"");
            }
        }
        // A well formed list is passed on as a list, and the spelling of "Reply-To" keeps its
        // capitals.
        QTest::newRow("several headers") << QStringLiteral(":is") << QStringLiteral("[ \"from\", \"Reply-To\" ]") << QStringLiteral("x") << QStringLiteral("header :is [ \"from\", \"Reply-To\" ] \"x\"");
        QTest::newRow("quote and backslash typed") << QStringLiteral(":contains") << QStringLiteral("sub\"ject") << QStringLiteral("say \"hi\" \\o/")
                                                   << QStringLiteral("header :contains \"sub\\\"ject\" \"say \\\"hi\\\" \\\\o/\"");
        QTest::newRow("trailing backslash typed") << QStringLiteral(":is") << QStringLiteral("subject") << QStringLiteral("c:\\") << QStringLiteral("header :is \"subject\" \"c:\\\\\"");
        // The first text lacks the comma between its items, the second the closing bracket.
        // Neither is a list, so each is escaped and written as one ordinary string, which keeps
        // the script valid.
        QTest::newRow("broken list typed") << QStringLiteral(":is") << QStringLiteral("[ \"a\" \"b\" ]") << QStringLiteral("[ \"x\"") << QStringLiteral("header :is \"[ \\\"a\\\" \\\"b\\\" ]\" \"[ \\\"x\\\"\"");
        // Both strings are written even when empty, because the test needs two positional
        // arguments.
        QTest::newRow("nothing filled in") << QStringLiteral(":is") << QString() << QString() << QStringLiteral("header :is \"\" \"\"");
    }

    // What a user sets up in the widgets is written as valid Sieve.
    void compiles()
    {
        QFETCH(QString, matchType);
        QFETCH(QString, headerCode);
        QFETCH(QString, value);
        QFETCH(QString, generated);
        // The regex page serves all rows, since two of them select a regex match type.
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveConditionHeader header(&page);
        const ParamWidget param(header);
        QString error;
        // An unknown code would be reported through the error string, which is compared with an
        // empty one once all three fields are set.
        param.matchType->setCode(matchType, header.name(), error);
        param.headerType->setCode(headerCode);
        param.value->setCode(value);
        QCOMPARE(error, QString());
        const QString text = header.generateCode(param.widget.get());
        QCOMPARE(text, generated);
        // The extensions are asked of the same form that produced the text, so a regex row is
        // compiled with what that choice requires.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, header.requiredExtensions(param.widget.get()), SieveTools::Element::Test);
    }

    void loadsIntoTheWidgets()
    {
        ZSieveTest::TestGraphicalModeWidget page;
        SieveConditionHeader header(&page);
        // A whole control is loaded here, and the checks look at the widgets themselves, which a
        // round trip of the text would not show.
        const ZSieveTest::Loaded loaded = ZSieveTest::loadCondition(header, QStringLiteral("if not header :contains \"subject\" \"a\\\"b\" { stop; }"));
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        auto *matchType = loaded.row->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("matchtypecombobox"));
        auto *headerType = loaded.row->findChild<ZSieveUi::SelectHeaderTypeComboBox *>(QStringLiteral("headertype"));
        auto *value = loaded.row->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(QStringLiteral("value"));
        // The negation is held in the match type box alone, as part of its item data.
        QCOMPARE(matchType->currentData().toString(), QStringLiteral("[NOT]:contains"));
        // The script's lower case "subject" selects the known entry, shown under its label. The
        // read-only line edit tells that a listed header is selected, not a freely typed name.
        QCOMPARE(headerType->currentText(), QStringLiteral("Subject"));
        QVERIFY(headerType->lineEdit()->isReadOnly());
        // The field shows what the user means: the quote without its escape.
        QCOMPARE(value->code(), QStringLiteral("a\"b"));
    }

    // An unknown child is skipped whole: its own strings never become header or value.
    void unknownChildSkippedWhole()
    {
        SieveConditionHeader header(nullptr);
        // A comment set this way is written directly after the hash, as "#kept". One that comes
        // from a script brings its own leading space, as in "# why".
        header.setComment(QStringLiteral("kept"));
        QWidget row;
        // The form becomes a child of the row, which is what setParamWidgetValue() is given to
        // find it in. The row also deletes it.
        QWidget *param = header.createParamWidget(&row);
        QXmlStreamReader reader(QStringLiteral("<test name=\"header\"><tag>is</tag><foo><str>x</str><list><str>y</str></list></foo><str>a</str><str>b</str></test>"));
        // Moves the reader onto the opening test element, where setParamWidgetValue() has to
        // start.
        QVERIFY(reader.readNextStartElement());
        QString error;
        header.setParamWidgetValue(reader, &row, false, error);
        QCOMPARE(error, QStringLiteral("Unknown tag \"foo\" during parsing condition \"header\"\n"));
        // The reader must stop exactly on the closing test element, so that a caller can go on
        // with what follows the test.
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), QStringLiteral("test"));
        // Without a comment in the XML the element keeps the one it had.
        QCOMPARE(header.generateCode(param), QStringLiteral("header :is \"a\" \"b\" #kept"));
    }

    // A tag whose argument is missing (the last child of the test) must not send the reader
    // past the test's end into the block that follows.
    void tagWithoutItsArgument_data()
    {
        // The two tags fail in different ways: "comparator" is an unknown tag, while "count" is
        // looked up among the match types and not found. In Sieve both are followed by an
        // argument, so both paths have to cope with its absence.
        QTest::addColumn<QString>("tag");
        QTest::newRow("comparator") << QStringLiteral("comparator");
        QTest::newRow("count") << QStringLiteral("count");
    }
    void tagWithoutItsArgument()
    {
        QFETCH(QString, tag);
        SieveConditionHeader header(nullptr);
        QWidget row;
        QWidget *param = header.createParamWidget(&row);
        QXmlStreamReader reader(QStringLiteral("<control name=\"if\"><test name=\"header\"><str>a</str><str>b</str><tag>%1</tag></test>"
                                "<block><action name=\"stop\"/></block></control>").arg(tag));
        // Two steps are needed: the first lands on the control, the second on the test inside it.
        QVERIFY(reader.readNextStartElement());
        QVERIFY(reader.readNextStartElement());
        QString error;
        header.setParamWidgetValue(reader, &row, false, error);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), QStringLiteral("test"));
        // Only the absence of "block" is checked, not the full report. A reader that had run on in
        // search of the argument would have met that element and named it.
        QVERIFY2(!error.contains(QStringLiteral("block")), qPrintable(error));
        QCOMPARE(header.generateCode(param), QStringLiteral("header :is \"a\" \"b\""));
    }

    // Without its parameter widget the loader still consumes the whole test.
    void loadsWithoutWidgets()
    {
        // The row is null here. The strings have nowhere to go, but the reader must still end on
        // the closing tag, or the rest of the script would be read from the wrong place.
        SieveConditionHeader header(nullptr);
        QXmlStreamReader reader(QStringLiteral("<test name=\"header\"><tag>is</tag><str>a</str><str>b</str></test>"));
        QVERIFY(reader.readNextStartElement());
        QString error;
        header.setParamWidgetValue(reader, nullptr, false, error);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), QStringLiteral("test"));
        // A missing form gives no text and no extensions.
        QCOMPARE(header.generateCode(nullptr), QString());
        QCOMPARE(header.requiredExtensions(nullptr), QStringList());
    }

    void regexChoice()
    {
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveConditionHeader header(&page);
        const ParamWidget param(header);
        // Both spies are attached before the box is touched, so the counts below cover the whole
        // change.
        QSignalSpy changed(&header, &SieveConditionHeader::valueChanged);
        QSignalSpy switched(param.matchType, &ZSieveUi::SelectMatchTypeComboBox::switchToRegexp);
        const int regex = param.matchType->findData(QStringLiteral(":regex"));
        QVERIFY(regex >= 0);
        param.matchType->setCurrentIndex(regex);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent here to stand for the click.
        Q_EMIT param.matchType->activated(regex);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toBool(), true);
        QCOMPARE(header.requiredExtensions(param.widget.get()), kWithRegex);
        // Choosing the match type counts as one change although two steps were needed to simulate
        // it. Editing the value then adds exactly one more.
        QCOMPARE(changed.count(), 1);
        param.value->setCode(QStringLiteral("x"));
        QCOMPARE(changed.count(), 2);
    }
};

// The class uses Q_OBJECT in a .cpp file, so the .moc file has to be included at the end, after
// the class is complete. Without it the meta object, and with it the test slots, would be
// undefined.
ZSIEVE_TEST_GUI_MAIN(SieveConditionHeaderTest)
#include "tst_sieveconditionheader.moc"
