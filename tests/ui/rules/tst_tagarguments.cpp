/*
 * Loads short scripts into conditions and actions and compares the code they write back, with tags
 * whose argument is missing or preceded by a comment. Each row names a keyword, and load asks
 * makeCondition first and makeAction second, so the two factories together decide which loader
 * runs. Expected messages are compared in full as well, because an unsupported tag must be
 * reported while the rest of the statement still loads. The page handed to each element offers a
 * fixed list of capabilities shared by all rows.
 */
#include "actions/sieveactionbreak.h"
#include "actions/sieveactiondeleteheader.h"
#include "actions/sieveactionenclose.h"
#include "actions/sieveactionnotify.h"
#include "actions/sieveactionreplace.h"
#include "conditions/sieveconditionenvironment.h"
#include "conditions/sieveconditionhasflag.h"
#include "conditions/sieveconditionmetadata.h"
#include "conditions/sieveconditionspamtest.h"
#include "ruletestsupport.h"
#include "ztestmain.h"

#include <QTest>

using namespace ZSieveUi;

namespace
{
// Capabilities are extension names, which often differ from the keyword: "hasflag" belongs to
// "imap4flags", "deleteheader" to "editheader", "notify" to "enotify" and "break" to
// "foreverypart". A row for a new keyword may need its extension added here.
const QStringList kCapabilities{QStringLiteral("environment"), QStringLiteral("spamtest"), QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric"), QStringLiteral("imap4flags"),
                                QStringLiteral("mboxmetadata"), QStringLiteral("editheader"), QStringLiteral("enclose"), QStringLiteral("replace"), QStringLiteral("enotify"), QStringLiteral("foreverypart")};

// Returns null for a keyword that is not a condition. load relies on this to go on to makeAction,
// so a keyword must not appear in both functions.
std::unique_ptr<SieveCondition> makeCondition(const QString &keyword, SieveEditorGraphicalModeWidgetAbstract *page)
{
    if (keyword == QLatin1String("environment")) {
        return std::make_unique<SieveConditionEnvironment>(page);
    }
    if (keyword == QLatin1String("spamtest")) {
        return std::make_unique<SieveConditionSpamTest>(page);
    }
    if (keyword == QLatin1String("hasflag")) {
        return std::make_unique<SieveConditionHasFlag>(page);
    }
    if (keyword == QLatin1String("metadata")) {
        return std::make_unique<SieveConditionMetaData>(page);
    }
    return {};
}

std::unique_ptr<SieveAction> makeAction(const QString &keyword, SieveEditorGraphicalModeWidgetAbstract *page)
{
    if (keyword == QLatin1String("break")) {
        return std::make_unique<SieveActionBreak>(page);
    }
    if (keyword == QLatin1String("replace")) {
        return std::make_unique<SieveActionReplace>(page);
    }
    if (keyword == QLatin1String("enclose")) {
        return std::make_unique<SieveActionEnclose>(page);
    }
    if (keyword == QLatin1String("notify")) {
        return std::make_unique<SieveActionNotify>(page);
    }
    if (keyword == QLatin1String("deleteheader")) {
        return std::make_unique<SieveActionDeleteHeader>(page);
    }
    return {};
}
}

// A tag that takes an argument, in every loader that does not share the header test's walk:
// left without its argument as the last child, the loader stops at its own element's end and
// leaves the next statement alone; with a comment before its argument, the comment stays a
// comment and the argument is not taken for a positional value.
class TagArgumentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void load_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("generated");
        QTest::addColumn<QString>("error");
        // Puts the test into a complete "if" block, because a test cannot stand alone in a script.
        // The "stop" and "keep" after it are what a loader would run into if it read past the end
        // of its own element.
        const auto test = [](const char *name, const QString &keyword, const QString &testText, const QString &generated, const QString &error = {}) {
            QTest::newRow(name) << keyword << QStringLiteral("if %1 {\n    stop;\n}\nkeep;\n").arg(testText) << generated << error;
        };
        // The trailing "keep" is the next statement that the action's loader must leave alone. The
        // statement passed in brings its own semicolon.
        const auto action = [](const char *name, const QString &keyword, const QString &statement, const QString &generated, const QString &error = {}) {
            QTest::newRow(name) << keyword << statement + QStringLiteral("\nkeep;\n") << generated << error;
        };
        // The "%1" is filled in by the rows with the condition's keyword. The closing newline is
        // part of the message and has to match too.
        const QString unknownComparator = QStringLiteral("Unknown tag \"comparator\" during parsing condition \"%1\"\n");
        const QString unknownEnvironmentTag = QStringLiteral("Unknown tag \"tag\" during parsing condition \"environment\"\n");
        test("environment, comparator last", QStringLiteral("environment"), QStringLiteral("environment \"name\" \"x\" :comparator"), QStringLiteral("environment \"name\" \"x\""),
             unknownEnvironmentTag);
        // "i;octet" belongs to the unsupported tag and must be dropped with it. If the comment hid
        // that link, "i;octet" would be taken as the first positional value and push "name" and
        // "x" one place along.
        test("environment, comment before the comparator's name", QStringLiteral("environment"), QStringLiteral("environment :comparator # c\n \"i;octet\" \"name\" \"x\""),
             QStringLiteral("environment \"name\" \"x\" # c"), unknownEnvironmentTag);
        // The missing relation is looked up as an empty string, which gives the message, and the
        // widget stays on "gt". The comparator is written although the script has none.
        test("spamtest, relation last", QStringLiteral("spamtest"), QStringLiteral("spamtest \"3\" :value"), QStringLiteral("spamtest :value \"gt\" :comparator \"i;ascii-numeric\" \"3\""),
             QStringLiteral("Cannot find item \"\" in widget \"spamtest\"\n"));
        // "ge" has to be found behind the comment. Otherwise it could be taken for the compared
        // value in place of "3". The comment itself moves to the end of the generated test.
        test("spamtest, comment before the relation", QStringLiteral("spamtest"), QStringLiteral("spamtest :value # c\n \"ge\" \"3\""),
             QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"3\" # c"));
        test("spamtest, comment before the comparator's name", QStringLiteral("spamtest"),
             QStringLiteral("spamtest :value \"ge\" :comparator # c\n \"i;ascii-numeric\" \"3\""),
             QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"3\" # c"));
        // The script has no match type, so the ":is" in the result comes from the widget's
        // default.
        test("hasflag, comparator last", QStringLiteral("hasflag"), QStringLiteral("hasflag \"a\" :comparator"), QStringLiteral("hasflag :is \"a\""), unknownComparator.arg(QStringLiteral("hasflag")));
        test("hasflag, comment before the comparator's name", QStringLiteral("hasflag"), QStringLiteral("hasflag :comparator # c\n \"i;octet\" :is \"a\""), QStringLiteral("hasflag :is \"a\" # c"), unknownComparator.arg(QStringLiteral("hasflag")));
        test("metadata, comparator last", QStringLiteral("metadata"), QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"v\" :comparator"),
             QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"v\""), unknownComparator.arg(QStringLiteral("metadata")));
        // Three positional strings follow the comparator here, so one wrongly counted "i;octet"
        // would shift mailbox, annotation and value together.
        test("metadata, comment before the comparator's name", QStringLiteral("metadata"),
             QStringLiteral("metadata :comparator # c\n \"i;octet\" :is \"INBOX\" \"/private/x\" \"v\""),
             QStringLiteral("metadata :is \"INBOX\" \"/private/x\" \"v\" # c"), unknownComparator.arg(QStringLiteral("metadata")));
        // The expected result whenever the extra tag is dropped: the method must survive
        // unchanged, whether the tag stands before or after it.
        const QString methodOnly = QStringLiteral("notify \"mailto:a@example.org\";");
        const QString unknownOptions = QStringLiteral("An unknown tag value \"options\" was found during parsing action \"notify\".\n");
        // The script gives only the header name; the ":is" and the empty value are filled in when
        // the code is written.
        const QString headerOnly = QStringLiteral("deleteheader :is \"X\" \"\";");
        const QString unknownActionComparator = QStringLiteral("An unknown tag \"comparator\" was found during parsing action \"deleteheader\".\n");
        // A ":name" without a value is dropped without a message, leaving a plain "break".
        action("break, name last", QStringLiteral("break"), QStringLiteral("break :name;"), QStringLiteral("break;"));
        // For actions the generated code does not contain the comment, unlike the conditions
        // above. What counts is that "loop" is still taken as the name.
        action("break, comment before the name", QStringLiteral("break"), QStringLiteral("break :name # c\n \"loop\";"), QStringLiteral("break :name \"loop\";"));
        // The body is written as a Sieve multi-line string, which ends with a line holding a
        // single dot. The semicolon therefore lands on a line of its own, even for a one-word
        // body.
        action("replace, subject last", QStringLiteral("replace"), QStringLiteral("replace \"text\" :subject;"), QStringLiteral("replace text:\ntext\n.\n;\n"));
        action("replace, comment before the sender", QStringLiteral("replace"), QStringLiteral("replace :from # c\n \"a@example.org\" \"text\";"),
               QStringLiteral("replace :from \"a@example.org\" text:\ntext\n.\n;\n"));
        action("enclose, headers last", QStringLiteral("enclose"), QStringLiteral("enclose \"text\" :headers;"), QStringLiteral("enclose text:\ntext\n.\n;\n"));
        // Two strings follow the tag: "s" must become the subject and "text" the body. Taking the
        // comment for the argument would leave "s" as a positional value.
        action("enclose, comment before the subject", QStringLiteral("enclose"), QStringLiteral("enclose :subject # c\n \"s\" \"text\";"), QStringLiteral("enclose :subject \"s\" text:\ntext\n.\n;\n"));
        // The argument is a string list here, so the step over the comment must work for lists as
        // well as for single strings. The list is written back with spaces inside its brackets.
        action("enclose, comment before the headers", QStringLiteral("enclose"), QStringLiteral("enclose :headers # c\n [\"a\", \"b\"] \"text\";"),
               QStringLiteral("enclose :headers [ \"a\", \"b\" ] text:\ntext\n.\n;\n"));
        action("notify, message last", QStringLiteral("notify"), QStringLiteral("notify \"mailto:a@example.org\" :message;"), methodOnly);
        action("notify, importance last", QStringLiteral("notify"), QStringLiteral("notify \"mailto:a@example.org\" :importance;"), methodOnly);
        // Unlike ":message" and ":importance", ":options" is not supported by the action, so it is
        // reported even when it has no value.
        action("notify, options last", QStringLiteral("notify"), QStringLiteral("notify \"mailto:a@example.org\" :options;"), methodOnly, unknownOptions);
        action("notify, comment before the message", QStringLiteral("notify"), QStringLiteral("notify :message # c\n \"hi\" \"mailto:a@example.org\";"),
               QStringLiteral("notify :message \"hi\" \"mailto:a@example.org\";"));
        // The list after the unsupported tag has to be skipped along with it, so that the method
        // is still the mailto address and not "x".
        action("notify, comment before the options", QStringLiteral("notify"), QStringLiteral("notify :options # c\n [\"x\"] \"mailto:a@example.org\";"), methodOnly, unknownOptions);
        action("deleteheader, comparator last", QStringLiteral("deleteheader"), QStringLiteral("deleteheader \"X\" :comparator;"), headerOnly, unknownActionComparator);
        // "i;octet" must go with the unsupported comparator; otherwise it would end up as the
        // header name instead of "X".
        action("deleteheader, comment before the comparator's name", QStringLiteral("deleteheader"), QStringLiteral("deleteheader :comparator # c\n \"i;octet\" \"X\";"),
               headerOnly, unknownActionComparator);
    }

    void load()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, script);
        QFETCH(QString, generated);
        QFETCH(QString, error);
        // Declared before the condition or action, so it outlives the element that was given its
        // address.
        ZSieveTest::TestGraphicalModeWidget page(kCapabilities);
        QString written;
        ZSieveTest::Loaded loaded;
        // The condition exists only until the end of the whole if statement. Its code is therefore
        // generated inside the branch, and the results are kept in variables declared outside.
        if (const std::unique_ptr<SieveCondition> condition = makeCondition(keyword, &page)) {
            loaded = ZSieveTest::loadCondition(*condition, script);
            if (loaded.ok) {
                written = condition->generateCode(loaded.paramWidget);
            }
        } else {
            const std::unique_ptr<SieveAction> action = makeAction(keyword, &page);
            // Stops here for a keyword that neither factory knows, before the pointer is
            // dereferenced.
            QVERIFY(action);
            // "break" is a control command in Sieve and not an action, so its script has to go
            // through the loader for controls.
            loaded = keyword == QLatin1String("break") ? ZSieveTest::loadControl(*action, script) : ZSieveTest::loadAction(*action, script);
            if (loaded.ok) {
                written = action->generateCode(loaded.paramWidget);
            }
        }
        // The error text has two uses: after a failed load it explains the failure, and after a
        // successful one it holds the loader's messages, which are compared last. Checking ok
        // first keeps a failed load from showing up as an empty result.
        QVERIFY2(loaded.ok, qPrintable(loaded.error));
        QCOMPARE(written, generated);
        QCOMPARE(loaded.error, error);
    }
};

ZSIEVE_TEST_GUI_MAIN(TagArgumentsTest)
#include "tst_tagarguments.moc"
