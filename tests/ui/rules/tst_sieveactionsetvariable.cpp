/*
 * Checks the action that writes the Sieve set command, from script to form and back, from a filled
 * form, and by running the result. The capabilities given to the page decide whether the regex
 * parts of the form, the help text and the :quoteregex modifier are available, so several tests
 * compare an action without them to one that has them. The round trip table pins down the text,
 * the required extensions and the parser message. The behaviour table goes further: it stores a
 * message in a folder named after the variable, so the value that Sieve computed can be read from
 * the actions of the run.
 */
#include "actions/sieveactionsetvariable.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectargumentcombobox.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using ZSieveTest::SieveTools;
using ZSieveUi::SieveActionSetVariable;

namespace
{
// Stands for a server that knows both extensions. An action built on a page with this list gets
// the regex parts.
const QStringList kWithRegex{QStringLiteral("variables"), QStringLiteral("regex")};
}

class SieveActionSetVariableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        SieveActionSetVariable set(nullptr);
        QCOMPARE(set.name(), QStringLiteral("set"));
        QCOMPARE(set.label(), QStringLiteral("Variable"));
        QCOMPARE(set.serverCapability(), QStringLiteral("variables"));
        QCOMPARE(set.helpUrl().toString(), QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5229"));
        QVERIFY(!set.helpText().contains(QStringLiteral(":regex")));
        const std::unique_ptr<QWidget> param(set.createParamWidget(nullptr));
        // Without a page there is no regex capability, so the check box must not exist at all,
        // which is stronger than being hidden.
        QVERIFY(!param->findChild<QCheckBox *>(QStringLiteral("regexprotect")));
        QCOMPARE(param->findChild<ZSieveUi::SelectVariableModifierComboBox *>(QStringLiteral("modifier"))->count(), 7);
        // Declared before the action that points to it, so that it is destroyed after that action.
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveActionSetVariable withRegex(&page);
        QVERIFY(withRegex.helpText().endsWith(QStringLiteral("is prefixed with \\ in the expansion")));
        const std::unique_ptr<QWidget> regexParam(withRegex.createParamWidget(nullptr));
        QVERIFY(regexParam->findChild<QCheckBox *>(QStringLiteral("regexprotect")));
    }

    // The capabilities column is what the page claims to support, while requirements is what the
    // generated code must ask for. The two differ: the plain rows run with an empty capability
    // list and still require variables.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QStringList>("requirements");
        QTest::addColumn<QString>("error");
        const QStringList variables{QStringLiteral("variables")};
        QTest::newRow("plain") << QStringList() << QStringLiteral("set \"name\" \"value\";") << QStringLiteral("set \"name\" \"value\";") << variables << QString();
        QTest::newRow("upper") << QStringList() << QStringLiteral("set :upper \"name\" \"value\";") << QStringLiteral("set :upper \"name\" \"value\";") << variables << QString();
        QTest::newRow("length") << QStringList() << QStringLiteral("set :length \"n\" \"abc\";") << QStringLiteral("set :length \"n\" \"abc\";") << variables << QString();
        QTest::newRow("quotewildcard") << QStringList() << QStringLiteral("set :quotewildcard \"n\" \"a*\";") << QStringLiteral("set :quotewildcard \"n\" \"a*\";") << variables
                                       << QString();
        // The Sieve string a\\b\"c stands for a\b"c, and both the backslash and the quote must be
        // escaped again on the way out.
        QTest::newRow("backslash and quote") << QStringList() << QStringLiteral("set \"n\" \"a\\\\b\\\"c\";") << QStringLiteral("set \"n\" \"a\\\\b\\\"c\";") << variables << QString();
        // With a single string the name is known and the value is not; the missing value is
        // written as an empty string, so the command keeps its two arguments.
        QTest::newRow("one string") << QStringList() << QStringLiteral("set \"n\";") << QStringLiteral("set \"n\" \"\";") << variables << QString();
        // The modifier is looked up with its exact case. :LOWER is not found, so it is reported
        // and dropped, while name and value survive.
        QTest::newRow("upper case modifier") << QStringList() << QStringLiteral("set :LOWER \"n\" \"v\";") << QStringLiteral("set \"n\" \"v\";") << variables
                                             << QStringLiteral("Cannot find item \":LOWER\" in widget \"set\"\n");
        // The page has no regex here, so the modifier is dropped with a message. As it is gone
        // from the text, the requirements must not name regex either.
        QTest::newRow("quoteregex without regex") << QStringList() << QStringLiteral("set :quoteregex \"n\" \"a.b\";") << QStringLiteral("set \"n\" \"a.b\";") << variables
                                                  << QStringLiteral("Script needs regex support, but server does not have it.\n");
        QTest::newRow("quoteregex") << kWithRegex << QStringLiteral("set :quoteregex \"n\" \"a.b\";") << QStringLiteral("set :quoteregex \"n\" \"a.b\";")
                                    << QStringList{QStringLiteral("variables"), QStringLiteral("regex")} << QString();
        // The surplus string is counted in the message, 3 found against a maximum of 2, and the
        // first two keep their places as name and value.
        QTest::newRow("third string") << QStringList() << QStringLiteral("set \"n\" \"v\" \"w\";") << QStringLiteral("set \"n\" \"v\";") << variables
                                      << QStringLiteral("Too many arguments found for \"set\", max value is 2, number of value found 3 for str\n");
    }

    void roundTrip()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QStringList, requirements);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripAction(
            [&page]() {
                return std::make_unique<SieveActionSetVariable>(&page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        // The lists are compared with their order, so variables has to come before regex in the
        // quoteregex row.
        QCOMPARE(trip.requirements, requirements);
        QCOMPARE(trip.error, error);
        // The compiler here has no ":quoteregex".
        if (!trip.generated.contains(QStringLiteral(":quoteregex"))) {
            ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
        }
    }

    void localVariable()
    {
        SieveActionSetVariable set(nullptr);
        QWidget row;
        QWidget *param = set.createParamWidget(&row);
        // Takes the surrounding row, whereas generateCode takes the form inside it. The value is
        // handed over unescaped, and escaping happens on writing: \o/ becomes \\o/ and each quote
        // gets a backslash.
        set.setLocalVariable(&row, {QStringLiteral("greeting"), QStringLiteral("say \"hi\" \\o/")});
        QCOMPARE(set.generateCode(param), QStringLiteral("set \"greeting\" \"say \\\"hi\\\" \\\\o/\";"));
    }

    // A modifier changes the value as Sieve means it.
    void behaviour_data()
    {
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        // The empty modifier has to match the entry that stands for no modifier, because the slot
        // looks the entry up by its data.
        QTest::newRow("none") << QString() << QStringLiteral("Mixed Case") << QStringLiteral("Mixed Case");
        QTest::newRow("upper") << QStringLiteral(":upper") << QStringLiteral("Mixed Case") << QStringLiteral("MIXED CASE");
        // Only the first letter changes; the capital C of the second word stays.
        QTest::newRow("lower first") << QStringLiteral(":lowerfirst") << QStringLiteral("Mixed Case") << QStringLiteral("mixed Case");
        // The value is replaced by its number of characters: 5 for Mixed, 1 for the space and 4
        // for Case make 10.
        QTest::newRow("length") << QStringLiteral(":length") << QStringLiteral("Mixed Case") << QStringLiteral("10");
        // The user types one backslash, the script carries two, and Sieve reads them as one again,
        // so the folder name equals the typed text.
        QTest::newRow("backslash typed") << QString() << QStringLiteral("a\\b") << QStringLiteral("a\\b");
    }

    void behaviour()
    {
        QFETCH(QString, modifier);
        QFETCH(QString, value);
        QFETCH(QString, folder);
        // Running a script needs the external Sieve tools. Where they are unavailable the row is
        // skipped with the reason instead of failing.
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        SieveActionSetVariable set(nullptr);
        const std::unique_ptr<QWidget> param(set.createParamWidget(nullptr));
        auto *modifiers = param->findChild<ZSieveUi::SelectVariableModifierComboBox *>(QStringLiteral("modifier"));
        modifiers->setCurrentIndex(modifiers->findData(modifier));
        // The object names read the other way round from what the fields hold: the field called
        // value takes the variable's name, here v, and the field called variable takes its value.
        // Swapping the two lines' texts would leave ${v} in the script undefined.
        param->findChild<QLineEdit *>(QStringLiteral("value"))->setText(QStringLiteral("v"));
        param->findChild<QLineEdit *>(QStringLiteral("variable"))->setText(value);
        // The require line comes first because Sieve allows it only before other commands. The
        // generated set command follows, and fileinto then expands ${v}, which turns the final
        // value into a folder name.
        const QString script = QStringLiteral("require [\"variables\", \"fileinto\"];\n%1\nfileinto \"${v}\";\n").arg(set.generateCode(param.get()));
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), "From: a@example.org\nSubject: x\n\nbody\n");
        QVERIFY2(run.ok, qPrintable(run.output));
        // The folder in the reported store action is the value after the modifier was applied. On
        // failure both the script and the actions are printed.
        QVERIFY2(run.actions.contains(QStringLiteral("store message in folder: ") + folder), qPrintable(script + run.actions));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionSetVariableTest)
#include "tst_sieveactionsetvariable.moc"
