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

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;

namespace
{
// Both need the loop they stand in.
QString inLoop(const QString &statement)
{
    return u"foreverypart\n{\n    %1\n}"_s.arg(statement);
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
        QTest::newRow("extracttext") << u"extracttext"_s << u"extracttext"_s << QStringList{u"extracttext"_s, u"variables"_s, u"foreverypart"_s}
                                     << u"https://datatracker.ietf.org/doc/html/rfc5703#page-11"_s;
        QTest::newRow("break") << u"break"_s << u"foreverypart"_s << QStringList{u"foreverypart"_s} << u"https://datatracker.ietf.org/doc/html/rfc5703#page-3"_s;
        QTest::newRow("return") << u"return"_s << u"include"_s << QStringList{u"include"_s} << u"https://datatracker.ietf.org/doc/html/rfc6609#page-7"_s;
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
            element = std::make_unique<ZSieveUi::SieveActionReturn>(nullptr);
        }
        QCOMPARE(element->name(), keyword);
        QVERIFY(element->checksServerCapability());
        QCOMPARE(element->serverCapability(), capability);
        QCOMPARE(element->requiredExtensions(nullptr), requirements);
        QVERIFY(!element->helpText().isEmpty());
        QCOMPARE(element->helpUrl().toString(), url);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        // A variable needs a name: the one field without a valid default.
        if (auto *variable = param->findChild<QLineEdit *>(u"variablename"_s)) {
            variable->setText(u"text"_s);
        }
        const QString text = element->generateCode(param.get());
        QVERIFY(text.startsWith(keyword));
        ZSIEVE_VERIFY_ELEMENT_COMPILES(keyword == QLatin1String("return") ? text : inLoop(text), requirements, SieveTools::Element::Action);
    }

    void extractTextRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("first") << u"extracttext :first 100 \"part\";"_s << u"extracttext :first 100 \"part\";"_s << QString();
        QTest::newRow("modifier dropped") << u"extracttext :lower :first 100 \"part\";"_s << u"extracttext :first 100 \"part\";"_s << QString();
        QTest::newRow("no count") << u"extracttext \"part\";"_s << u"extracttext :first 1 \"part\";"_s << QString();
        QTest::newRow("above the top") << u"extracttext :first 123456 \"p\";"_s << u"extracttext :first 99999 \"p\";"_s << QString();
    }

    void extractTextRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            []() {
                return std::make_unique<ZSieveUi::SieveActionExtractText>(nullptr);
            },
            script,
            u"require [\"foreverypart\", \"extracttext\", \"variables\"];\n"_s + inLoop(u"%1"_s));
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
        param->findChild<QLineEdit *>(u"variablename"_s)->setText(u"a\"b"_s);
        param->findChild<QSpinBox *>(u"numberOfCharacters"_s)->setValue(0);
        QCOMPARE(action.generateCode(param.get()), u"extracttext :first 1 \"a\\\"b\";"_s);
    }

    // break stands in the XML as a control element; it loads the same way.
    void breakLoads_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("loop");
        QTest::newRow("plain") << u"<control name=\"break\"/>"_s << u"break;"_s << QString() << u"loop"_s;
        QTest::newRow("named") << u"<control name=\"break\"><tag>name</tag><str>loop</str></control>"_s << u"break :name \"loop\";"_s << QString() << u"loop"_s;
        QTest::newRow("blank name") << u"<control name=\"break\"><tag>name</tag><str>  </str></control>"_s << u"break :name \"  \";"_s << QString() << u"  "_s;
        QTest::newRow("quote in name") << u"<control name=\"break\"><tag>name</tag><str>a\"b</str></control>"_s << u"break :name \"a\\\"b\";"_s << QString() << u"a\"b"_s;
        QTest::newRow("other tag") << u"<control name=\"break\"><tag>x</tag><str>s</str></control>"_s << u"break;"_s
                                   << u"An unknown tag value \"x\" was found during parsing action \"break\".\n"_s << u"loop"_s;
        QTest::newRow("unknown element") << u"<control name=\"break\"><num>1</num></control>"_s << u"break;"_s
                                         << u"An unknown tag \"num\" was found during parsing action \"break\".\n"_s << u"loop"_s;
    }

    void breakLoads()
    {
        QFETCH(QString, xml);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        QFETCH(QString, loop);
        ZSieveUi::SieveActionBreak action(nullptr);
        QWidget row;
        QWidget *param = action.createParamWidget(&row);
        QXmlStreamReader reader(xml);
        QVERIFY(reader.readNextStartElement());
        QString reported;
        action.setParamWidgetValue(reader, &row, reported);
        QVERIFY(reader.isEndElement());
        QCOMPARE(reader.name(), u"control"_s);
        QCOMPARE(action.generateCode(param), generated);
        QCOMPARE(reported, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(u"foreverypart :name \"%1\"\n{\n    %2\n}"_s.arg(ZSieveUi::ScriptTextUtil::quoteString(loop, true), generated), action.requiredExtensions(param), SieveTools::Element::Action);
    }

    void encloseReplaceRoundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("enclose all") << u"enclose"_s << u"enclose :subject \"Fwd\" :headers \"X-A\" text:\nSee the attachment.\n.\n;"_s
                                     << u"enclose :subject \"Fwd\" :headers \"X-A\" text:\nSee the attachment.\n.\n;\n"_s << QString();
        QTest::newRow("enclose empty") << u"enclose"_s << u"enclose \"\";"_s << u"enclose \"\";"_s << QString();
        QTest::newRow("enclose headers list") << u"enclose"_s << u"enclose :headers [\"X-A\", \"X-B\"] \"t\";"_s
                                              << u"enclose :headers [ \"X-A\", \"X-B\" ] text:\nt\n.\n;\n"_s << QString();
        QTest::newRow("enclose quote in subject") << u"enclose"_s << u"enclose :subject \"a\\\"b\\\\c\" \"t\";"_s
                                                  << u"enclose :subject \"a\\\"b\\\\c\" text:\nt\n.\n;\n"_s << QString();
        QTest::newRow("enclose mime") << u"enclose"_s << u"enclose :mime \"t\";"_s << u"enclose text:\nt\n.\n;\n"_s
                                      << u"An unknown tag value \"mime\" was found during parsing action \"enclose\".\n"_s;
        QTest::newRow("replace subject only") << u"replace"_s << u"replace :subject \"s\" \"\";"_s << u"replace :subject \"s\" \"\";"_s << QString();
        QTest::newRow("replace text only") << u"replace"_s << u"replace \"new text\";"_s << u"replace text:\nnew text\n.\n;\n"_s << QString();
        QTest::newRow("replace from") << u"replace"_s << u"replace :from \"a@example.org\" :subject \"s\" \"t\";"_s
                                      << u"replace :subject \"s\" :from \"a@example.org\" text:\nt\n.\n;\n"_s << QString();
        QTest::newRow("replace mime") << u"replace"_s << u"replace :mime \"t\";"_s << u"replace text:\nt\n.\n;\n"_s
                                      << u"An unknown tag value \"mime\" was found during parsing action \"replace\".\n"_s;
    }

    void encloseReplaceRoundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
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
        QCOMPARE(trip.error, error);
    }

    // Typed quotes and backslashes are escaped; a typed header list stays a list.
    void encloseReplaceTyped()
    {
        ZSieveUi::SieveActionEnclose enclose(nullptr);
        const std::unique_ptr<QWidget> encloseForm(enclose.createParamWidget(nullptr));
        encloseForm->findChild<QLineEdit *>(u"subject"_s)->setText(u"say \"hi\" \\o/"_s);
        encloseForm->findChild<QLineEdit *>(u"headers"_s)->setText(u"[ \"X-A\", \"X-B\" ]"_s);
        QCOMPARE(enclose.generateCode(encloseForm.get()), u"enclose :subject \"say \\\"hi\\\" \\\\o/\" :headers [ \"X-A\", \"X-B\" ] \"\";"_s);
        ZSieveUi::SieveActionReplace replace(nullptr);
        const std::unique_ptr<QWidget> replaceForm(replace.createParamWidget(nullptr));
        replaceForm->findChild<ZSieveUi::AbstractSelectEmailLineEdit *>(u"from"_s)->setText(u"\"Ann\" <a@example.org>"_s);
        replaceForm->findChild<ZSieveUi::MultiLineEdit *>(u"text"_s)->setPlainText(u"x"_s);
        QCOMPARE(replace.generateCode(replaceForm.get()), u"replace :from \"\\\"Ann\\\" <a@example.org>\" text:\nx\n.\n;\n"_s);
    }

    void returnLoadsNothing()
    {
        ZSieveUi::SieveActionReturn action(nullptr);
        QWidget row;
        QWidget *param = action.createParamWidget(&row);
        QXmlStreamReader reader(u"<action name=\"return\"><str>x</str><list><str>y</str></list></action>"_s);
        QVERIFY(reader.readNextStartElement());
        QString error;
        action.setParamWidgetValue(reader, &row, error);
        QVERIFY(reader.isEndElement());
        QVERIFY(error.isEmpty());
        QCOMPARE(action.generateCode(param), u"return;"_s);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionMimePartTest)
#include "tst_sieveactionmimepart.moc"
