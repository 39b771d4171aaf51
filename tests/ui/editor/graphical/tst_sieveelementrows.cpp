/*
 * Tests the condition and action rows of a rule's block, alone and in their listers. Helper
 * functions parse a script, move the XML reader to the part a lister or row expects, load it, and
 * collect what is written back together with the modules it requires. Most round trip tests then
 * wrap that output in a script, have sievec compile it, load it again and expect the same text.
 * Rows make their combo and buttons when first shown, so the helpers show a row's window before
 * they look for them, and several tests load hidden rows on purpose.
 */
#include "pagetestsupport.h"
#include "ruletestsupport.h"
#include "sieveactionwidgetlister.h"
#include "sieveconditionwidgetlister.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QPushButton>
#include <QTest>

using namespace ZSieveUi;

namespace
{
// The capabilities of most pages below. A test or action whose capability is not listed is not
// offered and is reported as unsupported when loaded.
const QStringList kServer{QStringLiteral("fileinto"), QStringLiteral("body"),          QStringLiteral("imap4flags"), QStringLiteral("variables"),  QStringLiteral("foreverypart"), QStringLiteral("include"), QStringLiteral("reject"),
                          QStringLiteral("envelope"), QStringLiteral("editheader"),    QStringLiteral("mailbox"),    QStringLiteral("ihave"),      QStringLiteral("environment"),  QStringLiteral("ereject"), QStringLiteral("spamtest"),
                          QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric")};

// Moves a command's reader to its test (kind "test") or its block (kind "block").
bool moveTo(QXmlStreamReader &reader, QLatin1String kind)
{
    // The reader has to stand on the start tag of the parent. Only its direct children are looked
    // at, and on success the reader stands on the start tag found, so calls can be chained: first
    // to "block", then to "action".
    while (reader.readNextStartElement()) {
        if (reader.name() == kind) {
            return true;
        }
        // Steps over the whole sibling with all it contains. Without it the next call would go
        // down into that sibling, and a nested element of the same kind could be taken.
        reader.skipCurrentElement();
    }
    return false;
}

// What a condition lister did with a test: the error from loading, and the text, modules and count
// from writing. The lister itself is gone when this is returned.
struct LoadedConditions {
    QString error;
    QString text;
    QStringList requireModules;
    // The number of conditions written, while rows is the number of row widgets; an empty row adds
    // to rows only.
    int count = 0;
    int rows = 0;
    // True when there is one add button for each row and all of them are disabled.
    bool allAddButtonsOff = false;
};

// Loads the test of the script's first if into a lister as a block does and writes it again.
LoadedConditions loadConditions(ZSieveTest::TestGraphicalModeWidget &page, const QString &script)
{
    LoadedConditions loaded;
    SieveConditionWidgetLister lister(&page);
    // Limits the load to the first if that has a test; later commands are passed over.
    bool seen = false;
    const bool parsed = ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (seen || name != QLatin1String("if") || !moveTo(reader, QLatin1String("test"))) {
            return;
        }
        seen = true;
        const QString testName = reader.attributes().value(QLatin1String("name")).toString();
        // For anyof and allof the reader holds a list of tests, for anything else a single test,
        // possibly inside a not. The lister is told which through its two flags: "size" gives true
        // and false, "not" gives true and true, "anyof" gives false and false.
        const bool list = testName == QLatin1String("anyof") || testName == QLatin1String("allof");
        lister.loadScript(reader, !list, testName == QLatin1String("not"), loaded.error);
    });
    if (!parsed || !seen) {
        // Added to the error, so a script without a usable if cannot pass for one that loaded
        // cleanly.
        loaded.error += QStringLiteral("no if in the script\n");
    }
    lister.appendScriptText(loaded.text, loaded.count, loaded.requireModules, false);
    loaded.rows = lister.widgets().count();
    // Rows make their buttons when first shown.
    lister.show();
    // Comparing the counts matters because none_of is true for an empty range: rows without any
    // button would otherwise look as if all were off.
    const QList<QPushButton *> adds = lister.findChildren<QPushButton *>(QStringLiteral("addbutton"));
    loaded.allAddButtonsOff = adds.count() == loaded.rows && std::none_of(adds.begin(), adds.end(), [](QPushButton *button) {
        return button->isEnabled();
    });
    return loaded;
}

// A block's script around the conditions, as the block writes them.
QString ifScript(const LoadedConditions &loaded)
{
    // The rows' text does not say whether the list was anyof or allof, so anyof serves for both;
    // the text loaded back is the same. Each row's text ends in a line break, which keeps the ")"
    // and the "{" out of a comment such as "# big" at its end.
    const QString test = loaded.count > 1 ? QStringLiteral("anyof (%1)").arg(loaded.text) : loaded.text;
    return ZSieveTest::requireLine(loaded.requireModules) + QStringLiteral("if ") + test + QStringLiteral("{\n    stop;\n}\n");
}

// The same for an action lister. Actions have no count of their own, so rows may be larger than
// the number of actions in text.
struct LoadedActions {
    QString error;
    QString text;
    QStringList requireModules;
    int rows = 0;
};

LoadedActions loadBlockActions(ZSieveTest::TestGraphicalModeWidget &page, const QString &script, bool insideForEveryPart = false)
{
    LoadedActions loaded;
    SieveActionWidgetLister lister(&page);
    // Here the block of each top-level if goes into the one lister, not just the first.
    ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (name == QLatin1String("if") && moveTo(reader, QLatin1String("block"))) {
            // The false says that these actions stand in a block; for top-level commands the tests
            // pass true.
            lister.loadScript(reader, false, loaded.error);
        }
    });
    lister.appendScriptText(loaded.text, loaded.requireModules, false, insideForEveryPart);
    loaded.rows = lister.widgets().count();
    return loaded;
}

// Chooses the element of that keyword as the user does (the empty item for an unknown one),
// in the combo the row makes when it is first shown.
void choose(QWidget &row, const QString &keyword)
{
    row.window()->show();
    auto *combo = row.findChild<QComboBox *>(QStringLiteral("elementcombo"));
    // The empty item is the last one in the combo, so an empty or unknown keyword ends up at
    // count() - 1.
    const int index = keyword.isEmpty() ? -1 : combo->findData(keyword);
    combo->setCurrentIndex(index < 0 ? combo->count() - 1 : index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    Q_EMIT combo->activated(combo->currentIndex());
}

// Shows the row first, since there is no combo before that. The keywords come in combo order, so
// the last entry is that of the empty item. A row without a combo gives an empty list.
QStringList comboKeywords(QWidget &row)
{
    row.window()->show();
    QStringList keywords;
    const auto *combo = row.findChild<QComboBox *>(QStringLiteral("elementcombo"));
    for (int i = 0; combo && i < combo->count(); ++i) {
        keywords << combo->itemData(i).toString();
    }
    return keywords;
}

// Loads the first test of the script's if (or its first action, for an action row) into the
// row as a block does, while the row is hidden.
QString loadInto(SieveElementRow &row, const QString &script)
{
    QString error;
    ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (name != QLatin1String("if")) {
            return;
        }
        // The row's own type decides which part of the if is read. Anything that is not a
        // condition row is taken to be an action row by the static_cast, so no other kind of row
        // may be passed.
        if (auto *condition = qobject_cast<SieveConditionWidget *>(&row)) {
            if (moveTo(reader, QLatin1String("test"))) {
                // The false loads the test as not negated, so a script with "not" does not belong
                // here.
                condition->selectCondition(reader.attributes().value(QLatin1String("name")).toString(), reader, false, error);
            }
        } else if (moveTo(reader, QLatin1String("block")) && moveTo(reader, QLatin1String("action"))) {
            static_cast<SieveActionWidget &>(row).selectAction(reader.attributes().value(QLatin1String("name")).toString(), reader, QString(), error);
        }
    });
    return error;
}

// Does not show the row, unlike comboKeywords, so it can tell the states apart: "(no combo)"
// before the first show, an empty string for the empty item.
QString comboText(const QWidget &row)
{
    const auto *combo = row.findChild<QComboBox *>(QStringLiteral("elementcombo"));
    return combo ? combo->currentData().toString() : QStringLiteral("(no combo)");
}
}

// The condition and action rows of a block: what the server offers, what they write, that
// sievec takes it, and that the parser's XML form of it loads back to the same rows.
class SieveElementRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Elements that need a capability, such as ihave and addheader, must appear only when the page
    // lists it, while header is offered without one.
    void offersWhatTheServerLists()
    {
        ZSieveTest::TestGraphicalModeWidget without({QStringLiteral("fileinto")});
        SieveConditionWidget plainCondition(&without, nullptr);
        QVERIFY(!comboKeywords(plainCondition).contains(QStringLiteral("ihave")));
        QVERIFY(comboKeywords(plainCondition).contains(QStringLiteral("header")));
        // The last item has no keyword; choose() relies on that place.
        QCOMPARE(comboKeywords(plainCondition).constLast(), QString());
        SieveActionWidget plainAction(&without, nullptr);
        QVERIFY(!comboKeywords(plainAction).contains(QStringLiteral("addheader")));

        ZSieveTest::TestGraphicalModeWidget with({QStringLiteral("ihave"), QStringLiteral("editheader")});
        SieveConditionWidget gatedCondition(&with, nullptr);
        QVERIFY(comboKeywords(gatedCondition).contains(QStringLiteral("ihave")));
        SieveActionWidget gatedAction(&with, nullptr);
        QVERIFY(comboKeywords(gatedAction).contains(QStringLiteral("addheader")));
        // Capabilities set after the rows were built change nothing they offer, also for a row
        // first shown after the change.
        SieveConditionWidget unseen(&with, nullptr);
        // The row unseen gets its combo only in the call two lines down, after the list was
        // emptied. It still offers ihave, so what a row offers is settled when it is constructed,
        // not when it is shown.
        with.setSieveCapabilities({});
        QVERIFY(comboKeywords(gatedCondition).contains(QStringLiteral("ihave")));
        QVERIFY(comboKeywords(unseen).contains(QStringLiteral("ihave")));
    }

    // An empty extension stands for a server with neither capability, for which none of the three
    // flag actions may be offered.
    void flagActionsFollowEitherFlagCapability_data()
    {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QString>("extension");
        QTest::newRow("imap4flags") << QStringList{QStringLiteral("imap4flags")} << QStringLiteral("imap4flags");
        QTest::newRow("only the older imapflags") << QStringList{QStringLiteral("imapflags")} << QStringLiteral("imapflags");
        QTest::newRow("neither") << QStringList{QStringLiteral("fileinto")} << QString();
    }

    void flagActionsFollowEitherFlagCapability()
    {
        QFETCH(QStringList, server);
        QFETCH(QString, extension);
        ZSieveTest::TestGraphicalModeWidget page(server);
        SieveActionWidget row(&page, nullptr);
        const QStringList offered = comboKeywords(row);
        for (const QString &keyword : {QStringLiteral("setflag"), QStringLiteral("addflag"), QStringLiteral("removeflag")}) {
            QCOMPARE(offered.contains(keyword), !extension.isEmpty());
        }
        if (extension.isEmpty()) {
            return;
        }
        choose(row, QStringLiteral("addflag"));
        QString text;
        QStringList modules;
        row.appendScriptText(text, modules, true, false);
        // The module to require is the one the server listed, so a server with only imapflags gets
        // a script that asks for imapflags.
        QCOMPARE(modules, QStringList{extension});
        QVERIFY2(text.startsWith(QStringLiteral("addflag ")), qPrintable(text));
    }

    // The expected text is what the rows write, without the "if" and the brackets of a list: one
    // line for each test, with ", " in front of all but the first.
    void conditionRoundTrip_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");
        QTest::newRow("one header test") << QStringLiteral("header :contains \"subject\" \"x\"") << QStringLiteral("header :contains \"subject\" \"x\"\n") << 1;
        QTest::newRow("negated") << QStringLiteral("not header :is \"from\" \"a@b\"") << QStringLiteral("not header :is \"from\" \"a@b\"\n") << 1;
        // White space or a comment between "not" and its test must not hide the test; both come
        // back in the plain form on one line, and this comment is dropped from the output.
        QTest::newRow("a line break after not") << QStringLiteral("not\nheader :is \"from\" \"a\"") << QStringLiteral("not header :is \"from\" \"a\"\n") << 1;
        QTest::newRow("a comment after not") << QStringLiteral("not /* never */ header :is \"from\" \"a\"") << QStringLiteral("not header :is \"from\" \"a\"\n") << 1;
        QTest::newRow("a list with a negated test")
            << QStringLiteral("anyof (not header :contains \"subject\" \"a\", header :is \"to\" \"b\")")
            << QStringLiteral("not header :contains \"subject\" \"a\"\n, header :is \"to\" \"b\"\n") << 2;
        // A comment between the tests is kept with the test after it, written behind that test.
        QTest::newRow("comments and line breaks in a list")
            << QStringLiteral("allof ( # first\n header :contains \"subject\" \"a\",\n /* second */ not\n header :is \"to\" \"b\"\n)")
            << QStringLiteral("header :contains \"subject\" \"a\" # first\n, not header :is \"to\" \"b\" # second \n") << 2;
        QTest::newRow("a comment after the last test stays with it")
            << QStringLiteral("anyof (header :is \"to\" \"b\", size :over 1K # big\n)")
            << QStringLiteral("header :is \"to\" \"b\"\n, size :over 1K # big\n") << 2;
        // Behind the C++ escapes the Sieve string is "a\"b\\c", which means a"b\c. It has to be
        // unescaped on loading and escaped again on writing, or the second load would differ.
        QTest::newRow("quotes and backslashes") << QStringLiteral("header :is \"subject\" \"a\\\"b\\\\c\"") << QStringLiteral("header :is \"subject\" \"a\\\"b\\\\c\"\n") << 1;
        QTest::newRow("size") << QStringLiteral("size :over 10K") << QStringLiteral("size :over 10K\n") << 1;
        QTest::newRow("negated body") << QStringLiteral("not body :text :contains \"x\"") << QStringLiteral("not body :text :contains \"x\"\n") << 1;
        QTest::newRow("a list with a negated header and a size test")
            << QStringLiteral("anyof (not header :contains \"subject\" \"a\", size :under 2M)") << QStringLiteral("not header :contains \"subject\" \"a\"\n, size :under 2M\n") << 2;
        // Ten tests named x-1 to x-10, two more than the eight rows at which the add buttons
        // switch off. Loading must not be held to that limit.
        QString many;
        QString manyExpected;
        for (int i = 1; i <= 10; ++i) {
            many += (i > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("header :is \"x-%1\" \"v\"").arg(i);
            manyExpected += (i > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("header :is \"x-%1\" \"v\"\n").arg(i);
        }
        QTest::newRow("more tests than the add button allows") << QStringLiteral("anyof (%1)").arg(many) << manyExpected << 10;
    }

    // Loads and writes twice. The first pass is compared with the expected text, the second with
    // the same text again, which proves that the output is stable and not merely accepted by
    // sievec.
    void conditionRoundTrip()
    {
        QFETCH(QString, test);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const LoadedConditions loaded = loadConditions(page, QStringLiteral("if %1 { stop; }").arg(test));
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.text, expected);
        QCOMPARE(loaded.count, rows);
        QCOMPARE(loaded.rows, rows);
        // With one or two rows the buttons are on; from eight rows on they are off, so the row
        // with ten tests expects true.
        QCOMPARE(loaded.allAddButtonsOff, rows >= 8);
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ifScript(loaded), QStringList());
        const LoadedConditions again = loadConditions(page, ifScript(loaded));
        QCOMPARE(again.error, QString());
        QCOMPARE(again.text, expected);
    }

    // No expected text is given here: the test asks that each kind loads without an error, counts
    // as one condition, compiles, and reads back to what the first pass wrote.
    void everyConditionRoundTrips()
    {
        // One test of each kind the catalogue offers, each as its own block.
        const QStringList tests{QStringLiteral("mailboxexists \"INBOX\""),
                                QStringLiteral("ihave \"fileinto\""),
                                QStringLiteral("hasflag :is \"\\\\Seen\""),
                                QStringLiteral("spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\"")};
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        for (const QString &test : tests) {
            const LoadedConditions loaded = loadConditions(page, QStringLiteral("if %1 { stop; }").arg(test));
            // The test's text goes into the message, since a failure in a plain loop would not say
            // which entry it came from.
            QVERIFY2(loaded.error.isEmpty(), qPrintable(test + QStringLiteral(": ") + loaded.error));
            QCOMPARE(loaded.count, 1);
            ZSIEVE_VERIFY_SCRIPT_COMPILES(ifScript(loaded), QStringList());
            QCOMPARE(loadConditions(page, ifScript(loaded)).text, loaded.text);
        }
    }

    void unsupportedTestsAreReported_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        // A row can negate one test but not a list. The message names anyof, the test inside the
        // not, since the negation alone would have been fine.
        QTest::newRow("not around a list") << QStringLiteral("if not anyof (header :is \"a\" \"b\", header :is \"c\" \"d\") { stop; }")
                                           << QStringLiteral("Script contains unsupported feature \"anyof\"\n");
        QTest::newRow("an unknown test") << QStringLiteral("if frobnicate \"x\" { stop; }") << QStringLiteral("Script contains unsupported feature \"frobnicate\"\n");
        // The test itself is a known one and is refused only because the page lists nothing but
        // fileinto.
        QTest::newRow("a test the server lacks") << QStringLiteral("require \"ihave\";\nif ihave \"fileinto\" { stop; }")
                                                 << QStringLiteral("Script contains unsupported feature \"ihave\"\n");
    }

    void unsupportedTestsAreReported()
    {
        QFETCH(QString, script);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page({QStringLiteral("fileinto")});
        const LoadedConditions loaded = loadConditions(page, script);
        QCOMPARE(loaded.error, error);
        // A test that could not be loaded must leave no half-written condition behind.
        QCOMPARE(loaded.text, QString());
        QCOMPARE(loaded.count, 0);
    }

    // Checks the indentation inside a loop, and that writing adds to what the caller passes in
    // instead of starting afresh.
    void conditionsInsideForEveryPart()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveConditionWidgetLister lister(&page);
        QString error;
        ZSieveTest::forEachTopLevelCommand(QStringLiteral("if anyof (header :is \"a\" \"1\", header :is \"b\" \"2\") { stop; }"),
                                           [&](QXmlStreamReader &reader, const QString &) {
                                               if (moveTo(reader, QLatin1String("test"))) {
                                                   lister.loadScript(reader, false, false, error);
                                               }
                                           });
        QString text;
        // Starts at 5, so that the two conditions have to bring it to 7; a count that was reset
        // would give 2.
        int count = 5;
        QStringList modules{QStringLiteral("header")};
        lister.appendScriptText(text, count, modules, true);
        // Only the second condition is indented by four spaces, since the first follows the "if"
        // on the same line.
        QCOMPARE(text, QStringLiteral("header :is \"a\" \"1\"\n    , header :is \"b\" \"2\"\n"));
        QCOMPARE(count, 7);
        // Header tests need no extension, so the list keeps just the entry it came with.
        QCOMPARE(modules, QStringList{QStringLiteral("header")});
    }

    // A new lister holds a row in which nothing is chosen yet. Such a row must add neither text
    // nor a module, or a rule that is not filled in would produce a broken script.
    void emptyRowsWriteNothing()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveConditionWidgetLister conditions(&page);
        SieveActionWidgetLister actions(&page);
        QString text;
        int count = 0;
        QStringList modules;
        conditions.appendScriptText(text, count, modules, false);
        actions.appendScriptText(text, modules, false, false);
        QCOMPARE(text, QString());
        QCOMPARE(count, 0);
        QCOMPARE(modules, QStringList());
    }

    // Left empty while hidden, as a loaded rule's row may be: it shows its placeholder once seen.
    void rowLeftEmptyWhileHidden()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveConditionWidget empty(&page, nullptr);
        // Loading works without the row ever being shown; the next check confirms that no combo
        // was made for it.
        QCOMPARE(loadInto(empty, QStringLiteral("if header :is \"from\" \"a\" { stop; }")), QString());
        QVERIFY(!empty.findChild<QComboBox *>(QStringLiteral("elementcombo")));
        empty.reset();
        empty.show();
        // An empty string means that the combo exists now and stands on the empty item; "(no
        // combo)" would fail here.
        QCOMPARE(comboText(empty), QString());
        const QList<QLabel *> labels = empty.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->isVisible() && label->text() == QStringLiteral("Please select an condition.");
        }));
    }

    // Going back to the empty item has to undo the choice: the placeholder returns and the comment
    // button, which needs an element to comment on, is disabled again.
    void choosingTheEmptyItemRemovesTheWidget()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveConditionWidget row(&page, nullptr);
        row.show();
        auto *comment = row.findChild<QToolButton *>(QStringLiteral("commentbutton"));
        QVERIFY(comment);
        choose(row, QStringLiteral("header"));
        QVERIFY(comment->isEnabled());
        choose(row, QString());
        QVERIFY(!comment->isEnabled());
        const QList<QLabel *> labels = row.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->text() == QStringLiteral("Please select an condition.");
        }));
    }

    // In a block each action is written on a line of its own, indented by four spaces, with its
    // comments above it at the same depth.
    void actionRoundTrip_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");
        QTest::newRow("two actions") << QStringLiteral("addheader \"X-A\" \"1\"; addheader :last \"X-B\" \"2\";") << QStringLiteral("    addheader \"X-A\" \"1\";\n    addheader :last \"X-B\" \"2\";\n") << 2;
        QTest::newRow("a quote and a backslash") << QStringLiteral("addheader \"X-A\" \"a\\\"b\\\\c\";") << QStringLiteral("    addheader \"X-A\" \"a\\\"b\\\\c\";\n") << 1;
        QTest::newRow("an empty line between comments stays") << QStringLiteral("\n# one\n\n# two\naddheader \"X-B\" \"v\";")
                                                             << QStringLiteral("    # one\n\n    # two\n    addheader \"X-B\" \"v\";\n") << 1;
        QTest::newRow("keep, fileinto, stop") << QStringLiteral("keep;\nfileinto \"INBOX.a\\\"b\";\nstop;")
                                              << QStringLiteral("    keep;\n    fileinto \"INBOX.a\\\"b\";\n    stop;\n") << 3;
        // Flags are always written as a bracketed list, even a single one: setflag "\\Seen" comes
        // back as setflag [ "\\Seen" ].
        QTest::newRow("the flag actions") << QStringLiteral("setflag \"\\\\Seen\"; addflag [\"\\\\Flagged\", \"\\\\Answered\"]; removeflag \"\\\\Deleted\";")
                                          << QStringLiteral("    setflag [ \"\\\\Seen\" ];\n    addflag [ \"\\\\Flagged\", \"\\\\Answered\" ];\n    removeflag [ \"\\\\Deleted\" ];\n")
                                          << 3;
        QTest::newRow("comments become the action's") << QStringLiteral("\n# one\n# two\naddheader \"X-B\" \"v\";") << QStringLiteral("    # one\n    # two\n    addheader \"X-B\" \"v\";\n") << 1;
        // No row follows it, so a comment after the last action joins that action's own.
        QTest::newRow("a comment after the last action goes with it")
            << QStringLiteral("# one\naddheader \"X-B\" \"v\";\n# after\n") << QStringLiteral("    # one\n    # after\n    addheader \"X-B\" \"v\";\n") << 1;
        // Again two more than the eight rows at which the add buttons switch off; loading has to
        // make all ten.
        QString many;
        QString manyExpected;
        for (int i = 1; i <= 10; ++i) {
            many += QStringLiteral("addheader \"X-%1\" \"v\";\n").arg(i);
            manyExpected += QStringLiteral("    addheader \"X-%1\" \"v\";\n").arg(i);
        }
        QTest::newRow("more actions than the add button allows") << many << manyExpected << 10;
    }

    void actionRoundTrip()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        // The block gets lines of its own, so a comment at its end, such as "# after", cannot
        // swallow the closing brace.
        const QString script = QStringLiteral("require \"editheader\";\nif true {\n%1\n}\n");
        const LoadedActions loaded = loadBlockActions(page, script.arg(block));
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.text, expected);
        QCOMPARE(loaded.rows, rows);
        // Only the modules the rows asked for go into the require line, so sievec also checks that
        // none is missing.
        const QString generated = ZSieveTest::requireLine(loaded.requireModules) + QStringLiteral("if true {\n") + loaded.text + QStringLiteral("}\n");
        ZSIEVE_VERIFY_SCRIPT_COMPILES(generated, QStringList());
        QCOMPARE(loadBlockActions(page, generated).text, expected);
    }

    // A comment is kept with an action, and here there is none to take it. The loss has to be
    // reported with the comment's words, since the written text is empty.
    void aCommentInABlockWithoutActionsIsReported()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const LoadedActions loaded = loadBlockActions(page, QStringLiteral("if true {\n    # nothing yet\n}\n"));
        QCOMPARE(loaded.error, QStringLiteral("The comment after the last action of a block cannot be kept: nothing yet\n"));
        QCOMPARE(loaded.text, QString());
    }

    // An if inside a block cannot be held by an action row. It is reported, and the actions before
    // and after it must still load.
    void nestedIfIsReported()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const LoadedActions loaded = loadBlockActions(page, QStringLiteral("if true { addheader \"X-A\" \"v\"; if false { stop; } addheader \"X-B\" \"v\"; }"));
        // Two messages for the one command: the first explains the nesting, the second names the
        // unsupported feature.
        QCOMPARE(loaded.error, QStringLiteral("We detected a loop if in a loop if. It's not supported\nScript contains unsupported feature \"if\"\n"));
        // One row more than the two that write text.
        QCOMPARE(loaded.rows, 3);
        QCOMPARE(loaded.text, QStringLiteral("    addheader \"X-A\" \"v\";\n    addheader \"X-B\" \"v\";\n"));
    }

    // Indentation grows by four spaces for a block and four more for a loop, so the four
    // combinations of the two flags give 0, 4, 4 and 8.
    void commentsAndIndentation()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidgetLister lister(&page);
        QString error;
        ZSieveTest::forEachTopLevelCommand(QStringLiteral("addheader \"X-A\" \"v\";"), [&](QXmlStreamReader &reader, const QString &) {
            // The true marks a top-level action, for which the reader stands on the command itself
            // and not on a block.
            lister.loadScript(reader, true, error);
        });
        auto *row = static_cast<SieveActionWidget *>(lister.widgets().constFirst());
        QVERIFY(row->actionSelected());
        // Starts each time with an empty text, as appendScriptText adds to what it is given.
        const auto text = [row](bool topLevel, bool loop) {
            QString script;
            QStringList modules;
            row->appendScriptText(script, modules, topLevel, loop);
            return script;
        };
        QCOMPARE(text(true, false), QStringLiteral("addheader \"X-A\" \"v\";\n"));
        QCOMPARE(text(false, false), QStringLiteral("    addheader \"X-A\" \"v\";\n"));
        QCOMPARE(text(true, true), QStringLiteral("    addheader \"X-A\" \"v\";\n"));
        QCOMPARE(text(false, true), QStringLiteral("        addheader \"X-A\" \"v\";\n"));
        // A second top-level action gets a row of its own.
        ZSieveTest::forEachTopLevelCommand(QStringLiteral("ereject \"no\";"), [&](QXmlStreamReader &reader, const QString &) {
            lister.loadScript(reader, true, error);
        });
        // Two and not three: the first action went into the row the lister starts with.
        QCOMPARE(lister.widgets().count(), 2);
        QCOMPARE(error, QString());
    }

    // In Sieve nothing after a stop is run, so a row holding stop offers no way to add another
    // action behind it. Any other choice, the empty item included, has to give the button back.
    void stopDisablesItsAddButton()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidget row(&page, nullptr);
        auto *add = row.findChild<QPushButton *>(QStringLiteral("addbutton"));
        // Loaded while hidden: the combo and the button appear in that state.
        QVERIFY(!add);
        QCOMPARE(loadInto(row, QStringLiteral("if true { stop; }")), QString());
        QVERIFY(!row.findChild<QComboBox *>(QStringLiteral("elementcombo")));
        row.show();
        QCOMPARE(comboText(row), QStringLiteral("stop"));
        add = row.findChild<QPushButton *>(QStringLiteral("addbutton"));
        QVERIFY(add);
        // The button was made only at show(), after stop had been loaded, so it has to pick up the
        // state that was already there.
        QVERIFY(!add->isEnabled());
        choose(row, QStringLiteral("deleteheader"));
        QVERIFY(add->isEnabled());
        // Goes back to stop first, so that the last check sees the empty item enable the button
        // and not the choice of deleteheader.
        choose(row, QStringLiteral("stop"));
        choose(row, QString());
        QVERIFY(add->isEnabled());
    }

    // One row is the least a lister keeps and eight the most the add buttons allow.
    void rowButtonsFollowTheCount()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidgetLister lister(&page);
        lister.show();
        // With a single row left its remove button is off.
        QVERIFY(!lister.findChild<QPushButton *>(QStringLiteral("removebutton"))->isEnabled());
        // Seven clicks on top of the first row give the eight rows checked below.
        for (int i = 1; i < 8; ++i) {
            // Searched again for each click, since every added row brings a button of its own.
            lister.findChildren<QPushButton *>(QStringLiteral("addbutton")).constLast()->click();
        }
        QCOMPARE(lister.widgets().count(), 8);
        const QList<QPushButton *> adds = lister.findChildren<QPushButton *>(QStringLiteral("addbutton"));
        QVERIFY(std::none_of(adds.begin(), adds.end(), [](QPushButton *button) {
            return button->isEnabled();
        }));
        // A row removing itself from its own click survives until the click returns.
        lister.findChildren<QPushButton *>(QStringLiteral("removebutton")).constFirst()->click();
        // The lister has already dropped the row, although the widget may still exist.
        QCOMPARE(lister.widgets().count(), 7);
        // Deferred deletions wait for an event loop, which does not run here. Sending them by hand
        // lets the next line check that the removed widget is really gone and not just off the
        // list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(lister.findChildren<SieveActionWidget *>().count(), 7);
    }

    void setActionsOfUndeclaredVariables()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidgetLister lister(&page);
        // The value is va"lue, so its quote has to be escaped in the written script; sievec checks
        // that at the end.
        lister.loadSetAction({QStringLiteral("name"), QStringLiteral("va\"lue")});
        lister.loadSetAction({QStringLiteral("other"), QStringLiteral("2")});
        // The first set fills the row the lister starts with, and the second gets a new one.
        QCOMPARE(lister.widgets().count(), 2);
        QString text;
        QStringList modules;
        lister.appendScriptText(text, modules, true, false);
        // Written as top level, so the text starts with "set " and no indentation.
        QVERIFY2(text.startsWith(QStringLiteral("set ")) && text.contains(QStringLiteral("\"name\"")) && text.contains(QStringLiteral("\"other\"")), qPrintable(text));
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + text, QStringList());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveElementRowsTest)
#include "tst_sieveelementrows.moc"
