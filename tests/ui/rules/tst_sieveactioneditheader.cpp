#include "actions/sieveactionaddheader.h"
#include "actions/sieveactiondeleteheader.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectargumentcombobox.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveActionDeleteHeader;

namespace
{
const QStringList kWithRegex{u"editheader"_s, u"regex"_s};

struct Form {
    explicit Form(const SieveActionDeleteHeader &action)
        : widget(action.createParamWidget(nullptr))
        , matchType(widget->findChild<ZSieveUi::SelectMatchTypeComboBox *>(u"matchtype"_s))
        , header(widget->findChild<QLineEdit *>(u"headeredit"_s))
        , value(widget->findChild<QLineEdit *>(u"valueedit"_s))
    {
    }
    std::unique_ptr<QWidget> widget;
    ZSieveUi::SelectMatchTypeComboBox *matchType;
    QLineEdit *header;
    QLineEdit *value;
};
}

// deleteheader and addheader.
class SieveActionEditHeaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        SieveActionDeleteHeader action(nullptr);
        QCOMPARE(action.name(), u"deleteheader"_s);
        QCOMPARE(action.label(), u"Delete header"_s);
        QVERIFY(action.checksServerCapability());
        QCOMPARE(action.serverCapability(), u"editheader"_s);
        QVERIFY(action.helpUrl().isEmpty());
        QVERIFY(action.helpText().startsWith(u"By default, the deleteheader action"_s));
        // The form exists without a graphical page too, and an action offers no negation.
        const Form form(action);
        QVERIFY(form.matchType && form.header && form.value);
        QCOMPARE(form.matchType->count(), 3);
        QCOMPARE(action.generateCode(form.widget.get()), u"deleteheader :is \"\" \"\";"_s);
        QCOMPARE(action.requiredExtensions(form.widget.get()), QStringList{u"editheader"_s});
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveActionDeleteHeader withRegex(&page);
        const Form regexForm(withRegex);
        QCOMPARE(regexForm.matchType->count(), 4);
        for (int i = 0; i < regexForm.matchType->count(); ++i) {
            QVERIFY(!regexForm.matchType->itemData(i).toString().startsWith(u"[NOT]"_s));
        }
        QSignalSpy changed(&withRegex, &SieveActionDeleteHeader::valueChanged);
        regexForm.header->setText(u"X"_s);
        regexForm.value->setText(u"y"_s);
        QCOMPARE(changed.count(), 2);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("contains") << u"deleteheader :contains \"X-Test\" \"yes\";"_s << u"deleteheader :contains \"X-Test\" \"yes\";"_s << QString();
        QTest::newRow("regex") << u"deleteheader :regex \"X-Test\" \"^y\";"_s << u"deleteheader :regex \"X-Test\" \"^y\";"_s << QString();
        QTest::newRow("no match type") << u"deleteheader \"X-Test\" \"yes\";"_s << u"deleteheader :is \"X-Test\" \"yes\";"_s << QString();
        QTest::newRow("quote and backslash") << u"deleteheader :is \"X-Test\" \"a\\\"b\\\\c\";"_s << u"deleteheader :is \"X-Test\" \"a\\\"b\\\\c\";"_s
                                             << QString();
        QTest::newRow("value list") << u"deleteheader :is \"X-Test\" [\"a\", \"b\"];"_s << u"deleteheader :is \"X-Test\" [ \"a\", \"b\" ];"_s << QString();
        QTest::newRow("third string") << u"deleteheader :is \"X\" \"a\" \"b\";"_s << u"deleteheader :is \"X\" \"a\";"_s
                                      << u"Too many arguments found for \"deleteheader\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("negated, as older forms wrote") << u"deleteheader not :contains \"X\" \"y\";"_s << u"deleteheader :contains \"X\" \"y\";"_s
                                                       << u"An unknown tag \"not\" was found during parsing action \"deleteheader\".\n"_s;
        QTest::newRow("comparator") << u"deleteheader :comparator \"i;octet\" :is \"X\" \"y\";"_s << u"deleteheader :is \"X\" \"y\";"_s
                                    << u"An unknown tag \"comparator\" was found during parsing action \"deleteheader\".\n"_s;
        QTest::newRow("index") << u"deleteheader :index 1 \"X\" \"y\";"_s << u"deleteheader :is \"X\" \"y\";"_s
                               << u"Cannot find item \":index\" in widget \"deleteheader\"\nAn unknown tag \"num\" was found during parsing action \"deleteheader\".\n"_s;
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&page]() {
                return std::make_unique<SieveActionDeleteHeader>(&page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
    }

    // What the written action deletes, seen by a later test of the same script.
    void behaviour_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::newRow("matching value") << u":contains"_s << u"X-Test"_s << u"yes"_s << u"gone"_s;
        QTest::newRow("other value") << u":is"_s << u"X-Test"_s << u"yes"_s << u"kept"_s;
        QTest::newRow("quote typed") << u":is"_s << u"X-Test"_s << u"say \"yes\" please"_s << u"gone"_s;
        QTest::newRow("regex") << u":regex"_s << u"X-Test"_s << u"^say"_s << u"gone"_s;
    }

    void behaviour()
    {
        QFETCH(QString, matchType);
        QFETCH(QString, header);
        QFETCH(QString, value);
        QFETCH(QString, folder);
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveActionDeleteHeader action(&page);
        const Form form(action);
        QString error;
        form.matchType->setCode(matchType, action.name(), error);
        QVERIFY(error.isEmpty());
        form.header->setText(header);
        form.value->setText(value);
        const QStringList requirements = action.requiredExtensions(form.widget.get()) << u"fileinto"_s;
        const QString script = u"require [\"%1\"];\n%2\nif exists \"X-Test\" { fileinto \"kept\"; } else { fileinto \"gone\"; }\n"_s.arg(
            requirements.join(u"\", \""_s),
            action.generateCode(form.widget.get()));
        const SieveTools::Run run =
            SieveTools::run(script.toUtf8(), "From: a@example.org\nX-Test: say \"yes\" please\nSubject: x\n\nbody\n", {u"-x"_s, u"+editheader"_s});
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(u"store message in folder: "_s + folder), qPrintable(script + run.actions));
    }

    void addHeader()
    {
        ZSieveUi::SieveActionAddHeader action(nullptr);
        QCOMPARE(action.name(), u"addheader"_s);
        QCOMPARE(action.label(), u"Add header"_s);
        QCOMPARE(action.serverCapability(), u"editheader"_s);
        QCOMPARE(action.requiredExtensions(nullptr), QStringList{u"editheader"_s});
        QCOMPARE(action.helpUrl().toString(), u"https://datatracker.ietf.org/doc/html/rfc5293"_s);
        const std::unique_ptr<QWidget> param(action.createParamWidget(nullptr));
        QCOMPARE(param->findChild<ZSieveUi::SelectAddHeaderPositionCombobox *>(u"selectposition"_s)->count(), 2);
        QCOMPARE(action.generateCode(param.get()), u"addheader \"\" \"\";"_s);
    }

    void addHeaderRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("first") << u"addheader \"X-Test\" \"yes\";"_s << u"addheader \"X-Test\" \"yes\";"_s << QString();
        QTest::newRow("last") << u"addheader :last \"X-Test\" \"yes\";"_s << u"addheader :last \"X-Test\" \"yes\";"_s << QString();
        QTest::newRow("quote and backslash") << u"addheader \"X-Test\" \"a\\\"b\\\\c\";"_s << u"addheader \"X-Test\" \"a\\\"b\\\\c\";"_s << QString();
        QTest::newRow("unknown position") << u"addheader :first \"X\" \"y\";"_s << u"addheader \"X\" \"y\";"_s
                                          << u"Cannot find item \":first\" in widget \"addheader\"\n"_s;
        QTest::newRow("third string") << u"addheader \"X\" \"y\" \"z\";"_s << u"addheader \"X\" \"y\";"_s
                                      << u"Too many arguments found for \"addheader\", max value is 2, number of value found 3 for str\n"_s;
    }

    void addHeaderRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            []() {
                return std::make_unique<ZSieveUi::SieveActionAddHeader>(nullptr);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
    }

    // The added field is there for the tests after it, with the value as typed.
    void addHeaderBehaviour()
    {
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        ZSieveUi::SieveActionAddHeader action(nullptr);
        const std::unique_ptr<QWidget> param(action.createParamWidget(nullptr));
        auto *position = param->findChild<ZSieveUi::SelectAddHeaderPositionCombobox *>(u"selectposition"_s);
        position->setCurrentIndex(position->findData(u":last"_s));
        param->findChild<QLineEdit *>(u"headeredit"_s)->setText(u"X-Added"_s);
        param->findChild<QLineEdit *>(u"valueedit"_s)->setText(u"say \"yes\" \\o/"_s);
        const QString script = u"require [\"editheader\", \"fileinto\"];\n%1\nif header :is \"X-Added\" \"say \\\"yes\\\" \\\\o/\" { fileinto \"added\"; }\n"_s.arg(
            action.generateCode(param.get()));
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), "From: a@example.org\nSubject: x\n\nbody\n", {u"-x"_s, u"+editheader"_s});
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(u"store message in folder: added"_s), qPrintable(script + run.actions));
    }

    void loadsWithoutWidgets()
    {
        SieveActionDeleteHeader action(nullptr);
        QXmlStreamReader reader(u"<action name=\"deleteheader\"><str>a</str><str>b</str></action>"_s);
        QVERIFY(reader.readNextStartElement());
        QString error;
        action.setParamWidgetValue(reader, nullptr, error);
        QVERIFY(reader.isEndElement());
        QCOMPARE(action.generateCode(nullptr), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionEditHeaderTest)
#include "tst_sieveactioneditheader.moc"
