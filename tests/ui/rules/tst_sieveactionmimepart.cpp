/*
 * Covers the extracttext, break, return, enclose and replace actions: what they declare, how they
 * load and the Sieve text they write. Most tests load a script or an XML element into a form,
 * generate the code and compare both the text and the reported errors. Statements that are only
 * valid in a foreverypart loop are wrapped in one before the compile check. Other tests type
 * straight into the fields to see limits and escaping at work.
 */
#include "actions/sieveactionbreak.h"
#include "actions/sieveactionenclose.h"
#include "actions/sieveactionextracttext.h"
#include "actions/sieveactionreplace.h"
#include "actions/sieveactionreturn.h"
#include "widgets/abstractselectemaillineedit.h"
#include "ruletestsupport.h"
#include "scripttextutil.h"
#include "sievetools.h"
#include "widgets/multilineedit.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QXmlStreamReader>

using ZSieveTest::SieveTools;

namespace
{
// Both need the loop they stand in.
QString inLoop(const QString &statement)
{
    // Turns "break;" into a foreverypart block with that statement as its body. Passing "%1" puts
    // the marker back in, which yields a template to be filled later; extractTextRoundTrip() uses
    // it that way.
    return QStringLiteral("foreverypart\n{\n    %1\n}").arg(statement);
}
}

// The MIME-part actions and return. The installed Sieve compiler has neither enclose nor
// replace: their texts are read back through the parser only.
class SieveActionMimePartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QStringList>("requirements");
        QTest::addColumn<QString>("url");
        // The capability is the one extension that offers the action, while the requirements also
        // name what its use depends on: variables for the result and foreverypart for the loop.
        // The lists are compared in order.
        QTest::newRow("extracttext") << QStringLiteral("extracttext") << QStringLiteral("extracttext") << QStringList{QStringLiteral("extracttext"), QStringLiteral("variables"), QStringLiteral("foreverypart")}
                                     << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5703#page-11");
        // break has no extension of its own name; it comes with foreverypart, just as return in
        // the next row comes with include.
        QTest::newRow("break") << QStringLiteral("break") << QStringLiteral("foreverypart") << QStringList{QStringLiteral("foreverypart")} << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5703#page-3");
        QTest::newRow("return") << QStringLiteral("return") << QStringLiteral("include") << QStringList{QStringLiteral("include")} << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc6609#page-7");
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, capability);
        QFETCH(QStringList, requirements);
        QFETCH(QString, url);
        std::unique_ptr<ZSieveUi::SieveAction> element;
        if (keyword == QLatin1String("extracttext")) {
            element = std::make_unique<ZSieveUi::SieveActionExtractText>(nullptr);
        } else if (keyword == QLatin1String("break")) {
            element = std::make_unique<ZSieveUi::SieveActionBreak>(nullptr);
        } else {
            // Takes every keyword not named above, so a new row needs its own branch; otherwise
            // the name check below fails.
            element = std::make_unique<ZSieveUi::SieveActionReturn>(nullptr);
        }
        QCOMPARE(element->name(), keyword);
        QVERIFY(element->checksServerCapability());
        QCOMPARE(element->serverCapability(), capability);
        // Asked without a form, so the requirements listed in the rows hold whatever the fields
        // contain.
        QCOMPARE(element->requiredExtensions(nullptr), requirements);
        QVERIFY(!element->helpText().isEmpty());
        QCOMPARE(element->helpUrl().toString(), url);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        // A variable needs a name: the one field without a valid default.
        if (auto *variable = param->findChild<QLineEdit *>(QStringLiteral("variablename"))) {
            variable->setText(QStringLiteral("text"));
        }
        const QString text = element->generateCode(param.get());
        QVERIFY(text.startsWith(keyword));
        // return may stand at the top level of a script, so it is compiled as it is; the other two
        // are put into a loop first.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(keyword == QLatin1String("return") ? text : inLoop(text), requirements, SieveTools::Element::Action);
    }

    void extractTextRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("first") << QStringLiteral("extracttext :first 100 \"part\";") << QStringLiteral("extracttext :first 100 \"part\";") << QString();
        // The form has no place for the modifier. It disappears without an error, unlike the
        // unknown tags of enclose and replace below.
        QTest::newRow("modifier dropped") << QStringLiteral("extracttext :lower :first 100 \"part\";") << QStringLiteral("extracttext :first 100 \"part\";") << QString();
        // A missing :first is filled in with the default count of 1, so the written text is more
        // explicit than the script.
        QTest::newRow("no count") << QStringLiteral("extracttext \"part\";") << QStringLiteral("extracttext :first 1 \"part\";") << QString();
        // The count is held at the upper limit of the field: 123456 becomes 99999, and no error
        // tells the user about it.
        QTest::newRow("above the top") << QStringLiteral("extracttext :first 123456 \"p\";") << QStringLiteral("extracttext :first 99999 \"p\";") << QString();
    }

    void extractTextRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The action cannot stand alone, so a template is passed as well: the script goes where
        // inLoop() left its marker, below the require line. The generated text that comes back is
        // the bare statement and is wrapped again for the compile check.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            []() {
                return std::make_unique<ZSieveUi::SieveActionExtractText>(nullptr);
            },
            script,
            QStringLiteral("require [\"foreverypart\", \"extracttext\", \"variables\"];\n") + inLoop(QStringLiteral("%1")));
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(inLoop(trip.generated), trip.requirements, SieveTools::Element::Action);
    }

    void extractTextTyped()
    {
        ZSieveUi::SieveActionExtractText action(nullptr);
        const std::unique_ptr<QWidget> param(action.createParamWidget(nullptr));
        param->findChild<QLineEdit *>(QStringLiteral("variablename"))->setText(QStringLiteral("a\"b"));
        // The spin box raises 0 to its minimum, so the code below has :first 1. The quote typed
        // into the name is escaped.
        param->findChild<QSpinBox *>(QStringLiteral("numberOfCharacters"))->setValue(0);
        QCOMPARE(action.generateCode(param.get()), QStringLiteral("extracttext :first 1 \"a\\\"b\";"));
    }

    // break stands in the XML as a control element; it loads the same way.
    void breakLoads_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        // Name given to the loop around the statement in the compile check. It has to match the
        // name in a break :name; for a plain break it makes no difference.
        QTest::addColumn<QString>("loop");
        QTest::newRow("plain") << QStringLiteral("<control name=\"break\"/>") << QStringLiteral("break;") << QString() << QStringLiteral("loop");
        QTest::newRow("named") << QStringLiteral("<control name=\"break\"><tag>name</tag><str>loop</str></control>") << QStringLiteral("break :name \"loop\";") << QString() << QStringLiteral("loop");
        // A name of blanks is still a name: the two spaces are neither trimmed nor taken as empty.
        QTest::newRow("blank name") << QStringLiteral("<control name=\"break\"><tag>name</tag><str>  </str></control>") << QStringLiteral("break :name \"  \";") << QString() << QStringLiteral("  ");
        QTest::newRow("quote in name") << QStringLiteral("<control name=\"break\"><tag>name</tag><str>a\"b</str></control>") << QStringLiteral("break :name \"a\\\"b\";") << QString() << QStringLiteral("a\"b");
        // The string after the unknown tag must not end up as the loop name. It is skipped with
        // its tag, which leaves a plain break and a single message.
        QTest::newRow("other tag") << QStringLiteral("<control name=\"break\"><tag>x</tag><str>s</str></control>") << QStringLiteral("break;")
                                   << QStringLiteral("An unknown tag value \"x\" was found during parsing action \"break\".\n") << QStringLiteral("loop");
        QTest::newRow("unknown element") << QStringLiteral("<control name=\"break\"><num>1</num></control>") << QStringLiteral("break;")
                                         << QStringLiteral("An unknown tag \"num\" was found during parsing action \"break\".\n") << QStringLiteral("loop");
    }

    void breakLoads()
    {
        QFETCH(QString, xml);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        QFETCH(QString, loop);
        ZSieveUi::SieveActionBreak action(nullptr);
        QWidget row;
        // The row owns the form. Loading is given the row and has to find the form inside it,
        // while generateCode() gets the form itself.
        QWidget *param = action.createParamWidget(&row);
        QXmlStreamReader reader(xml);
        QVERIFY(reader.readNextStartElement());
        QString reported;
        action.setParamWidgetValue(reader, &row, reported);
        QVERIFY(reader.isEndElement());
        // The end of a nested str or tag is an end element too, so the name is needed to show that
        // the reader stopped at the end of the whole break element.
        QCOMPARE(reader.name(), QStringLiteral("control"));
        QCOMPARE(action.generateCode(param), generated);
        QCOMPARE(reported, error);
        // The template already has the quotes around the loop name, so only the escaped content is
        // inserted: a"b goes in as a\"b. Loop and break then name the same loop.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(QStringLiteral("foreverypart :name \"%1\"\n{\n    %2\n}").arg(ZSieveUi::ScriptTextUtil::quoteString(loop, true), generated), action.requiredExtensions(param), SieveTools::Element::Action);
    }

    void encloseReplaceRoundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        // A text that is not empty is written as a text: block, which ends with a dot on a line of
        // its own; the semicolon therefore follows on the next line.
        QTest::newRow("enclose all") << QStringLiteral("enclose") << QStringLiteral("enclose :subject \"Fwd\" :headers \"X-A\" text:\nSee the attachment.\n.\n;")
                                     << QStringLiteral("enclose :subject \"Fwd\" :headers \"X-A\" text:\nSee the attachment.\n.\n;\n") << QString();
        // Empty text stays a quoted string and gets no text: block.
        QTest::newRow("enclose empty") << QStringLiteral("enclose") << QStringLiteral("enclose \"\";") << QStringLiteral("enclose \"\";") << QString();
        // Two changes of notation at once: the list gets spaces inside its brackets, and the short
        // quoted text turns into a block. The meaning stays the same.
        QTest::newRow("enclose headers list") << QStringLiteral("enclose") << QStringLiteral("enclose :headers [\"X-A\", \"X-B\"] \"t\";")
                                              << QStringLiteral("enclose :headers [ \"X-A\", \"X-B\" ] text:\nt\n.\n;\n") << QString();
        QTest::newRow("enclose quote in subject") << QStringLiteral("enclose") << QStringLiteral("enclose :subject \"a\\\"b\\\\c\" \"t\";")
                                                  << QStringLiteral("enclose :subject \"a\\\"b\\\\c\" text:\nt\n.\n;\n") << QString();
        // Only the tag is dropped and reported; the text after it is still loaded, without its
        // MIME marking.
        QTest::newRow("enclose mime") << QStringLiteral("enclose") << QStringLiteral("enclose :mime \"t\";") << QStringLiteral("enclose text:\nt\n.\n;\n")
                                      << QStringLiteral("An unknown tag value \"mime\" was found during parsing action \"enclose\".\n");
        QTest::newRow("replace subject only") << QStringLiteral("replace") << QStringLiteral("replace :subject \"s\" \"\";") << QStringLiteral("replace :subject \"s\" \"\";") << QString();
        QTest::newRow("replace text only") << QStringLiteral("replace") << QStringLiteral("replace \"new text\";") << QStringLiteral("replace text:\nnew text\n.\n;\n") << QString();
        // The tags are written in the order of the generator, not of the script: :subject comes
        // before :from although it was read after it.
        QTest::newRow("replace from") << QStringLiteral("replace") << QStringLiteral("replace :from \"a@example.org\" :subject \"s\" \"t\";")
                                      << QStringLiteral("replace :subject \"s\" :from \"a@example.org\" text:\nt\n.\n;\n") << QString();
        QTest::newRow("replace mime") << QStringLiteral("replace") << QStringLiteral("replace :mime \"t\";") << QStringLiteral("replace text:\nt\n.\n;\n")
                                      << QStringLiteral("An unknown tag value \"mime\" was found during parsing action \"replace\".\n");
    }

    void encloseReplaceRoundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The return type is spelled out because the two branches return pointers to different
        // classes, from which a lambda could not deduce one type.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&keyword]() -> std::unique_ptr<ZSieveUi::SieveAction> {
                if (keyword == QLatin1String("enclose")) {
                    return std::make_unique<ZSieveUi::SieveActionEnclose>(nullptr);
                }
                return std::make_unique<ZSieveUi::SieveActionReplace>(nullptr);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        // The comparison ends here with no compile step, so the parser's reading of the generated
        // text is what these rows rest on.
        QCOMPARE(trip.error, error);
    }

    // Typed quotes and backslashes are escaped; a typed header list stays a list.
    void encloseReplaceTyped()
    {
        ZSieveUi::SieveActionEnclose enclose(nullptr);
        const std::unique_ptr<QWidget> encloseForm(enclose.createParamWidget(nullptr));
        encloseForm->findChild<QLineEdit *>(QStringLiteral("subject"))->setText(QStringLiteral("say \"hi\" \\o/"));
        // Text in the form of a list is written as it stands. Quoted as a whole it would name one
        // odd header instead of X-A and X-B.
        encloseForm->findChild<QLineEdit *>(QStringLiteral("headers"))->setText(QStringLiteral("[ \"X-A\", \"X-B\" ]"));
        // The text field was left alone, which gives the empty string at the end.
        QCOMPARE(enclose.generateCode(encloseForm.get()), QStringLiteral("enclose :subject \"say \\\"hi\\\" \\\\o/\" :headers [ \"X-A\", \"X-B\" ] \"\";"));
        ZSieveUi::SieveActionReplace replace(nullptr);
        const std::unique_ptr<QWidget> replaceForm(replace.createParamWidget(nullptr));
        // The display name brings its own quotes. They are escaped inside the one string after
        // :from, and the empty subject leaves no tag behind.
        replaceForm->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(QStringLiteral("from"))->setText(QStringLiteral("\"Ann\" <a@example.org>"));
        replaceForm->findChild<ZSieveUi::MultiLineEdit *>(QStringLiteral("text"))->setPlainText(QStringLiteral("x"));
        QCOMPARE(replace.generateCode(replaceForm.get()), QStringLiteral("replace :from \"\\\"Ann\\\" <a@example.org>\" text:\nx\n.\n;\n"));
    }

    void returnLoadsNothing()
    {
        ZSieveUi::SieveActionReturn action(nullptr);
        QWidget row;
        QWidget *param = action.createParamWidget(&row);
        // return takes no arguments, so any content is foreign to it. The string inside the list
        // checks that nested elements are skipped as well.
        QXmlStreamReader reader(QStringLiteral("<action name=\"return\"><str>x</str><list><str>y</str></list></action>"));
        QVERIFY(reader.readNextStartElement());
        QString error;
        action.setParamWidgetValue(reader, &row, error);
        QVERIFY(reader.isEndElement());
        // The foreign content is passed over in silence, where break reports an unknown element.
        QVERIFY(error.isEmpty());
        QCOMPARE(action.generateCode(param), QStringLiteral("return;"));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionMimePartTest)
#include "tst_sieveactionmimepart.moc"
