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

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveConditionHeader;

namespace
{
const QStringList kWithRegex{u"regex"_s};

struct ParamWidget {
    explicit ParamWidget(const SieveConditionHeader &header)
        : widget(header.createParamWidget(nullptr))
        , matchType(widget->findChild<ZSieveUi::SelectMatchTypeComboBox *>(u"matchtypecombobox"_s))
        , headerType(widget->findChild<ZSieveUi::SelectHeaderTypeComboBox *>(u"headertype"_s))
        , value(widget->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(u"value"_s))
    {
    }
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
        SieveConditionHeader header(nullptr);
        QCOMPARE(header.name(), u"header"_s);
        QCOMPARE(header.label(), u"Header"_s);
        QVERIFY(!header.checksServerCapability());
        QVERIFY(header.isOffered());
        QVERIFY(header.helpText().startsWith(u"The \"header\" test evaluates to true"_s));
        QVERIFY(header.helpUrl().isEmpty());
        const ParamWidget param(header);
        QVERIFY(param.matchType && param.headerType && param.value);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        const QStringList none;
        QTest::newRow("contains") << none << u"header :contains \"subject\" \"v\""_s << u"header :contains \"subject\" \"v\""_s << QString();
        QTest::newRow("is") << none << u"header :is \"from\" \"a@b\""_s << u"header :is \"from\" \"a@b\""_s << QString();
        QTest::newRow("matches") << none << u"header :matches \"to\" \"*@b\""_s << u"header :matches \"to\" \"*@b\""_s << QString();
        QTest::newRow("not contains") << none << u"not header :contains \"subject\" \"v\""_s << u"not header :contains \"subject\" \"v\""_s << QString();
        QTest::newRow("not matches") << none << u"not header :matches \"subject\" \"v*\""_s << u"not header :matches \"subject\" \"v*\""_s << QString();
        QTest::newRow("regex") << kWithRegex << u"header :regex \"subject\" \"^a.*\""_s << u"header :regex \"subject\" \"^a.*\""_s << QString();
        QTest::newRow("not regex") << kWithRegex << u"not header :regex \"subject\" \"b$\""_s << u"not header :regex \"subject\" \"b$\""_s << QString();
        QTest::newRow("regex without the extension") << none << u"header :regex \"subject\" \"x\""_s << u"header :is \"subject\" \"x\""_s
                                                     << u"Cannot find item \":regex\" in widget \"header\"\n"_s;
        QTest::newRow("no tag") << none << u"header \"subject\" \"v\""_s << u"header :is \"subject\" \"v\""_s << QString();
        QTest::newRow("negated, no tag") << none << u"not header \"subject\" \"v\""_s << u"not header :is \"subject\" \"v\""_s << QString();
        QTest::newRow("comparator") << none << u"header :comparator \"i;octet\" :contains \"subject\" \"v\""_s << u"header :contains \"subject\" \"v\""_s
                                    << u"Unknown tag \"comparator\" during parsing condition \"header\"\n"_s;
        QTest::newRow("comparator after match type") << none << u"header :matches :comparator \"i;ascii-casemap\" \"subject\" \"v\""_s
                                                     << u"header :matches \"subject\" \"v\""_s << u"Unknown tag \"comparator\" during parsing condition \"header\"\n"_s;
        QTest::newRow("comment before the comparator name") << none << u"header :comparator # c\n \"i;octet\" \"subject\" \"v\""_s
                                                          << u"header :is \"subject\" \"v\" # c"_s << u"Unknown tag \"comparator\" during parsing condition \"header\"\n"_s;
        QTest::newRow("relational count") << none << u"header :count \"ge\" \"received\" \"3\""_s << u"header :is \"received\" \"3\""_s
                                          << u"Cannot find item \":count\" in widget \"header\"\n"_s;
        QTest::newRow("several headers") << none << u"header :is [\"from\", \"cc\"] \"v\""_s << u"header :is [ \"from\", \"cc\" ] \"v\""_s << QString();
        QTest::newRow("several values") << none << u"header :is \"subject\" [\"a\", \"b\"]"_s << u"header :is \"subject\" [ \"a\", \"b\" ]"_s << QString();
        QTest::newRow("quote and backslash in value") << none << u"header :is \"subject\" \"a\\\"b\\\\c\""_s << u"header :is \"subject\" \"a\\\"b\\\\c\""_s
                                                      << QString();
        QTest::newRow("quote and backslash in list items") << none << u"header :is [\"x\\\"y\", \"z\\\\w\"] [\"1\\\\\", \"2\"]"_s
                                                           << u"header :is [ \"x\\\"y\", \"z\\\\w\" ] [ \"1\\\\\", \"2\" ]"_s << QString();
        QTest::newRow("quote in header name") << none << u"header :is \"x\\\"h\" \"v\""_s << u"header :is \"x\\\"h\" \"v\""_s << QString();
        QTest::newRow("value shaped like a list") << none << u"header :is \"subject\" \"[\\\"x\\\"]\""_s << u"header :is \"subject\" [ \"[\\\"x\\\"]\" ]"_s
                                                  << QString();
        QTest::newRow("empty header") << none << u"header :is \"\" \"v\""_s << u"header :is \"\" \"v\""_s << QString();
        QTest::newRow("comment after the test") << none << u"header :is \"subject\" \"v\" # why\n"_s << u"header :is \"subject\" \"v\" # why"_s << QString();
        QTest::newRow("two comments") << none << u"header :is \"subject\" # a\n \"v\" # b\n"_s << u"header :is \"subject\" \"v\" # a\n # b"_s << QString();
        QTest::newRow("third string") << none << u"header :is \"a\" \"b\" \"c\""_s << u"header :is \"a\" \"b\""_s
                                      << u"Too many argument found for \"header\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("third list") << none << u"header :is \"a\" \"b\" [\"c\", \"d\"]"_s << u"header :is \"a\" \"b\""_s
                                    << u"Too many argument found for \"header\", max value is 2, number of value found 3 for list\n"_s;
        QTest::newRow("number in between") << none << u"header :is 5 \"subject\" \"v\""_s << u"header :is \"subject\" \"v\""_s
                                           << u"Unknown tag \"num\" during parsing condition \"header\"\n"_s;
    }

    // Load, generate, load: the text the widgets write reads back into the same widgets, the
    // reports say what was not kept, and sievec accepts every text written.
    void roundTrip()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&page]() {
                return std::make_unique<SieveConditionHeader>(&page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    void compiles_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("headerCode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("generated");
        const QStringList types{u"is"_s, u"contains"_s, u"matches"_s, u"regex"_s};
        for (const QString &type : types) {
            for (const bool negated : {false, true}) {
                const QString data = (negated ? u"[NOT]:"_s : u":"_s) + type;
                QTest::addRow("%s", qPrintable(data)) << data << u"subject"_s << u"v"_s
                                                      << (negated ? u"not "_s : QString()) + u"header :"_s + type + u" \"subject\" \"v\""_s;
            }
        }
        QTest::newRow("several headers") << u":is"_s << u"[ \"from\", \"Reply-To\" ]"_s << u"x"_s << u"header :is [ \"from\", \"Reply-To\" ] \"x\""_s;
        QTest::newRow("quote and backslash typed") << u":contains"_s << u"sub\"ject"_s << u"say \"hi\" \\o/"_s
                                                   << u"header :contains \"sub\\\"ject\" \"say \\\"hi\\\" \\\\o/\""_s;
        QTest::newRow("trailing backslash typed") << u":is"_s << u"subject"_s << u"c:\\"_s << u"header :is \"subject\" \"c:\\\\\""_s;
        QTest::newRow("broken list typed") << u":is"_s << u"[ \"a\" \"b\" ]"_s << u"[ \"x\""_s << u"header :is \"[ \\\"a\\\" \\\"b\\\" ]\" \"[ \\\"x\\\"\""_s;
        QTest::newRow("nothing filled in") << u":is"_s << QString() << QString() << u"header :is \"\" \"\""_s;
    }

    // What a user sets up in the widgets is written as valid Sieve.
    void compiles()
    {
        QFETCH(QString, matchType);
        QFETCH(QString, headerCode);
        QFETCH(QString, value);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveConditionHeader header(&page);
        const ParamWidget param(header);
        QString error;
        param.matchType->setCode(matchType, header.name(), error);
        param.headerType->setCode(headerCode);
        param.value->setCode(value);
        QCOMPARE(error, QString());
        const QString text = header.generateCode(param.widget.get());
        QCOMPARE(text, generated);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, header.requiredExtensions(param.widget.get()), SieveTools::Element::Test);
    }

    void loadsIntoTheWidgets()
    {
        ZSieveTest::TestGraphicalModeWidget page;
        SieveConditionHeader header(&page);
        const ZSieveTest::Loaded loaded = ZSieveTest::loadCondition(header, u"if not header :contains \"subject\" \"a\\\"b\" { stop; }"_s);
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        auto *matchType = loaded.row->findChild<ZSieveUi::SelectMatchTypeComboBox *>(u"matchtypecombobox"_s);
        auto *headerType = loaded.row->findChild<ZSieveUi::SelectHeaderTypeComboBox *>(u"headertype"_s);
        auto *value = loaded.row->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(u"value"_s);
        QCOMPARE(matchType->currentData().toString(), u"[NOT]:contains"_s);
        QCOMPARE(headerType->currentText(), u"Subject"_s);
        QVERIFY(headerType->lineEdit()->isReadOnly());
        // The field shows what the user means: the quote without its escape.
        QCOMPARE(value->code(), u"a\"b"_s);
    }

    // An unknown child is skipped whole: its own strings never become header or value.
    void unknownChildSkippedWhole()
    {
        SieveConditionHeader header(nullptr);
        header.setComment(u"kept"_s);
        QWidget row;
        QWidget *param = header.createParamWidget(&row);
        QXmlStreamReader reader(u"<test name=\"header\"><tag>is</tag><foo><str>x</str><list><str>y</str></list></foo><str>a</str><str>b</str></test>"_s);
        QVERIFY(reader.readNextStartElement());
        QString error;
        header.setParamWidgetValue(reader, &row, false, error);
        QCOMPARE(error, u"Unknown tag \"foo\" during parsing condition \"header\"\n"_s);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), u"test"_s);
        // Without a comment in the XML the element keeps the one it had.
        QCOMPARE(header.generateCode(param), u"header :is \"a\" \"b\" #kept"_s);
    }

    // A tag whose argument is missing (the last child of the test) must not send the reader
    // past the test's end into the block that follows.
    void tagWithoutItsArgument_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("comparator") << u"comparator"_s;
        QTest::newRow("count") << u"count"_s;
    }
    void tagWithoutItsArgument()
    {
        QFETCH(QString, tag);
        SieveConditionHeader header(nullptr);
        QWidget row;
        QWidget *param = header.createParamWidget(&row);
        QXmlStreamReader reader(u"<control name=\"if\"><test name=\"header\"><str>a</str><str>b</str><tag>%1</tag></test>"
                                u"<block><action name=\"stop\"/></block></control>"_s.arg(tag));
        QVERIFY(reader.readNextStartElement());
        QVERIFY(reader.readNextStartElement());
        QString error;
        header.setParamWidgetValue(reader, &row, false, error);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), u"test"_s);
        QVERIFY2(!error.contains(u"block"_s), qPrintable(error));
        QCOMPARE(header.generateCode(param), u"header :is \"a\" \"b\""_s);
    }

    // Without its parameter widget the loader still consumes the whole test.
    void loadsWithoutWidgets()
    {
        SieveConditionHeader header(nullptr);
        QXmlStreamReader reader(u"<test name=\"header\"><tag>is</tag><str>a</str><str>b</str></test>"_s);
        QVERIFY(reader.readNextStartElement());
        QString error;
        header.setParamWidgetValue(reader, nullptr, false, error);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), u"test"_s);
        QCOMPARE(header.generateCode(nullptr), QString());
        QCOMPARE(header.requiredExtensions(nullptr), QStringList());
    }

    void regexChoice()
    {
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveConditionHeader header(&page);
        const ParamWidget param(header);
        QSignalSpy changed(&header, &SieveConditionHeader::valueChanged);
        QSignalSpy switched(param.matchType, &ZSieveUi::SelectMatchTypeComboBox::switchToRegexp);
        const int regex = param.matchType->findData(u":regex"_s);
        QVERIFY(regex >= 0);
        param.matchType->setCurrentIndex(regex);
        Q_EMIT param.matchType->activated(regex);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toBool(), true);
        QCOMPARE(header.requiredExtensions(param.widget.get()), kWithRegex);
        QCOMPARE(changed.count(), 1);
        param.value->setCode(u"x"_s);
        QCOMPARE(changed.count(), 2);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionHeaderTest)
#include "tst_sieveconditionheader.moc"
