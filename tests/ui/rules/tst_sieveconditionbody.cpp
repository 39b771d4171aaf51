#include "conditions/sieveconditionbody.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectbodytypewidget.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace ZSieveTest::Literals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveConditionBody;

namespace
{
// The order counts: element() compares this list with requiredExtensions() as a whole, so body has
// to stand before regex.
const QStringList kCapabilities{QStringLiteral("body"), QStringLiteral("regex")};
}

class SieveConditionBodyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        // This page is given no capabilities, so the body test must not be offered on it.
        ZSieveTest::TestGraphicalModeWidget plain;
        SieveConditionBody body(&plain);
        QCOMPARE(body.name(), QStringLiteral("body"));
        QCOMPARE(body.label(), QStringLiteral("Body"));
        QVERIFY(!body.isOffered());
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        SieveConditionBody offered(&page);
        QVERIFY(offered.isOffered());
        // The fragment runs across a sentence end, both blanks included, so it pins the spacing of
        // the help text as well as its words.
        QVERIFY(offered.helpText().contains(QStringLiteral("header.  (The empty line")));
        QCOMPARE(offered.helpUrl(), QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5173")));
        // The widget has no parent, so the pointer owns it. Being declared after the element, it
        // is destroyed before it.
        const std::unique_ptr<QWidget> param(offered.createParamWidget(nullptr));
        auto *matchType = param->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("matchtype"));
        QVERIFY(matchType && param->findChild<ZSieveUi::SelectBodyTypeWidget *>(QStringLiteral("bodytype")));
        // The answer depends on the state of the widget: body alone at first, and regex as well
        // once the match type below is set to :regex.
        QCOMPARE(offered.requiredExtensions(param.get()), QStringList{QStringLiteral("body")});
        QString error;
        matchType->setCode(QStringLiteral(":regex"), QStringLiteral("body"), error);
        QCOMPARE(offered.requiredExtensions(param.get()), kCapabilities);
        // Without a widget there is no match type to read. What remains is the extension of the
        // test itself, and the generated code is empty.
        QCOMPARE(offered.requiredExtensions(nullptr), QStringList{QStringLiteral("body")});
        QCOMPARE(offered.generateCode(nullptr), QString());
    }

    void bodyType()
    {
        ZSieveUi::SelectBodyTypeWidget widget;
        auto *combo = widget.findChild<QComboBox *>();
        auto *edit = widget.findChild<QLineEdit *>();
        QVERIFY(combo && edit);
        QCOMPARE(widget.code(), QStringLiteral(":raw"));
        // isHidden() is asked rather than isVisible() because the widget is never shown here, and
        // isVisible() would be false in either state.
        QVERIFY(edit->isHidden());
        QSignalSpy changed(&widget, &ZSieveUi::SelectBodyTypeWidget::valueChanged);
        // Qt emits activated() only for a choice made by the user, so after the index is set the
        // signal is sent by hand. The pair counts as one choice and must give one valueChanged().
        combo->setCurrentIndex(1);
        Q_EMIT combo->activated(1);
        QVERIFY(!edit->isHidden());
        QCOMPARE(changed.count(), 1);
        // The content type is required: written even while empty, escaped when typed.
        QCOMPARE(widget.code(), R"(:content "")"_q);
        edit->setText(QStringLiteral("text/\"x\""));
        // Once the C++ escapes are removed the expected text is :content "text/\"x\"", so each
        // typed quote gets one backslash.
        QCOMPARE(widget.code(), QStringLiteral(":content \"text/\\\"x\\\"\""));
        combo->setCurrentIndex(2);
        Q_EMIT combo->activated(2);
        QVERIFY(edit->isHidden());
        QCOMPARE(widget.code(), QStringLiteral(":text"));
        QString error;
        // An unknown tag puts the selection back to :raw, although :text was chosen before, and
        // the report names both the tag and the third argument.
        widget.setCode(QStringLiteral(":foo"), QString(), QStringLiteral("body"), error);
        QCOMPARE(widget.code(), QStringLiteral(":raw"));
        QCOMPARE(error, QStringLiteral("Cannot find item \":foo\" in widget \"body\"\n"));
    }

    // Where script and generated differ, the row shows the normal form: the transform before the
    // match type, defaults written out, and blanks inside the brackets of a list. An empty error
    // means that the whole script was understood.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("text contains") << R"(body :text :contains "v")"_q << R"(body :text :contains "v")"_q << QString();
        QTest::newRow("raw is") << R"(body :raw :is "v")"_q << R"(body :raw :is "v")"_q << QString();
        QTest::newRow("content") << R"(body :content "text/plain" :contains "v")"_q << R"(body :content "text/plain" :contains "v")"_q << QString();
        QTest::newRow("content list") << R"(body :content ["text", "image/png"] :contains ["a", "b"])"_q
                                      << R"(body :content [ "text", "image/png" ] :contains [ "a", "b" ])"_q << QString();
        QTest::newRow("match type first") << R"(body :contains :text "v")"_q << R"(body :text :contains "v")"_q << QString();
        QTest::newRow("negated") << R"(not body :raw :is "v")"_q << R"(not body :raw :is "v")"_q << QString();
        QTest::newRow("negated, match type first") << R"(not body :contains :text "v")"_q << R"(not body :text :contains "v")"_q << QString();
        QTest::newRow("regex") << R"(body :text :regex "^a")"_q << R"(body :text :regex "^a")"_q << QString();
        // Without a transform the test reads the body as text.
        QTest::newRow("no transform") << R"(body :contains "v")"_q << R"(body :text :contains "v")"_q << QString();
        // Both defaults are filled in, :text and :is. A fresh widget starts at :raw, so a parser
        // that left the transform untouched would change what the script tests.
        QTest::newRow("no tag at all") << R"(body "v")"_q << R"(body :text :is "v")"_q << QString();
        QTest::newRow("negated, no tag") << R"(not body "v")"_q << R"(not body :text :is "v")"_q << QString();
        QTest::newRow("a list") << R"(body :text :is ["a", "b"])"_q << R"(body :text :is [ "a", "b" ])"_q << QString();
        // The value field separates entries with semicolons, as "a; b" in compiles_data() shows,
        // so this single value must not be cut in two. It returns as a list with one entry, which
        // means the same to Sieve as the plain string.
        QTest::newRow("value with a semicolon") << R"(body :text :is "a;b")"_q << R"(body :text :is [ "a;b" ])"_q << QString();
        QTest::newRow("quote and backslash") << QStringLiteral("body :text :is \"a\\\"b\\\\\"") << QStringLiteral("body :text :is \"a\\\"b\\\\\"") << QString();
        // The comparator is reported and dropped together with its argument. If "i;octet" stayed
        // behind, it could be taken for the value to look for.
        QTest::newRow("comparator") << R"(body :comparator "i;octet" :text :is "v")"_q << R"(body :text :is "v")"_q
                                    << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"body\"\n");
        // A comment between the tag and its argument must not part the two. The comment is kept
        // and moves to the end of the test.
        QTest::newRow("comparator, comment before its name") << QStringLiteral("body :comparator # c\n \"i;octet\" :text :is \"v\"") << R"(body :text :is "v" # c)"_q
                                                             << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"body\"\n");
        QTest::newRow("comment") << QStringLiteral("body :text :is \"v\" # why\n") << R"(body :text :is "v" # why)"_q << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        // The helper is handed a factory instead of an element. The lambda holds the page by
        // reference, so the page has to outlive each element made from it.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&page]() {
                return std::make_unique<SieveConditionBody>(&page);
            },
            script);
        ZSIEVE_VERIFY_ROUND_TRIP(trip, generated, error, SieveTools::Element::Test);
    }

    void compiles_data()
    {
        // An index into the tags list in compiles(): 0 is :raw, 1 is :content and 2 is :text.
        QTest::addColumn<int>("transform");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("generated");
        QTest::newRow("defaults") << 0 << QString() << QString() << R"(body :raw :is "")"_q;
        QTest::newRow("content, nothing typed") << 1 << QString() << QString() << R"(body :content "" :is "")"_q;
        // The text is split at the semicolon and the blank after it is dropped, which gives "a"
        // and "b".
        QTest::newRow("two values") << 2 << QString() << QStringLiteral("a; b") << R"(body :text :is [ "a", "b" ])"_q;
        QTest::newRow("quote and backslash") << 1 << QStringLiteral("te\"xt") << QStringLiteral("say \"hi\" \\o/")
                                             << QStringLiteral("body :content \"te\\\"xt\" :is \"say \\\"hi\\\" \\\\o/\"");
    }

    // Covers the way from typed input to script, with no parser involved: the children are set
    // directly and the code is read back from the same widget.
    void compiles()
    {
        QFETCH(int, transform);
        QFETCH(QString, contentType);
        QFETCH(QString, value);
        QFETCH(QString, generated);
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        SieveConditionBody body(&page);
        const std::unique_ptr<QWidget> param(body.createParamWidget(nullptr));
        const QStringList tags{QStringLiteral(":raw"), QStringLiteral(":content"), QStringLiteral(":text")};
        QString error;
        param->findChild<ZSieveUi::SelectBodyTypeWidget *>(QStringLiteral("bodytype"))->setCode(tags.at(transform), contentType, QStringLiteral("body"), error);
        param->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(QStringLiteral("edit"))->setCode(value);
        const QString text = body.generateCode(param.get());
        QCOMPARE(text, generated);
        // The extensions come from the same widget state as the text, so a missing one would show
        // when the test is compiled.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, body.requiredExtensions(param.get()), SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionBodyTest)
#include "tst_sieveconditionbody.moc"
