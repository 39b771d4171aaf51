#include "actions/sieveactionsetvariable.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "widgets/selectargumentcombobox.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;
using ZSieveUi::SieveActionSetVariable;

namespace
{
const QStringList kWithRegex{u"variables"_s, u"regex"_s};
}

class SieveActionSetVariableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void element()
    {
        SieveActionSetVariable set(nullptr);
        QCOMPARE(set.name(), u"set"_s);
        QCOMPARE(set.label(), u"Variable"_s);
        QCOMPARE(set.serverCapability(), u"variables"_s);
        QCOMPARE(set.helpUrl().toString(), u"https://datatracker.ietf.org/doc/html/rfc5229"_s);
        QVERIFY(!set.helpText().contains(u":regex"_s));
        const std::unique_ptr<QWidget> param(set.createParamWidget(nullptr));
        QVERIFY(!param->findChild<QCheckBox *>(u"regexprotect"_s));
        QCOMPARE(param->findChild<ZSieveUi::SelectVariableModifierComboBox *>(u"modifier"_s)->count(), 7);
        ZSieveTest::TestGraphicalModeWidget page(kWithRegex);
        SieveActionSetVariable withRegex(&page);
        QVERIFY(withRegex.helpText().endsWith(u"is prefixed with \\ in the expansion"_s));
        const std::unique_ptr<QWidget> regexParam(withRegex.createParamWidget(nullptr));
        QVERIFY(regexParam->findChild<QCheckBox *>(u"regexprotect"_s));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QStringList>("requirements");
        QTest::addColumn<QString>("error");
        const QStringList variables{u"variables"_s};
        QTest::newRow("plain") << QStringList() << u"set \"name\" \"value\";"_s << u"set \"name\" \"value\";"_s << variables << QString();
        QTest::newRow("upper") << QStringList() << u"set :upper \"name\" \"value\";"_s << u"set :upper \"name\" \"value\";"_s << variables << QString();
        QTest::newRow("length") << QStringList() << u"set :length \"n\" \"abc\";"_s << u"set :length \"n\" \"abc\";"_s << variables << QString();
        QTest::newRow("quotewildcard") << QStringList() << u"set :quotewildcard \"n\" \"a*\";"_s << u"set :quotewildcard \"n\" \"a*\";"_s << variables
                                       << QString();
        QTest::newRow("backslash and quote") << QStringList() << u"set \"n\" \"a\\\\b\\\"c\";"_s << u"set \"n\" \"a\\\\b\\\"c\";"_s << variables << QString();
        QTest::newRow("one string") << QStringList() << u"set \"n\";"_s << u"set \"n\" \"\";"_s << variables << QString();
        QTest::newRow("upper case modifier") << QStringList() << u"set :LOWER \"n\" \"v\";"_s << u"set \"n\" \"v\";"_s << variables
                                             << u"Cannot find item \":LOWER\" in widget \"set\"\n"_s;
        QTest::newRow("quoteregex without regex") << QStringList() << u"set :quoteregex \"n\" \"a.b\";"_s << u"set \"n\" \"a.b\";"_s << variables
                                                  << u"Script needs regex support, but server does not have it.\n"_s;
        QTest::newRow("quoteregex") << kWithRegex << u"set :quoteregex \"n\" \"a.b\";"_s << u"set :quoteregex \"n\" \"a.b\";"_s
                                    << QStringList{u"variables"_s, u"regex"_s} << QString();
        QTest::newRow("third string") << QStringList() << u"set \"n\" \"v\" \"w\";"_s << u"set \"n\" \"v\";"_s << variables
                                      << u"Too many arguments found for \"set\", max value is 2, number of value found 3 for str\n"_s;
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
        QCOMPARE(trip.requirements, requirements);
        QCOMPARE(trip.error, error);
        // The compiler here has no ":quoteregex".
        if (!trip.generated.contains(u":quoteregex"_s)) {
            ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Action);
        }
    }

    void localVariable()
    {
        SieveActionSetVariable set(nullptr);
        QWidget row;
        QWidget *param = set.createParamWidget(&row);
        set.setLocalVariable(&row, {u"greeting"_s, u"say \"hi\" \\o/"_s});
        QCOMPARE(set.generateCode(param), u"set \"greeting\" \"say \\\"hi\\\" \\\\o/\";"_s);
    }

    // A modifier changes the value as Sieve means it.
    void behaviour_data()
    {
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << QString() << u"Mixed Case"_s << u"Mixed Case"_s;
        QTest::newRow("upper") << u":upper"_s << u"Mixed Case"_s << u"MIXED CASE"_s;
        QTest::newRow("lower first") << u":lowerfirst"_s << u"Mixed Case"_s << u"mixed Case"_s;
        QTest::newRow("length") << u":length"_s << u"Mixed Case"_s << u"10"_s;
        QTest::newRow("backslash typed") << QString() << u"a\\b"_s << u"a\\b"_s;
    }

    void behaviour()
    {
        QFETCH(QString, modifier);
        QFETCH(QString, value);
        QFETCH(QString, folder);
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        SieveActionSetVariable set(nullptr);
        const std::unique_ptr<QWidget> param(set.createParamWidget(nullptr));
        auto *modifiers = param->findChild<ZSieveUi::SelectVariableModifierComboBox *>(u"modifier"_s);
        modifiers->setCurrentIndex(modifiers->findData(modifier));
        param->findChild<QLineEdit *>(u"value"_s)->setText(u"v"_s);
        param->findChild<QLineEdit *>(u"variable"_s)->setText(value);
        const QString script = u"require [\"variables\", \"fileinto\"];\n%1\nfileinto \"${v}\";\n"_s.arg(set.generateCode(param.get()));
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), "From: a@example.org\nSubject: x\n\nbody\n");
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(u"store message in folder: "_s + folder), qPrintable(script + run.actions));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveActionSetVariableTest)
#include "tst_sieveactionsetvariable.moc"
