/*
 * Checks the hasflag test, whose variable name is optional: one argument holds flags, and with two
 * the first names the variables. That choice also decides the required extensions, so they are
 * compared along with the text. Scripts are parsed and written back, and typed values are turned
 * into a script, with the results checked to compile.
 */
#include "conditions/sieveconditionhasflag.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QTest>

using ZSieveTest::SieveTools;
using ZSieveUi::SieveConditionHasFlag;

class SieveConditionHasFlagTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        SieveConditionHasFlag hasFlag(nullptr);
        QCOMPARE(hasFlag.name(), QStringLiteral("hasflag"));
        QCOMPARE(hasFlag.label(), QStringLiteral("Has Flag"));
        QVERIFY(hasFlag.helpText().startsWith(QStringLiteral("The hasflag test")));
        QCOMPARE(hasFlag.helpUrl().toString(), QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5232#page-5"));
    }

    // The test belongs to imap4flags: a server with variables alone, or with the old imapflags,
    // cannot run it.
    void gate_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("offered");
        QTest::newRow("imap4flags") << QStringList{QStringLiteral("imap4flags")} << true;
        QTest::newRow("variables only") << QStringList{QStringLiteral("variables")} << false;
        QTest::newRow("imapflags only") << QStringList{QStringLiteral("imapflags"), QStringLiteral("variables")} << false;
    }

    void gate()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, offered);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        // The page is a named object because it has to live as long as the temporary element that
        // points to it.
        QCOMPARE(SieveConditionHasFlag(&page).isOffered(), offered);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QStringList>("requirements");
        QTest::addColumn<QString>("error");
        // These lists are compared as a whole, so their order must match the one the element
        // reports: imap4flags, then variables, then regex.
        const QStringList flags{QStringLiteral("imap4flags")};
        const QStringList withVariables{QStringLiteral("imap4flags"), QStringLiteral("variables")};
        // Two strings, so "myflags" is a variable and variables joins the requirements. Without
        // the C++ escapes the flag reads "\\Seen" in the script, which is the flag \Seen.
        QTest::newRow("system flag") << QStringLiteral("hasflag :contains \"myflags\" \"\\\\Seen\"") << QStringLiteral("hasflag :contains \"myflags\" \"\\\\Seen\"") << withVariables
                                     << QString();
        // A single string is the flag and not a variable name, so imap4flags alone is enough. The
        // missing match type is written out as :is.
        QTest::newRow("internal variable") << QStringLiteral("hasflag \"\\\\Seen\"") << QStringLiteral("hasflag :is \"\\\\Seen\"") << flags << QString();
        QTest::newRow("negated") << QStringLiteral("not hasflag :is \"x\"") << QStringLiteral("not hasflag :is \"x\"") << flags << QString();
        QTest::newRow("negated, no tag") << QStringLiteral("not hasflag \"x\"") << QStringLiteral("not hasflag :is \"x\"") << flags << QString();
        QTest::newRow("regex") << QStringLiteral("hasflag :regex \"v\" \"^a\"") << QStringLiteral("hasflag :regex \"v\" \"^a\"")
                               << QStringList{QStringLiteral("imap4flags"), QStringLiteral("variables"), QStringLiteral("regex")} << QString();
        // A list on its own still counts as one argument, so both entries are flags and no
        // variable is involved.
        QTest::newRow("flag list") << QStringLiteral("hasflag :is [\"a\", \"b\"]") << QStringLiteral("hasflag :is [ \"a\", \"b\" ]") << flags << QString();
        // Here the list comes first of two arguments and names variables, and "a" is the flag.
        QTest::newRow("variable list") << QStringLiteral("hasflag :is [\"v\", \"w\"] \"a\"") << QStringLiteral("hasflag :is [ \"v\", \"w\" ] \"a\"") << withVariables << QString();
        // With too many strings none is kept, unlike in the environment test, which keeps the
        // first two. The value is written empty and the variable name is left out, so variables is
        // not required.
        QTest::newRow("three strings") << QStringLiteral("hasflag :is \"a\" \"b\" \"c\"") << QStringLiteral("hasflag :is \"\"") << flags
                                       << QStringLiteral("Too many argument found for \"hasflag\", max value is 2, number of value found 3 for str\n");
        // The string of the comparator must go with it. Left behind, it would make two arguments,
        // and "i;octet" would be read as a variable name.
        QTest::newRow("comparator") << QStringLiteral("hasflag :comparator \"i;octet\" :is \"x\"") << QStringLiteral("hasflag :is \"x\"") << flags
                                    << QStringLiteral("Unknown tag \"comparator\" during parsing condition \"hasflag\"\n");
        QTest::newRow("comment") << QStringLiteral("hasflag :is \"x\" # c\n") << QStringLiteral("hasflag :is \"x\" # c") << flags << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QStringList, requirements);
        QFETCH(QString, error);
        // Announces each extension that the rows use, so the capabilities do not limit what can be
        // written back.
        ZSieveTest::TestGraphicalModeWidget page({QStringLiteral("imap4flags"), QStringLiteral("variables"), QStringLiteral("regex")});
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&page]() {
                return std::make_unique<SieveConditionHasFlag>(&page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        // Catches an extension that is missing and also one too many, which the compile check
        // below might let through.
        QCOMPARE(trip.requirements, requirements);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // A typed "\Seen" is the system flag: its backslash is escaped in the text.
    void typedFlag()
    {
        SieveConditionHasFlag hasFlag(nullptr);
        const std::unique_ptr<QWidget> param(hasFlag.createParamWidget(nullptr));
        // The C++ literal is the text \Seen with one backslash, as a user would type it, and the
        // script has to show two.
        param->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(QStringLiteral("value"))->setCode(QStringLiteral("\\Seen"));
        QCOMPARE(hasFlag.generateCode(param.get()), QStringLiteral("hasflag :is \"\\\\Seen\""));
        // The variable name is still empty. It is left out of the text instead of being written as
        // "", and variables is not asked for.
        QCOMPARE(hasFlag.requiredExtensions(param.get()), QStringList{QStringLiteral("imap4flags")});
        // Filling in the name changes the form of the test: it now takes two arguments, the
        // variable first, and needs the variables extension to compile.
        param->findChild<QLineEdit *>(QStringLiteral("variablename"))->setText(QStringLiteral("myflags"));
        const QString text = hasFlag.generateCode(param.get());
        QCOMPARE(text, QStringLiteral("hasflag :is \"myflags\" \"\\\\Seen\""));
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, hasFlag.requiredExtensions(param.get()), SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionHasFlagTest)
#include "tst_sieveconditionhasflag.moc"
