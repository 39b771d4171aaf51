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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
const QStringList kServer{u"fileinto"_s, u"body"_s,          u"imap4flags"_s, u"variables"_s,  u"foreverypart"_s, u"include"_s, u"reject"_s,
                          u"envelope"_s, u"editheader"_s,    u"mailbox"_s,    u"ihave"_s,      u"environment"_s,  u"ereject"_s, u"spamtest"_s,
                          u"relational"_s, u"comparator-i;ascii-numeric"_s};

// Moves a command's reader to its test (kind "test") or its block (kind "block").
bool moveTo(QXmlStreamReader &reader, QLatin1String kind)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == kind) {
            return true;
        }
        reader.skipCurrentElement();
    }
    return false;
}

struct LoadedConditions {
    QString error;
    QString text;
    QStringList requireModules;
    int count = 0;
    int rows = 0;
    bool allAddButtonsOff = false;
};

// Loads the test of the script's first if into a lister as a block does and writes it again.
LoadedConditions loadConditions(ZSieveTest::TestGraphicalModeWidget &page, const QString &script)
{
    LoadedConditions loaded;
    SieveConditionWidgetLister lister(&page);
    bool seen = false;
    const bool parsed = ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (seen || name != QLatin1String("if") || !moveTo(reader, QLatin1String("test"))) {
            return;
        }
        seen = true;
        const QString testName = reader.attributes().value(QLatin1String("name")).toString();
        const bool list = testName == QLatin1String("anyof") || testName == QLatin1String("allof");
        lister.loadScript(reader, !list, testName == QLatin1String("not"), loaded.error);
    });
    if (!parsed || !seen) {
        loaded.error += u"no if in the script\n"_s;
    }
    lister.appendScriptText(loaded.text, loaded.count, loaded.requireModules, false);
    loaded.rows = lister.widgets().count();
    const QList<QPushButton *> adds = lister.findChildren<QPushButton *>(u"addbutton"_s);
    loaded.allAddButtonsOff = std::none_of(adds.begin(), adds.end(), [](QPushButton *button) {
        return button->isEnabled();
    });
    return loaded;
}

// A block's script around the conditions, as the block writes them.
QString ifScript(const LoadedConditions &loaded)
{
    const QString test = loaded.count > 1 ? u"anyof (%1)"_s.arg(loaded.text) : loaded.text;
    return ZSieveTest::requireLine(loaded.requireModules) + u"if "_s + test + u"{\n    stop;\n}\n"_s;
}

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
    ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (name == QLatin1String("if") && moveTo(reader, QLatin1String("block"))) {
            lister.loadScript(reader, false, loaded.error);
        }
    });
    lister.appendScriptText(loaded.text, loaded.requireModules, false, insideForEveryPart);
    loaded.rows = lister.widgets().count();
    return loaded;
}

// Chooses the element of that keyword as the user does (the empty item for an unknown one).
void choose(QWidget &row, const QString &keyword)
{
    auto *combo = row.findChild<QComboBox *>(u"elementcombo"_s);
    const int index = keyword.isEmpty() ? -1 : combo->findData(keyword);
    combo->setCurrentIndex(index < 0 ? combo->count() - 1 : index);
    Q_EMIT combo->activated(combo->currentIndex());
}

QStringList comboKeywords(const QWidget &row)
{
    QStringList keywords;
    const auto *combo = row.findChild<QComboBox *>(u"elementcombo"_s);
    for (int i = 0; combo && i < combo->count(); ++i) {
        keywords << combo->itemData(i).toString();
    }
    return keywords;
}
}

// The condition and action rows of a block: what the server offers, what they write, that
// sievec takes it, and that the parser's XML form of it loads back to the same rows.
class SieveElementRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersWhatTheServerLists()
    {
        ZSieveTest::TestGraphicalModeWidget without({u"fileinto"_s});
        SieveConditionWidget plainCondition(&without, nullptr);
        QVERIFY(!comboKeywords(plainCondition).contains(u"ihave"_s));
        QVERIFY(comboKeywords(plainCondition).contains(u"header"_s));
        QCOMPARE(comboKeywords(plainCondition).constLast(), QString());
        SieveActionWidget plainAction(&without, nullptr);
        QVERIFY(!comboKeywords(plainAction).contains(u"addheader"_s));

        ZSieveTest::TestGraphicalModeWidget with({u"ihave"_s, u"editheader"_s});
        SieveConditionWidget gatedCondition(&with, nullptr);
        QVERIFY(comboKeywords(gatedCondition).contains(u"ihave"_s));
        SieveActionWidget gatedAction(&with, nullptr);
        QVERIFY(comboKeywords(gatedAction).contains(u"addheader"_s));
        // Capabilities set after the rows were built change nothing they offer.
        with.setSieveCapabilities({});
        QVERIFY(comboKeywords(gatedCondition).contains(u"ihave"_s));
    }

    void flagActionsFollowEitherFlagCapability_data()
    {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QString>("extension");
        QTest::newRow("imap4flags") << QStringList{u"imap4flags"_s} << u"imap4flags"_s;
        QTest::newRow("only the older imapflags") << QStringList{u"imapflags"_s} << u"imapflags"_s;
        QTest::newRow("neither") << QStringList{u"fileinto"_s} << QString();
    }

    void flagActionsFollowEitherFlagCapability()
    {
        QFETCH(QStringList, server);
        QFETCH(QString, extension);
        ZSieveTest::TestGraphicalModeWidget page(server);
        SieveActionWidget row(&page, nullptr);
        const QStringList offered = comboKeywords(row);
        for (const QString &keyword : {u"setflag"_s, u"addflag"_s, u"removeflag"_s}) {
            QCOMPARE(offered.contains(keyword), !extension.isEmpty());
        }
        if (extension.isEmpty()) {
            return;
        }
        choose(row, u"addflag"_s);
        QString text;
        QStringList modules;
        row.appendScriptText(text, modules, true, false);
        QCOMPARE(modules, QStringList{extension});
        QVERIFY2(text.startsWith(u"addflag "_s), qPrintable(text));
    }

    void conditionRoundTrip_data()
    {
        QTest::addColumn<QString>("test");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");
        QTest::newRow("one header test") << u"header :contains \"subject\" \"x\""_s << u"header :contains \"subject\" \"x\"\n"_s << 1;
        QTest::newRow("negated") << u"not header :is \"from\" \"a@b\""_s << u"not header :is \"from\" \"a@b\"\n"_s << 1;
        QTest::newRow("a line break after not") << u"not\nheader :is \"from\" \"a\""_s << u"not header :is \"from\" \"a\"\n"_s << 1;
        QTest::newRow("a comment after not") << u"not /* never */ header :is \"from\" \"a\""_s << u"not header :is \"from\" \"a\"\n"_s << 1;
        QTest::newRow("a list with a negated test")
            << u"anyof (not header :contains \"subject\" \"a\", header :is \"to\" \"b\")"_s
            << u"not header :contains \"subject\" \"a\"\n, header :is \"to\" \"b\"\n"_s << 2;
        // A comment between the tests is kept with the test after it, written behind that test.
        QTest::newRow("comments and line breaks in a list")
            << u"allof ( # first\n header :contains \"subject\" \"a\",\n /* second */ not\n header :is \"to\" \"b\"\n)"_s
            << u"header :contains \"subject\" \"a\" # first\n, not header :is \"to\" \"b\" # second \n"_s << 2;
        QTest::newRow("a comment after the last test stays with it")
            << u"anyof (header :is \"to\" \"b\", size :over 1K # big\n)"_s
            << u"header :is \"to\" \"b\"\n, size :over 1K # big\n"_s << 2;
        QTest::newRow("quotes and backslashes") << u"header :is \"subject\" \"a\\\"b\\\\c\""_s << u"header :is \"subject\" \"a\\\"b\\\\c\"\n"_s << 1;
        QTest::newRow("size") << u"size :over 10K"_s << u"size :over 10K\n"_s << 1;
        QTest::newRow("negated body") << u"not body :text :contains \"x\""_s << u"not body :text :contains \"x\"\n"_s << 1;
        QTest::newRow("a list with a negated header and a size test")
            << u"anyof (not header :contains \"subject\" \"a\", size :under 2M)"_s << u"not header :contains \"subject\" \"a\"\n, size :under 2M\n"_s << 2;
        QString many;
        QString manyExpected;
        for (int i = 1; i <= 10; ++i) {
            many += (i > 1 ? u", "_s : QString()) + u"header :is \"x-%1\" \"v\""_s.arg(i);
            manyExpected += (i > 1 ? u", "_s : QString()) + u"header :is \"x-%1\" \"v\"\n"_s.arg(i);
        }
        QTest::newRow("more tests than the add button allows") << u"anyof (%1)"_s.arg(many) << manyExpected << 10;
    }

    void conditionRoundTrip()
    {
        QFETCH(QString, test);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const LoadedConditions loaded = loadConditions(page, u"if %1 { stop; }"_s.arg(test));
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.text, expected);
        QCOMPARE(loaded.count, rows);
        QCOMPARE(loaded.rows, rows);
        QCOMPARE(loaded.allAddButtonsOff, rows >= 8);
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ifScript(loaded), QStringList());
        const LoadedConditions again = loadConditions(page, ifScript(loaded));
        QCOMPARE(again.error, QString());
        QCOMPARE(again.text, expected);
    }

    void everyConditionRoundTrips()
    {
        // One test of each kind the catalogue offers, each as its own block.
        const QStringList tests{u"mailboxexists \"INBOX\""_s,
                                u"ihave \"fileinto\""_s,
                                u"hasflag :is \"\\\\Seen\""_s,
                                u"spamtest :value \"ge\" :comparator \"i;ascii-numeric\" \"5\""_s};
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        for (const QString &test : tests) {
            const LoadedConditions loaded = loadConditions(page, u"if %1 { stop; }"_s.arg(test));
            QVERIFY2(loaded.error.isEmpty(), qPrintable(test + u": "_s + loaded.error));
            QCOMPARE(loaded.count, 1);
            ZSIEVE_VERIFY_SCRIPT_COMPILES(ifScript(loaded), QStringList());
            QCOMPARE(loadConditions(page, ifScript(loaded)).text, loaded.text);
        }
    }

    void unsupportedTestsAreReported_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("not around a list") << u"if not anyof (header :is \"a\" \"b\", header :is \"c\" \"d\") { stop; }"_s
                                           << u"Script contains unsupported feature \"anyof\"\n"_s;
        QTest::newRow("an unknown test") << u"if frobnicate \"x\" { stop; }"_s << u"Script contains unsupported feature \"frobnicate\"\n"_s;
        QTest::newRow("a test the server lacks") << u"require \"ihave\";\nif ihave \"fileinto\" { stop; }"_s
                                                 << u"Script contains unsupported feature \"ihave\"\n"_s;
    }

    void unsupportedTestsAreReported()
    {
        QFETCH(QString, script);
        QFETCH(QString, error);
        ZSieveTest::TestGraphicalModeWidget page({u"fileinto"_s});
        const LoadedConditions loaded = loadConditions(page, script);
        QCOMPARE(loaded.error, error);
        QCOMPARE(loaded.text, QString());
        QCOMPARE(loaded.count, 0);
    }

    void conditionsInsideForEveryPart()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveConditionWidgetLister lister(&page);
        QString error;
        ZSieveTest::forEachTopLevelCommand(u"if anyof (header :is \"a\" \"1\", header :is \"b\" \"2\") { stop; }"_s,
                                           [&](QXmlStreamReader &reader, const QString &) {
                                               if (moveTo(reader, QLatin1String("test"))) {
                                                   lister.loadScript(reader, false, false, error);
                                               }
                                           });
        QString text;
        int count = 5;
        QStringList modules{u"header"_s};
        lister.appendScriptText(text, count, modules, true);
        QCOMPARE(text, u"header :is \"a\" \"1\"\n    , header :is \"b\" \"2\"\n"_s);
        QCOMPARE(count, 7);
        QCOMPARE(modules, QStringList{u"header"_s});
    }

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

    void choosingTheEmptyItemRemovesTheWidget()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveConditionWidget row(&page, nullptr);
        auto *comment = row.findChild<QToolButton *>(u"commentbutton"_s);
        choose(row, u"header"_s);
        QVERIFY(comment->isEnabled());
        choose(row, QString());
        QVERIFY(!comment->isEnabled());
        const QList<QLabel *> labels = row.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->text() == u"Please select an condition."_s;
        }));
    }

    void actionRoundTrip_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");
        QTest::newRow("two actions") << u"addheader \"X-A\" \"1\"; addheader :last \"X-B\" \"2\";"_s << u"    addheader \"X-A\" \"1\";\n    addheader :last \"X-B\" \"2\";\n"_s << 2;
        QTest::newRow("a quote and a backslash") << u"addheader \"X-A\" \"a\\\"b\\\\c\";"_s << u"    addheader \"X-A\" \"a\\\"b\\\\c\";\n"_s << 1;
        QTest::newRow("an empty line between comments stays") << u"\n# one\n\n# two\naddheader \"X-B\" \"v\";"_s
                                                             << u"    # one\n\n    # two\n    addheader \"X-B\" \"v\";\n"_s << 1;
        QTest::newRow("keep, fileinto, stop") << u"keep;\nfileinto \"INBOX.a\\\"b\";\nstop;"_s
                                              << u"    keep;\n    fileinto \"INBOX.a\\\"b\";\n    stop;\n"_s << 3;
        QTest::newRow("the flag actions") << u"setflag \"\\\\Seen\"; addflag [\"\\\\Flagged\", \"\\\\Answered\"]; removeflag \"\\\\Deleted\";"_s
                                          << u"    setflag [ \"\\\\Seen\" ];\n    addflag [ \"\\\\Flagged\", \"\\\\Answered\" ];\n    removeflag [ \"\\\\Deleted\" ];\n"_s
                                          << 3;
        QTest::newRow("comments become the action's") << u"\n# one\n# two\naddheader \"X-B\" \"v\";"_s << u"    # one\n    # two\n    addheader \"X-B\" \"v\";\n"_s << 1;
        // No row follows it, so a comment after the last action joins that action's own.
        QTest::newRow("a comment after the last action goes with it")
            << u"# one\naddheader \"X-B\" \"v\";\n# after\n"_s << u"    # one\n    # after\n    addheader \"X-B\" \"v\";\n"_s << 1;
        QString many;
        QString manyExpected;
        for (int i = 1; i <= 10; ++i) {
            many += u"addheader \"X-%1\" \"v\";\n"_s.arg(i);
            manyExpected += u"    addheader \"X-%1\" \"v\";\n"_s.arg(i);
        }
        QTest::newRow("more actions than the add button allows") << many << manyExpected << 10;
    }

    void actionRoundTrip()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const QString script = u"require \"editheader\";\nif true {\n%1\n}\n"_s;
        const LoadedActions loaded = loadBlockActions(page, script.arg(block));
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.text, expected);
        QCOMPARE(loaded.rows, rows);
        const QString generated = ZSieveTest::requireLine(loaded.requireModules) + u"if true {\n"_s + loaded.text + u"}\n"_s;
        ZSIEVE_VERIFY_SCRIPT_COMPILES(generated, QStringList());
        QCOMPARE(loadBlockActions(page, generated).text, expected);
    }

    void aCommentInABlockWithoutActionsIsReported()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const LoadedActions loaded = loadBlockActions(page, u"if true {\n    # nothing yet\n}\n"_s);
        QCOMPARE(loaded.error, u"The comment after the last action of a block cannot be kept: nothing yet\n"_s);
        QCOMPARE(loaded.text, QString());
    }

    void nestedIfIsReported()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        const LoadedActions loaded = loadBlockActions(page, u"if true { addheader \"X-A\" \"v\"; if false { stop; } addheader \"X-B\" \"v\"; }"_s);
        QCOMPARE(loaded.error, u"We detected a loop if in a loop if. It's not supported\nScript contains unsupported feature \"if\"\n"_s);
        QCOMPARE(loaded.rows, 3);
        QCOMPARE(loaded.text, u"    addheader \"X-A\" \"v\";\n    addheader \"X-B\" \"v\";\n"_s);
    }

    void commentsAndIndentation()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidgetLister lister(&page);
        QString error;
        ZSieveTest::forEachTopLevelCommand(u"addheader \"X-A\" \"v\";"_s, [&](QXmlStreamReader &reader, const QString &) {
            lister.loadScript(reader, true, error);
        });
        auto *row = static_cast<SieveActionWidget *>(lister.widgets().constFirst());
        QVERIFY(row->actionSelected());
        const auto text = [row](bool topLevel, bool loop) {
            QString script;
            QStringList modules;
            row->appendScriptText(script, modules, topLevel, loop);
            return script;
        };
        QCOMPARE(text(true, false), u"addheader \"X-A\" \"v\";\n"_s);
        QCOMPARE(text(false, false), u"    addheader \"X-A\" \"v\";\n"_s);
        QCOMPARE(text(true, true), u"    addheader \"X-A\" \"v\";\n"_s);
        QCOMPARE(text(false, true), u"        addheader \"X-A\" \"v\";\n"_s);
        // A second top-level action gets a row of its own.
        ZSieveTest::forEachTopLevelCommand(u"ereject \"no\";"_s, [&](QXmlStreamReader &reader, const QString &) {
            lister.loadScript(reader, true, error);
        });
        QCOMPARE(lister.widgets().count(), 2);
        QCOMPARE(error, QString());
    }

    void stopDisablesItsAddButton()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidget row(&page, nullptr);
        auto *add = row.findChild<QPushButton *>(u"addbutton"_s);
        choose(row, u"stop"_s);
        QVERIFY(!add->isEnabled());
        choose(row, u"deleteheader"_s);
        QVERIFY(add->isEnabled());
        choose(row, u"stop"_s);
        choose(row, QString());
        QVERIFY(add->isEnabled());
    }

    void rowButtonsFollowTheCount()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidgetLister lister(&page);
        QVERIFY(!lister.findChild<QPushButton *>(u"removebutton"_s)->isEnabled());
        for (int i = 1; i < 8; ++i) {
            lister.findChildren<QPushButton *>(u"addbutton"_s).constLast()->click();
        }
        QCOMPARE(lister.widgets().count(), 8);
        const QList<QPushButton *> adds = lister.findChildren<QPushButton *>(u"addbutton"_s);
        QVERIFY(std::none_of(adds.begin(), adds.end(), [](QPushButton *button) {
            return button->isEnabled();
        }));
        // A row removing itself from its own click survives until the click returns.
        lister.findChildren<QPushButton *>(u"removebutton"_s).constFirst()->click();
        QCOMPARE(lister.widgets().count(), 7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(lister.findChildren<SieveActionWidget *>().count(), 7);
    }

    void setActionsOfUndeclaredVariables()
    {
        ZSieveTest::TestGraphicalModeWidget page(kServer);
        SieveActionWidgetLister lister(&page);
        lister.loadSetAction({u"name"_s, u"va\"lue"_s});
        lister.loadSetAction({u"other"_s, u"2"_s});
        QCOMPARE(lister.widgets().count(), 2);
        QString text;
        QStringList modules;
        lister.appendScriptText(text, modules, true, false);
        QVERIFY2(text.startsWith(u"set "_s) && text.contains(u"\"name\""_s) && text.contains(u"\"other\""_s), qPrintable(text));
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + text, QStringList());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveElementRowsTest)
#include "tst_sieveelementrows.moc"
