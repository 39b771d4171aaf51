/*
 * Checks the forms and the generated Sieve text of the deleteheader and addheader actions. Scripts
 * are loaded into a form, written out, loaded again and compared, then handed to a compile check
 * with the extensions the action asked for. The behaviour tests go further: they fill in the form
 * as a user would, run the resulting script on a small message and read from the chosen folder
 * whether the header was there. Those runs are skipped when the Sieve tools are not available.
 */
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

using ZSieveTest::SieveTools;
using ZSieveUi::SieveActionDeleteHeader;

namespace
{
// The regex entry in the match type box needs "regex" here, so the rows with :regex depend on this
// list.
const QStringList kWithRegex{QStringLiteral("editheader"), QStringLiteral("regex")};

// Owns a freshly created deleteheader form and keeps pointers to its three inputs. They are found
// by object name, so renaming a widget leaves a null pointer here; element() checks for that.
struct Form {
    explicit Form(const SieveActionDeleteHeader &action)
        : widget(action.createParamWidget(nullptr))
        , matchType(widget->findChild<ZSieveUi::SelectMatchTypeComboBox *>(QStringLiteral("matchtype")))
        , header(widget->findChild<QLineEdit *>(QStringLiteral("headeredit")))
        , value(widget->findChild<QLineEdit *>(QStringLiteral("valueedit")))
    {
    }
    // Must stay the first member: members are initialised in the order of declaration, and the
    // three lookups below go through this pointer. The pointers belong to the widget and die with
    // it.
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
        QCOMPARE(action.name(), QStringLiteral("deleteheader"));
        QCOMPARE(action.label(), QStringLiteral("Delete header"));
        QVERIFY(action.checksServerCapability());
        QCOMPARE(action.serverCapability(), QStringLiteral("editheader"));
        QVERIFY(action.helpUrl().isEmpty());
        QVERIFY(action.helpText().startsWith(QStringLiteral("By default, the deleteheader action")));
        // The form exists without a graphical page too, and an action offers no negation.
        const Form form(action);
        QVERIFY(form.matchType && form.header && form.value);
        QCOMPARE(form.matchType->count(), 3);
        // An untouched form still writes both strings, empty, along with the default match type.
        QCOMPARE(action.generateCode(form.widget.get()), QStringLiteral("deleteheader :is \"\" \"\";"));
        QCOMPARE(action.requiredExtensions(form.widget.get()), QStringList{QStringLiteral("editheader")});
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveActionDeleteHeader withRegex(&page);
        const Form regexForm(withRegex);
        // One entry more than the 3 without regex, where the box with negation gains two.
        QCOMPARE(regexForm.matchType->count(), 4);
        for (int i = 0; i < regexForm.matchType->count(); ++i) {
            QVERIFY(!regexForm.matchType->itemData(i).toString().startsWith(QStringLiteral("[NOT]")));
        }
        // The spy is set up after the form is built, so it counts just the two edits below, one
        // signal for each setText.
        QSignalSpy changed(&withRegex, &SieveActionDeleteHeader::valueChanged);
        regexForm.header->setText(QStringLiteral("X"));
        regexForm.value->setText(QStringLiteral("y"));
        QCOMPARE(changed.count(), 2);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("contains") << QStringLiteral("deleteheader :contains \"X-Test\" \"yes\";") << QStringLiteral("deleteheader :contains \"X-Test\" \"yes\";") << QString();
        QTest::newRow("regex") << QStringLiteral("deleteheader :regex \"X-Test\" \"^y\";") << QStringLiteral("deleteheader :regex \"X-Test\" \"^y\";") << QString();
        // A script may leave out the match type; the form then shows :is and writes it explicitly,
        // so the text changes on the first trip but not on the second.
        QTest::newRow("no match type") << QStringLiteral("deleteheader \"X-Test\" \"yes\";") << QStringLiteral("deleteheader :is \"X-Test\" \"yes\";") << QString();
        QTest::newRow("quote and backslash") << QStringLiteral("deleteheader :is \"X-Test\" \"a\\\"b\\\\c\";") << QStringLiteral("deleteheader :is \"X-Test\" \"a\\\"b\\\\c\";")
                                             << QString();
        // A list goes into the single value field and comes out as a list again, with the spaces
        // inside the brackets that the generator uses.
        QTest::newRow("value list") << QStringLiteral("deleteheader :is \"X-Test\" [\"a\", \"b\"];") << QStringLiteral("deleteheader :is \"X-Test\" [ \"a\", \"b\" ];") << QString();
        // The first two strings fill header and value. The third is counted in the message, 3
        // against a maximum of 2, and dropped from the output.
        QTest::newRow("third string") << QStringLiteral("deleteheader :is \"X\" \"a\" \"b\";") << QStringLiteral("deleteheader :is \"X\" \"a\";")
                                      << QStringLiteral("Too many arguments found for \"deleteheader\", max value is 2, number of value found 3 for str\n");
        // Only the negation is lost: the unknown "not" is reported, and the :contains after it is
        // still loaded.
        QTest::newRow("negated, as older forms wrote") << QStringLiteral("deleteheader not :contains \"X\" \"y\";") << QStringLiteral("deleteheader :contains \"X\" \"y\";")
                                                       << QStringLiteral("An unknown tag \"not\" was found during parsing action \"deleteheader\".\n");
        // The string that belongs to the unknown tag must go with it. If "i;octet" were taken as
        // the header name, "X" would become the value and "y" would be one string too many.
        QTest::newRow("comparator") << QStringLiteral("deleteheader :comparator \"i;octet\" :is \"X\" \"y\";") << QStringLiteral("deleteheader :is \"X\" \"y\";")
                                    << QStringLiteral("An unknown tag \"comparator\" was found during parsing action \"deleteheader\".\n");
        // Two complaints from one argument, joined in reading order: the match type box has no
        // ":index", and the number after it is an element the action does not know. The box ends
        // up on :is.
        QTest::newRow("index") << QStringLiteral("deleteheader :index 1 \"X\" \"y\";") << QStringLiteral("deleteheader :is \"X\" \"y\";")
                               << QStringLiteral("Cannot find item \":index\" in widget \"deleteheader\"\nAn unknown tag \"num\" was found during parsing action \"deleteheader\".\n");
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        // The factory returns a new action on each call, so no state is carried from one form to
        // the next. All of them share the page, which lives until the end of the test.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&page]() {
                return std::make_unique<SieveActionDeleteHeader>(&page);
            },
            script);
        // ok and error are separate results: rows with an expected complaint still need ok to be
        // true, and the message is compared further down.
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // Writing must be stable: loading the generated text and writing it again gives the same
        // text, even where the first trip changed the script.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        // The requirements come from the action itself, so an extension it forgets to name shows
        // up here.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
    }

    // What the written action deletes, seen by a later test of the same script.
    void behaviour_data()
    {
        QTest::addColumn<QString>("matchType");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::newRow("matching value") << QStringLiteral(":contains") << QStringLiteral("X-Test") << QStringLiteral("yes") << QStringLiteral("gone");
        // The message carries the value say "yes" please. :is compares the whole value, so "yes"
        // alone does not match and the header is kept, while :contains in the row above deletes
        // it.
        QTest::newRow("other value") << QStringLiteral(":is") << QStringLiteral("X-Test") << QStringLiteral("yes") << QStringLiteral("kept");
        // Typed without escapes, as a user would. The header is deleted only if the generator
        // escapes the quotes so that Sieve reads back the same value.
        QTest::newRow("quote typed") << QStringLiteral(":is") << QStringLiteral("X-Test") << QStringLiteral("say \"yes\" please") << QStringLiteral("gone");
        QTest::newRow("regex") << QStringLiteral(":regex") << QStringLiteral("X-Test") << QStringLiteral("^say") << QStringLiteral("gone");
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
        // An entry missing from the box would leave it on :is and set the error, so the check
        // below keeps a row from running with the wrong match type.
        form.matchType->setCode(matchType, action.name(), error);
        QVERIFY(error.isEmpty());
        form.header->setText(header);
        form.value->setText(value);
        // The action names only what it needs itself; fileinto is for the test that follows it in
        // the script.
        const QStringList requirements = action.requiredExtensions(form.widget.get()) << QStringLiteral("fileinto");
        // The separator closes one quoted name and opens the next, so editheader and fileinto
        // become ["editheader", "fileinto"]. Both values go into a single arg() call, which does
        // not look for place markers in the text it has just inserted.
        const QString script = QStringLiteral("require [\"%1\"];\n%2\nif exists \"X-Test\" { fileinto \"kept\"; } else { fileinto \"gone\"; }\n").arg(
            requirements.join(QStringLiteral("\", \"")),
            action.generateCode(form.widget.get()));
        // The extra options add editheader for the run; without the extension the script could not
        // use deleteheader.
        const SieveTools::Run run =
            SieveTools::run(script.toUtf8(), "From: a@example.org\nX-Test: say \"yes\" please\nSubject: x\n\nbody\n", {QStringLiteral("-x"), QStringLiteral("+editheader")});
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(QStringLiteral("store message in folder: ") + folder), qPrintable(script + run.actions));
    }

    void addHeader()
    {
        ZSieveUi::SieveActionAddHeader action(nullptr);
        QCOMPARE(action.name(), QStringLiteral("addheader"));
        QCOMPARE(action.label(), QStringLiteral("Add header"));
        QCOMPARE(action.serverCapability(), QStringLiteral("editheader"));
        // The extensions of addheader do not depend on the form, so a null widget is fine here.
        QCOMPARE(action.requiredExtensions(nullptr), QStringList{QStringLiteral("editheader")});
        QCOMPARE(action.helpUrl().toString(), QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5293"));
        const std::unique_ptr<QWidget> param(action.createParamWidget(nullptr));
        QCOMPARE(param->findChild<ZSieveUi::SelectAddHeaderPositionCombobox *>(QStringLiteral("selectposition"))->count(), 2);
        // The default position writes no tag at all; only the other entry, :last, shows up in the
        // code.
        QCOMPARE(action.generateCode(param.get()), QStringLiteral("addheader \"\" \"\";"));
    }

    void addHeaderRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("first") << QStringLiteral("addheader \"X-Test\" \"yes\";") << QStringLiteral("addheader \"X-Test\" \"yes\";") << QString();
        QTest::newRow("last") << QStringLiteral("addheader :last \"X-Test\" \"yes\";") << QStringLiteral("addheader :last \"X-Test\" \"yes\";") << QString();
        QTest::newRow("quote and backslash") << QStringLiteral("addheader \"X-Test\" \"a\\\"b\\\\c\";") << QStringLiteral("addheader \"X-Test\" \"a\\\"b\\\\c\";") << QString();
        // The box has no ":first" entry, as the default position goes without a tag. The position
        // is reported and left at the default, and both strings are still loaded.
        QTest::newRow("unknown position") << QStringLiteral("addheader :first \"X\" \"y\";") << QStringLiteral("addheader \"X\" \"y\";")
                                          << QStringLiteral("Cannot find item \":first\" in widget \"addheader\"\n");
        QTest::newRow("third string") << QStringLiteral("addheader \"X\" \"y\" \"z\";") << QStringLiteral("addheader \"X\" \"y\";")
                                      << QStringLiteral("Too many arguments found for \"addheader\", max value is 2, number of value found 3 for str\n");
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
        // Checked before anything is built, so a machine without the tools reports a skip instead
        // of a failure.
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        ZSieveUi::SieveActionAddHeader action(nullptr);
        const std::unique_ptr<QWidget> param(action.createParamWidget(nullptr));
        auto *position = param->findChild<ZSieveUi::SelectAddHeaderPositionCombobox *>(QStringLiteral("selectposition"));
        // Looked up by item data, the Sieve tag, so the visible and translatable text does not
        // matter.
        position->setCurrentIndex(position->findData(QStringLiteral(":last")));
        param->findChild<QLineEdit *>(QStringLiteral("headeredit"))->setText(QStringLiteral("X-Added"));
        param->findChild<QLineEdit *>(QStringLiteral("valueedit"))->setText(QStringLiteral("say \"yes\" \\o/"));
        // The backslashes are doubled twice, for C++ and for Sieve: the test in the script
        // compares with say "yes" \o/, exactly what was typed above. The message has no X-Added
        // field of its own, so the folder "added" is reached only if the action wrote the header
        // with that value.
        const QString script = QStringLiteral("require [\"editheader\", \"fileinto\"];\n%1\nif header :is \"X-Added\" \"say \\\"yes\\\" \\\\o/\" { fileinto \"added\"; }\n").arg(
            action.generateCode(param.get()));
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), "From: a@example.org\nSubject: x\n\nbody\n", {QStringLiteral("-x"), QStringLiteral("+editheader")});
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(QStringLiteral("store message in folder: added")), qPrintable(script + run.actions));
    }

    void loadsWithoutWidgets()
    {
        SieveActionDeleteHeader action(nullptr);
        // Valid content with no form to put it in: the action has to read past both strings
        // without touching a widget.
        QXmlStreamReader reader(QStringLiteral("<action name=\"deleteheader\"><str>a</str><str>b</str></action>"));
        QVERIFY(reader.readNextStartElement());
        QString error;
        action.setParamWidgetValue(reader, nullptr, error);
        // The reader must be left on an end element even when nothing was loaded, or whoever reads
        // on would be out of step with the XML.
        QVERIFY(reader.isEndElement());
        // Without a form there is nothing to write, and the result is empty text, not a half-built
        // statement.
        QCOMPARE(action.generateCode(nullptr), QString());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionEditHeaderTest)
#include "tst_sieveactioneditheader.moc"
