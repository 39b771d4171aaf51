#include "conditions/sieveconditionenvironment.h"
#include "conditions/sieveconditionihave.h"
#include "conditions/sieveconditionmailboxexists.h"
#include "ruletestsupport.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveTest::SieveTools;

namespace
{
std::unique_ptr<ZSieveUi::SieveCondition> make(const QString &keyword)
{
    if (keyword == QLatin1String("environment")) {
        return std::make_unique<ZSieveUi::SieveConditionEnvironment>(nullptr);
    }
    if (keyword == QLatin1String("ihave")) {
        return std::make_unique<ZSieveUi::SieveConditionIhave>(nullptr);
    }
    return std::make_unique<ZSieveUi::SieveConditionMailboxExists>(nullptr);
}
}

// The environment, ihave and mailboxexists tests: plain text fields, no match type.
class SieveConditionEnvironmentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void elements_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("url");
        QTest::newRow("environment") << u"environment"_s << u"Environment"_s << u"environment"_s << u"https://datatracker.ietf.org/doc/html/rfc5183"_s;
        QTest::newRow("ihave") << u"ihave"_s << u"IHave"_s << u"ihave"_s << u"https://datatracker.ietf.org/doc/html/rfc5463"_s;
        QTest::newRow("mailboxexists") << u"mailboxexists"_s << u"Mailbox exists"_s << u"mailbox"_s << u"https://datatracker.ietf.org/doc/html/rfc5490#page-2"_s;
    }

    void elements()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, label);
        QFETCH(QString, capability);
        QFETCH(QString, url);
        const auto element = make(keyword);
        QCOMPARE(element->name(), keyword);
        QCOMPARE(element->label(), label);
        QVERIFY(element->checksServerCapability());
        QCOMPARE(element->serverCapability(), capability);
        QCOMPARE(element->requiredExtensions(nullptr), QStringList{capability});
        QVERIFY(!element->helpText().isEmpty());
        QCOMPARE(element->helpUrl().toString(), url);
        // Every edit of a field reaches the row.
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        QSignalSpy changed(element.get(), &ZSieveUi::SieveCondition::valueChanged);
        const QList<QLineEdit *> edits = param->findChildren<QLineEdit *>();
        QVERIFY(!edits.isEmpty());
        for (QLineEdit *edit : edits) {
            edit->setText(u"x"_s);
        }
        QCOMPARE(changed.count(), edits.size());
    }

    void environmentCompletion()
    {
        ZSieveUi::SieveConditionEnvironment environment(nullptr);
        const std::unique_ptr<QWidget> param(environment.createParamWidget(nullptr));
        auto *item = param->findChild<QLineEdit *>(u"item"_s);
        QVERIFY(item && item->completer());
        QCOMPARE(item->completer()->caseSensitivity(), Qt::CaseInsensitive);
        item->completer()->setCompletionPrefix(u"REM"_s);
        QCOMPARE(item->completer()->currentCompletion(), u"remote-host"_s);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("ihave one") << u"ihave"_s << u"ihave \"fileinto\""_s << u"ihave \"fileinto\""_s << QString();
        QTest::newRow("ihave list") << u"ihave"_s << u"ihave [\"fileinto\", \"envelope\"]"_s << u"ihave [ \"fileinto\", \"envelope\" ]"_s << QString();
        QTest::newRow("ihave empty") << u"ihave"_s << u"ihave \"\""_s << u"ihave \"\""_s << QString();
        QTest::newRow("ihave negated") << u"ihave"_s << u"not ihave \"x\""_s << u"ihave \"x\""_s << u"Unknown tag \"not\" during parsing condition \"ihave\"\n"_s;
        QTest::newRow("ihave comment") << u"ihave"_s << u"ihave \"x\" # c\n"_s << u"ihave \"x\" # c"_s << QString();
        QTest::newRow("environment") << u"environment"_s << u"environment \"name\" \"Pigeonhole Sieve\""_s << u"environment \"name\" \"Pigeonhole Sieve\""_s
                                     << QString();
        QTest::newRow("environment quote and backslash") << u"environment"_s << u"environment \"na\\\\me\" \"a\\\"b\""_s
                                                         << u"environment \"na\\\\me\" \"a\\\"b\""_s << QString();
        QTest::newRow("environment key list") << u"environment"_s << u"environment \"phase\" [\"during\", \"post\"]"_s
                                              << u"environment \"phase\" [ \"during\", \"post\" ]"_s << QString();
        QTest::newRow("environment three strings") << u"environment"_s << u"environment \"a\" \"b\" \"c\""_s << u"environment \"a\" \"b\""_s
                                                   << u"Too many argument found for \"environment\", max value is 2, number of value found 3 for str\n"_s;
        QTest::newRow("environment match type") << u"environment"_s << u"environment :contains \"host\" \"x\""_s << u"environment \"host\" \"x\""_s
                                                << u"Unknown tag \"tag\" during parsing condition \"environment\"\n"_s;
        QTest::newRow("environment comparator") << u"environment"_s << u"environment :comparator \"i;octet\" \"host\" \"x\""_s
                                                << u"environment \"host\" \"x\""_s << u"Unknown tag \"tag\" during parsing condition \"environment\"\n"_s;
        QTest::newRow("environment negated") << u"environment"_s << u"not environment \"host\" \"x\""_s << u"environment \"host\" \"x\""_s
                                             << u"Unknown tag \"not\" during parsing condition \"environment\"\n"_s;
        QTest::newRow("mailbox") << u"mailboxexists"_s << u"mailboxexists \"INBOX/a\""_s << u"mailboxexists \"INBOX/a\""_s << QString();
        QTest::newRow("mailbox quote") << u"mailboxexists"_s << u"mailboxexists \"a\\\"b\\\\c\""_s << u"mailboxexists \"a\\\"b\\\\c\""_s << QString();
        QTest::newRow("mailbox list") << u"mailboxexists"_s << u"mailboxexists [\"a\", \"b\"]"_s << u"mailboxexists [ \"a\", \"b\" ]"_s << QString();
        QTest::newRow("mailbox empty") << u"mailboxexists"_s << u"mailboxexists \"\""_s << u"mailboxexists \"\""_s << QString();
        QTest::newRow("mailbox negated") << u"mailboxexists"_s << u"not mailboxexists \"a\""_s << u"mailboxexists \"a\""_s
                                         << u"Unknown tag \"not\" during parsing condition \"mailboxexists\"\n"_s;
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return make(keyword);
            },
            script);
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // What a user types is written as valid Sieve: quotes and backslashes escaped, the ihave
    // names split at "," as typed.
    void typed_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("generated");
        QTest::newRow("ihave two") << u"ihave"_s << QStringList{u"edit"_s, u"fileinto,envelope"_s} << u"ihave [ \"fileinto\", \"envelope\" ]"_s;
        QTest::newRow("ihave blank kept") << u"ihave"_s << QStringList{u"edit"_s, u"fileinto, envelope"_s} << u"ihave [ \"fileinto\", \" envelope\" ]"_s;
        QTest::newRow("ihave quote") << u"ihave"_s << QStringList{u"edit"_s, u"a\"b"_s} << u"ihave \"a\\\"b\""_s;
        QTest::newRow("environment quote") << u"environment"_s << QStringList{u"item"_s, u"host"_s, u"value"_s, u"say \"hi\" \\o/"_s}
                                           << u"environment \"host\" \"say \\\"hi\\\" \\\\o/\""_s;
        QTest::newRow("environment empty") << u"environment"_s << QStringList() << u"environment \"\" \"\""_s;
        QTest::newRow("mailbox backslash") << u"mailboxexists"_s << QStringList{u"edit"_s, u"c:\\"_s} << u"mailboxexists \"c:\\\\\""_s;
    }

    void typed()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, fields);
        QFETCH(QString, generated);
        const auto element = make(keyword);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            auto *edit = param->findChild<QLineEdit *>(fields.at(i));
            QVERIFY(edit);
            edit->setText(fields.at(i + 1));
        }
        const QString text = element->generateCode(param.get());
        QCOMPARE(text, generated);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(text, element->requiredExtensions(param.get()), SieveTools::Element::Test);
    }

    // The written tests decide as Sieve means them.
    void behaviour_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("hit");
        QTest::newRow("ihave listed") << u"ihave"_s << QStringList{u"edit"_s, u"fileinto,envelope"_s} << true;
        QTest::newRow("ihave unknown") << u"ihave"_s << QStringList{u"edit"_s, u"fileinto,nosuchextension"_s} << false;
        QTest::newRow("environment name") << u"environment"_s << QStringList{u"item"_s, u"name"_s, u"value"_s, u"Pigeonhole Sieve"_s} << true;
        QTest::newRow("environment other") << u"environment"_s << QStringList{u"item"_s, u"name"_s, u"value"_s, u"Pigeonhole"_s} << false;
    }

    void behaviour()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, fields);
        QFETCH(bool, hit);
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        const auto element = make(keyword);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            param->findChild<QLineEdit *>(fields.at(i))->setText(fields.at(i + 1));
        }
        const QStringList requirements = element->requiredExtensions(param.get()) << u"fileinto"_s;
        const QString script = u"require [\"%1\"];\nif %2\n{\n    fileinto \"hit\";\n}\n"_s.arg(requirements.join(u"\", \""_s), element->generateCode(param.get()));
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), "From: a@example.org\nSubject: x\n\nbody\n");
        QVERIFY2(run.ok, qPrintable(run.output));
        QVERIFY2(run.actions.contains(u"store message in folder: hit"_s) == hit, qPrintable(script + run.actions));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionEnvironmentTest)
#include "tst_sieveconditionenvironment.moc"
