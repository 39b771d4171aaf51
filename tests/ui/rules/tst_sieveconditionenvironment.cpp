/*
 * Runs three conditions through the same tables, with the keyword of each row choosing the element
 * to build. The rows follow a script into the widget and back, or text typed into named fields out
 * to a script. Some of those scripts are finally run on a small message to see which way the test
 * decides. The elements are built without a page, so nothing here depends on announced
 * capabilities.
 */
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

using ZSieveTest::SieveTools;

namespace
{
// Gives a new element at each call, owned by the caller. A keyword that is neither environment nor
// ihave ends up as mailboxexists, so a misspelt row does not stop here but fails later, for
// instance when elements() compares the name.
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
        // Kept apart from the keyword because the two can differ: the mailboxexists test comes
        // with the extension called mailbox.
        QTest::addColumn<QString>("capability");
        QTest::addColumn<QString>("url");
        QTest::newRow("environment") << QStringLiteral("environment") << QStringLiteral("Environment") << QStringLiteral("environment") << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5183");
        QTest::newRow("ihave") << QStringLiteral("ihave") << QStringLiteral("IHave") << QStringLiteral("ihave") << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5463");
        QTest::newRow("mailboxexists") << QStringLiteral("mailboxexists") << QStringLiteral("Mailbox exists") << QStringLiteral("mailbox") << QStringLiteral("https://datatracker.ietf.org/doc/html/rfc5490#page-2");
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
        // The extension is fixed for these elements, so it is known even without a widget to read.
        QCOMPARE(element->requiredExtensions(nullptr), QStringList{capability});
        QVERIFY(!element->helpText().isEmpty());
        QCOMPARE(element->helpUrl().toString(), url);
        // Every edit of a field reaches the row.
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        // The spy listens to the element and not to the edits, so it also proves that the fields
        // are connected to it.
        QSignalSpy changed(element.get(), &ZSieveUi::SieveCondition::valueChanged);
        const QList<QLineEdit *> edits = param->findChildren<QLineEdit *>();
        // Without this check a widget with no fields would pass, since the loop would do nothing
        // and both counts would be 0.
        QVERIFY(!edits.isEmpty());
        for (QLineEdit *edit : edits) {
            // QLineEdit reports a change only when the text really differs, so the count below
            // relies on no field starting out as "x".
            edit->setText(QStringLiteral("x"));
        }
        // One signal for each field, so an edit reported twice fails just like one that is not
        // reported.
        QCOMPARE(changed.count(), edits.size());
    }

    void environmentCompletion()
    {
        ZSieveUi::SieveConditionEnvironment environment(nullptr);
        const std::unique_ptr<QWidget> param(environment.createParamWidget(nullptr));
        auto *item = param->findChild<QLineEdit *>(QStringLiteral("item"));
        QVERIFY(item && item->completer());
        QCOMPARE(item->completer()->caseSensitivity(), Qt::CaseInsensitive);
        // Sets the prefix straight on the completer, with no typing and no popup. The capitals
        // show that case is ignored: "REM" has to find "remote-host".
        item->completer()->setCompletionPrefix(QStringLiteral("REM"));
        QCOMPARE(item->completer()->currentCompletion(), QStringLiteral("remote-host"));
    }

    // Rows with an error still expect usable output: what the element cannot hold is reported and
    // left out, and the rest is written in its normal form.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        QTest::newRow("ihave one") << QStringLiteral("ihave") << QStringLiteral("ihave \"fileinto\"") << QStringLiteral("ihave \"fileinto\"") << QString();
        // The list keeps its order and comes back with a blank inside each bracket.
        QTest::newRow("ihave list") << QStringLiteral("ihave") << QStringLiteral("ihave [\"fileinto\", \"envelope\"]") << QStringLiteral("ihave [ \"fileinto\", \"envelope\" ]") << QString();
        QTest::newRow("ihave empty") << QStringLiteral("ihave") << QStringLiteral("ihave \"\"") << QStringLiteral("ihave \"\"") << QString();
        // These elements do not carry a negation. The "not" is reported like an unknown tag and
        // the test is written without it.
        QTest::newRow("ihave negated") << QStringLiteral("ihave") << QStringLiteral("not ihave \"x\"") << QStringLiteral("ihave \"x\"") << QStringLiteral("Unknown tag \"not\" during parsing condition \"ihave\"\n");
        QTest::newRow("ihave comment") << QStringLiteral("ihave") << QStringLiteral("ihave \"x\" # c\n") << QStringLiteral("ihave \"x\" # c") << QString();
        QTest::newRow("environment") << QStringLiteral("environment") << QStringLiteral("environment \"name\" \"Pigeonhole Sieve\"") << QStringLiteral("environment \"name\" \"Pigeonhole Sieve\"")
                                     << QString();
        // Without the C++ escapes the script reads environment "na\\me" "a\"b", which stands for
        // the values na\me and a"b. Both have to be unescaped on reading and escaped again on
        // writing.
        QTest::newRow("environment quote and backslash") << QStringLiteral("environment") << QStringLiteral("environment \"na\\\\me\" \"a\\\"b\"")
                                                         << QStringLiteral("environment \"na\\\\me\" \"a\\\"b\"") << QString();
        // A list is accepted as the second argument and must stay behind the item name.
        QTest::newRow("environment key list") << QStringLiteral("environment") << QStringLiteral("environment \"phase\" [\"during\", \"post\"]")
                                              << QStringLiteral("environment \"phase\" [ \"during\", \"post\" ]") << QString();
        // The first two strings keep their places as item and value. The third is left out, and
        // the report gives both the limit of 2 and the 3 strings found.
        QTest::newRow("environment three strings") << QStringLiteral("environment") << QStringLiteral("environment \"a\" \"b\" \"c\"") << QStringLiteral("environment \"a\" \"b\"")
                                                   << QStringLiteral("Too many argument found for \"environment\", max value is 2, number of value found 3 for str\n");
        // The tag is dropped, but the strings after it still have to reach their fields in the
        // right order.
        QTest::newRow("environment match type") << QStringLiteral("environment") << QStringLiteral("environment :contains \"host\" \"x\"") << QStringLiteral("environment \"host\" \"x\"")
                                                << QStringLiteral("Unknown tag \"tag\" during parsing condition \"environment\"\n");
        // Here the tag brings its own string. It has to go as well, or "i;octet" would become the
        // item and push "host" into the value.
        QTest::newRow("environment comparator") << QStringLiteral("environment") << QStringLiteral("environment :comparator \"i;octet\" \"host\" \"x\"")
                                                << QStringLiteral("environment \"host\" \"x\"") << QStringLiteral("Unknown tag \"tag\" during parsing condition \"environment\"\n");
        QTest::newRow("environment negated") << QStringLiteral("environment") << QStringLiteral("not environment \"host\" \"x\"") << QStringLiteral("environment \"host\" \"x\"")
                                             << QStringLiteral("Unknown tag \"not\" during parsing condition \"environment\"\n");
        QTest::newRow("mailbox") << QStringLiteral("mailboxexists") << QStringLiteral("mailboxexists \"INBOX/a\"") << QStringLiteral("mailboxexists \"INBOX/a\"") << QString();
        QTest::newRow("mailbox quote") << QStringLiteral("mailboxexists") << QStringLiteral("mailboxexists \"a\\\"b\\\\c\"") << QStringLiteral("mailboxexists \"a\\\"b\\\\c\"") << QString();
        QTest::newRow("mailbox list") << QStringLiteral("mailboxexists") << QStringLiteral("mailboxexists [\"a\", \"b\"]") << QStringLiteral("mailboxexists [ \"a\", \"b\" ]") << QString();
        // An empty name is still written as an argument, because the test needs one to compile.
        QTest::newRow("mailbox empty") << QStringLiteral("mailboxexists") << QStringLiteral("mailboxexists \"\"") << QStringLiteral("mailboxexists \"\"") << QString();
        QTest::newRow("mailbox negated") << QStringLiteral("mailboxexists") << QStringLiteral("not mailboxexists \"a\"") << QStringLiteral("mailboxexists \"a\"")
                                         << QStringLiteral("Unknown tag \"not\" during parsing condition \"mailboxexists\"\n");
    }

    void roundTrip()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // The lambda refers to the keyword of the current row, so each element the helper asks for
        // is of the same kind.
        const ZSieveTest::RoundTrip trip = ZSieveTest::roundTripCondition(
            [&]() {
                return make(keyword);
            },
            script);
        // Checked first, because the texts compared below mean little if the trip itself failed.
        QVERIFY2(trip.ok, qPrintable(trip.error));
        QCOMPARE(trip.generated, generated);
        // The second pass starts from normalised text and must leave it alone. A list that gained
        // blanks or backslashes each time would pass the line above and fail here.
        QCOMPARE(trip.regenerated, generated);
        QCOMPARE(trip.error, error);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(trip.generated, trip.requirements, SieveTools::Element::Test);
    }

    // What a user types is written as valid Sieve: quotes and backslashes escaped, the ihave
    // names split at "," as typed.
    void typed_data()
    {
        QTest::addColumn<QString>("keyword");
        // Pairs in one flat list, the object name of a field followed by the text to type into it.
        // Four entries therefore fill two fields.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("generated");
        QTest::newRow("ihave two") << QStringLiteral("ihave") << QStringList{QStringLiteral("edit"), QStringLiteral("fileinto,envelope")} << QStringLiteral("ihave [ \"fileinto\", \"envelope\" ]");
        // Only the comma separates, so the blank after it becomes part of the second name. The
        // value field of the body test differs here and drops such a blank.
        QTest::newRow("ihave blank kept") << QStringLiteral("ihave") << QStringList{QStringLiteral("edit"), QStringLiteral("fileinto, envelope")} << QStringLiteral("ihave [ \"fileinto\", \" envelope\" ]");
        QTest::newRow("ihave quote") << QStringLiteral("ihave") << QStringList{QStringLiteral("edit"), QStringLiteral("a\"b")} << QStringLiteral("ihave \"a\\\"b\"");
        QTest::newRow("environment quote") << QStringLiteral("environment") << QStringList{QStringLiteral("item"), QStringLiteral("host"), QStringLiteral("value"), QStringLiteral("say \"hi\" \\o/")}
                                           << QStringLiteral("environment \"host\" \"say \\\"hi\\\" \\\\o/\"");
        // No pairs, so nothing is typed. Both strings are still written, since the test tells item
        // and value apart by position alone.
        QTest::newRow("environment empty") << QStringLiteral("environment") << QStringList() << QStringLiteral("environment \"\" \"\"");
        QTest::newRow("mailbox backslash") << QStringLiteral("mailboxexists") << QStringList{QStringLiteral("edit"), QStringLiteral("c:\\")} << QStringLiteral("mailboxexists \"c:\\\\\"");
    }

    void typed()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, fields);
        QFETCH(QString, generated);
        const auto element = make(keyword);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        // Steps from pair to pair. An empty list fails the condition at once, as 0 + 1 is not
        // below 0.
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            auto *edit = param->findChild<QLineEdit *>(fields.at(i));
            // QVERIFY leaves the function on failure, so a wrong field name in a row is reported
            // instead of being used as a null pointer.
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
        // Whether the test should be true for the message that behaviour() sends through the
        // script.
        QTest::addColumn<bool>("hit");
        QTest::newRow("ihave listed") << QStringLiteral("ihave") << QStringList{QStringLiteral("edit"), QStringLiteral("fileinto,envelope")} << true;
        // One unknown name is enough to make ihave false, even though fileinto beside it is
        // supported.
        QTest::newRow("ihave unknown") << QStringLiteral("ihave") << QStringList{QStringLiteral("edit"), QStringLiteral("fileinto,nosuchextension")} << false;
        QTest::newRow("environment name") << QStringLiteral("environment") << QStringList{QStringLiteral("item"), QStringLiteral("name"), QStringLiteral("value"), QStringLiteral("Pigeonhole Sieve")} << true;
        // With no match type the comparison is for equality, so the beginning of the value is not
        // enough.
        QTest::newRow("environment other") << QStringLiteral("environment") << QStringList{QStringLiteral("item"), QStringLiteral("name"), QStringLiteral("value"), QStringLiteral("Pigeonhole")} << false;
    }

    void behaviour()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, fields);
        QFETCH(bool, hit);
        // This test has to execute scripts. Where the tools for that are not available it is
        // skipped with the reason instead of failing.
        const QString missing = SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        const auto element = make(keyword);
        const std::unique_ptr<QWidget> param(element->createParamWidget(nullptr));
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
            param->findChild<QLineEdit *>(fields.at(i))->setText(fields.at(i + 1));
        }
        // The script files the message into a folder, which needs fileinto no matter which test is
        // being tried, so it is added to the extensions of the element.
        const QStringList requirements = element->requiredExtensions(param.get()) << QStringLiteral("fileinto");
        // For ihave the first line becomes require ["ihave", "fileinto"]; since the join supplies
        // the inner quotes and the pattern the outer ones. Passing both texts to one arg() call
        // replaces them in a single pass, so a percent sign in the generated code is not taken for
        // a placeholder.
        const QString script = QStringLiteral("require [\"%1\"];\nif %2\n{\n    fileinto \"hit\";\n}\n").arg(requirements.join(QStringLiteral("\", \"")), element->generateCode(param.get()));
        const SieveTools::Run run = SieveTools::run(script.toUtf8(), "From: a@example.org\nSubject: x\n\nbody\n");
        // Has to come before the check of the actions: a script that did not run stores nothing,
        // and the rows expecting false would pass for the wrong reason.
        QVERIFY2(run.ok, qPrintable(run.output));
        // The folder is used only inside the if block, so its name among the actions tells whether
        // the test was true. Comparing with hit covers both directions, and a failure prints the
        // script with its actions.
        QVERIFY2(run.actions.contains(QStringLiteral("store message in folder: hit")) == hit, qPrintable(script + run.actions));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveConditionEnvironmentTest)
#include "tst_sieveconditionenvironment.moc"
