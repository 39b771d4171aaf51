#include "conditions/sieveconditionhasflag.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectmatchtypecombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveConditionHasFlag;

class SieveConditionHasFlagTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        SieveConditionHasFlag hasFlag(nullptr);
        QCOMPARE(hasFlag.name(), u"hasflag"_s);
        QCOMPARE(hasFlag.label(), u"Has Flag"_s);
        QVERIFY(hasFlag.helpText().startsWith(u"The hasflag test"_s));
        QCOMPARE(hasFlag.helpUrl().toString(), u"https://datatracker.ietf.org/doc/html/rfc5232#page-5"_s);
    }

    // The test belongs to imap4flags: a server with variables alone, or with the old imapflags,
    // cannot run it.
    void gate_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("offered");
        QTest::newRow("imap4flags") << QStringList{u"imap4flags"_s} << true;
        QTest::newRow("variables only") << QStringList{u"variables"_s} << false;
        QTest::newRow("imapflags only") << QStringList{u"imapflags"_s, u"variables"_s} << false;
    }

    void gate()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, offered);
        ZSieveTest::TestGraphicalModeWidget page(capabilities);
        QCOMPARE(SieveConditionHasFlag(&page).isOffered(), offered);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QStringList>("requirements");
        QTest::addColumn<QString>("error");
        const QStringList flags{u"imap4flags"_s};
        const QStringList withVariables{u"imap4flags"_s, u"variables"_s};
        QTest::newRow("system flag") << u"hasflag :contains \"myflags\" \"\\\\Seen\""_s << u"hasflag :contains \"myflags\" \"\\\\Seen\""_s << withVariables
                                     << QString();
        QTest::newRow("internal variable") << u"hasflag \"\\\\Seen\""_s << u"hasflag :is \"\\\\Seen\""_s << flags << QString();
        QTest::newRow("negated") << u"not hasflag :is \"x\""_s << u"not hasflag :is \"x\""_s << flags << QString();
        QTest::newRow("negated, no tag") << u"not hasflag \"x\""_s << u"not hasflag :is \"x\""_s << flags << QString();
        QTest::newRow("regex") << u"hasflag :regex \"v\" \"^a\""_s << u"hasflag :regex \"v\" \"^a\""_s
                               << QStringList{u"imap4flags"_s, u"variables"_s, u"regex"_s} << QString();
        QTest::newRow("flag list") << u"hasflag :is [\"a\", \"b\"]"_s << u"hasflag :is [ \"a\", \"b\" ]"_s << flags << QString();
        QTest::newRow("variable list") << u"hasflag :is [\"v\", \"w\"] \"a\""_s << u"hasflag :is [ \"v\", \"w\" ] \"a\""_s << withVariables << QString();
        QTest::newRow("three strings") << u"hasflag :is \"a\" \"b\" \"c\""_s << u"hasflag :is \"\""_s << flags
                                       << u"Too many argument found for \"hasflag\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("comparator") << u"hasflag :comparator \"i;octet\" :is \"x\""_s << u"hasflag :is \"x\""_s << flags
                                    << u"Unknown tag \"comparator\" during parsing condition \"hasflag\"\n"_s;
        QTest::newRow("comment") << u"hasflag :is \"x\" # c\n"_s << u"hasflag :is \"x\" # c"_s << flags << QString();
    }

    void roundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QStringList, requirements);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page({u"imap4flags"_s, u"variables"_s, u"regex"_s});
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&page]() {
                return std::make_unique<SieveConditionHasFlag>(&page);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.requirements, requirements);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // A typed "\Seen" is the system flag: its backslash is escaped in the text.
    void typedFlag()
    {
        SieveConditionHasFlag hasFlag(nullptr);
        const std::unique_ptr<QWidget> param(hasFlag.createParamWidget(nullptr));
        param->findChild<ZSieveUi::AbstractRegexpEditorLineEdit *>(u"value"_s)->setCode(u"\\Seen"_s);
        QCOMPARE(hasFlag.generateCode(param.get()), u"hasflag :is \"\\\\Seen\""_s);
        QCOMPARE(hasFlag.requiredExtensions(param.get()), QStringList{u"imap4flags"_s});
        param->findChild<QLineEdit *>(u"variablename"_s)->setText(u"myflags"_s);
        const QString text = hasFlag.generateCode(param.get());
        QCOMPARE(text, u"hasflag :is \"myflags\" \"\\\\Seen\""_s);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, hasFlag.requiredExtensions(param.get()), SieveTools::Element::Test);
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionHasFlagTest)
#include "tst_sieveconditionhasflag.moc"
