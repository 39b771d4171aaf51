/*
 * Checks the rule list of the graphical editor from script text to rule pages and back to text.
 * The Rules fixture parses a script to XML, loads it into the list box and composes it again,
 * while its holder widget owns the pages that the box announces by signal. Table-driven tests pin
 * the composed text and the reports on what the rules cannot hold; the others cover reloading,
 * lazy polishing, the buttons and the naming and deleting dialogs. A script has to be loaded, or a
 * rule added through the buttons, before the tests look at list items or pages.
 */
#include "pagetestsupport.h"
#include "parsingutil.h"
#include "ruletestsupport.h"
#include "sievelisterrow.h"
#include "sievescriptblockwidget.h"
#include "sievescriptlistbox.h"
#include "sievescriptpage.h"
#include "zmodalanswerer.h"
#include "zmessagebox.h"
#include "ztestmain.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace ZSieveUi;

namespace
{
// The capabilities a fixture gets by default. Rows about reject, vacation and spamtest, which are
// not in it, bring their own lists, and so do rows that need a server without include or
// foreverypart.
const QStringList kServer{QStringLiteral("fileinto"), QStringLiteral("body"), QStringLiteral("imap4flags"), QStringLiteral("variables"), QStringLiteral("foreverypart"), QStringLiteral("include"), QStringLiteral("mime"), QStringLiteral("envelope"),
                          QStringLiteral("subaddress"), QStringLiteral("copy")};

// The list box with a stand-in for the graphical page's stack: pages live under holder.
struct Rules {
    // The signals must be connected before the first load, because loading is what announces
    // pages; a page announced earlier would get no parent and would be missing from the page
    // counts.
    explicit Rules(const QStringList &capabilities = kServer)
        : graphical(capabilities)
        , box(QStringLiteral("Rules"))
    {
        box.setSieveEditorGraphicalModeWidget(&graphical);
        QObject::connect(&box, &SieveScriptListBox::addNewPage, &holder, [this](SieveScriptPage *page) {
            page->setParent(&holder);
        });
        // The page is deleted at once rather than with deleteLater, so a test can count the pages
        // under holder right after a reload or a deletion without running the event loop.
        QObject::connect(&box, &SieveScriptListBox::removePage, &holder, [](QWidget *page) {
            delete page;
        });
    }

    // Parses text and loads it; the loader's reports come back.
    QString load(const QString &text)
    {
        // A refused script yields a non-empty text, so a test that expects no reports fails here
        // instead of going on with an empty list.
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(text, parsed);
        if (!parsed) {
            return QStringLiteral("the parser refused the script\n");
        }
        QString error;
        box.loadScript(xml, error);
        return error;
    }

    // The whole script as the graphical page writes it: require lines, then the rules.
    QString compose()
    {
        // composeRules fills the list and returns the rules separately. With no require lines the
        // rules stand alone, without a leading line break; with "require \"a\";" and "require
        // \"b\";" each gets its own line before the first rule.
        QStringList requireLines;
        const QString rules = box.composeRules(requireLines);
        return requireLines.isEmpty() ? rules : requireLines.join(u'\n') + u'\n' + rules;
    }

    QListWidget *list() const
    {
        return box.findChild<QListWidget *>(QStringLiteral("mSieveListScript"));
    }

    // The names in list order, read from the item texts, so a comparison checks the number of
    // rules and their order as well.
    QStringList names() const
    {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i) {
            result << list()->item(i)->text();
        }
        return result;
    }

    // Members are destroyed in reverse order: the box goes first, while holder and graphical,
    // which it and its connections refer to, still exist. Pages left under holder are deleted with
    // it.
    ZSieveTest::TestGraphicalModeWidget graphical;
    QWidget holder;
    SieveScriptListBox box;
};
}

class SieveScriptListBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Text to rules and back: the composed text is pinned, compiles, and loads again into the
    // same rules and the same text.
    void goldenRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        // The number in a generated name counts the unnamed rules, not the rows: the second rule
        // here becomes "Script part 0" because the first one brings its own name. A rule without a
        // description gets no comment lines below its name.
        QTest::newRow("names, descriptions, comments of actions")
            << QStringLiteral("require [\"fileinto\"];\n# rule:[Lists]\n#Mail from the lists\n#and their digests\n"
               "if anyof (header :contains \"list-id\" \"dev\", size :over 100K) {\n    # file it\n    fileinto \"Lists\";\n    stop;\n}\n"
               "if header :is \"subject\" \"x\" { discard; }\n")
            << QStringLiteral("require \"fileinto\";\n# rule:[Lists]\n#Mail from the lists\n#and their digests\n"
               "if anyof (header :contains \"list-id\" \"dev\"\n, size :over 100K\n)\n{\n    # file it\n    fileinto \"Lists\";\n    stop;\n} \n\n"
               "# rule:[Script part 0]\nif header :is \"subject\" \"x\"\n{\n    discard;\n} \n")
            << QStringList{QStringLiteral("Lists"), QStringLiteral("Script part 0")};
        // The chain of three blocks stays one rule, and the two actions behind it form a second
        // one. The comment above them is kept as the comment of the first action, not turned into
        // a description.
        QTest::newRow("elsif and else chain, then a rule of actions")
            << QStringLiteral("if size :over 100K { discard; } elsif size :under 1K { stop; } else { discard; }\n# top-level actions\ndiscard;\nstop;\n")
            << QStringLiteral("# rule:[Script part 0]\nif size :over 100K\n{\n    discard;\n} elsif size :under 1K\n{\n    stop;\n} else {\n    discard;\n} \n\n"
               "# rule:[Script part 1]\n# top-level actions\ndiscard;\nstop;\n\n")
            << QStringList{QStringLiteral("Script part 0"), QStringLiteral("Script part 1")};
        // A block comment comes back as a line comment. Its inner text is " then ", so the space
        // before the closing mark survives as a trailing space in "# then ".
        QTest::newRow("comments between top-level actions stay with the actions")
            << QStringLiteral("discard;\n/* then */\nstop;\n") << QStringLiteral("# rule:[Script part 0]\ndiscard;\n# then \nstop;\n\n") << QStringList{QStringLiteral("Script part 0")};
        // The comment trails the action on input but is written on the line above it. The
        // following if starts a new rule, and the comment must not slip into that one.
        QTest::newRow("a comment behind a top-level action stays in its rule")
            << QStringLiteral("discard; # gone\nif size :over 1K { stop; }\n")
            << QStringLiteral("# rule:[Script part 0]\n# gone\ndiscard;\n\n\n# rule:[Script part 1]\nif size :over 1K\n{\n    stop;\n} \n")
            << QStringList{QStringLiteral("Script part 0"), QStringLiteral("Script part 1")};
        // Here nothing but include, global and set precedes the if, so they lead its rule instead
        // of forming one. The bracketed require list is also split into one line per capability.
        QTest::newRow("includes and globals share the next if's rule")
            << QStringLiteral("require [\"include\", \"variables\"];\ninclude :personal \"common\";\nglobal \"folder\";\nset \"folder\" \"INBOX\";\n"
               "if header :is \"subject\" \"${folder}\" { stop; }\n")
            << QStringLiteral("require \"include\";\nrequire \"variables\";\n# rule:[Script part 0]\ninclude :personal \"common\";\nglobal \"folder\";\n"
               "set \"folder\" \"INBOX\";\nif header :is \"subject\" \"${folder}\"\n{\n    stop;\n} \n")
            << QStringList{QStringLiteral("Script part 0")};
        // The composed address test spells out ":all", and the output gains a require for
        // "subaddress" that the input lacks. Comments before a condition move behind it on the
        // same line, which is why the closing bracket and the next comma start on new lines.
        QTest::newRow("comments of conditions, an empty line in a description")
            << QStringLiteral("require \"fileinto\";\n# rule:[Boss]\n#first\n\n#third\nif anyof (# from the boss\n    address :is \"from\" \"boss@example.com\",\n"
               "    # or urgent\n    header :contains \"subject\" \"urgent\") {\n    fileinto \"Boss\";\n}\n")
            << QStringLiteral("require \"subaddress\";\nrequire \"fileinto\";\n# rule:[Boss]\n#first\n\n#third\nif anyof (address :all :is \"from\" \"boss@example.com\" # from the boss\n"
               ", header :contains \"subject\" \"urgent\" # or urgent\n)\n{\n    fileinto \"Boss\";\n} \n")
            << QStringList{QStringLiteral("Boss")};
        // The order of the require lines follows the rules as they are composed: the loop comes
        // first here, then the fileinto inside it. The nested chain is indented one level deeper
        // than a top-level one.
        QTest::newRow("an elsif and else chain nested in foreverypart")
            << QStringLiteral("require [\"foreverypart\", \"fileinto\"];\n# rule:[Parts]\nforeverypart {\n  if size :over 1M { fileinto \"Big\"; }\n"
               "  elsif size :under 1K { fileinto \"Small\"; }\n  else { stop; }\n}\n")
            << QStringLiteral("require \"foreverypart\";\nrequire \"fileinto\";\n# rule:[Parts]\nforeverypart {\n    if size :over 1M\n    {\n        fileinto \"Big\";\n    } "
               "elsif size :under 1K\n    {\n        fileinto \"Small\";\n    } else {\n        stop;\n    } \n}\n\n")
            << QStringList{QStringLiteral("Parts")};
        // What follows "SCRIPTNAME:" is taken untrimmed, so the name is " Parts" with its leading
        // space. It is written back in the "rule:[...]" form, which keeps the space and so reloads
        // to the same name.
        QTest::newRow("foreverypart around a block, named by SCRIPTNAME")
            << QStringLiteral("require [\"foreverypart\", \"fileinto\"];\n# SCRIPTNAME: Parts\nforeverypart {\n  if size :over 1M {\n    fileinto \"Big\";\n  }\n}\n")
            << QStringLiteral("require \"foreverypart\";\nrequire \"fileinto\";\n# rule:[ Parts]\nforeverypart {\n    if size :over 1M\n    {\n        fileinto \"Big\";\n    } \n}\n\n")
            << QStringList{QStringLiteral(" Parts")};
        // Unlike an include ahead of an if, this one follows an action and opens a second rule, so
        // the script still runs fileinto first. The output also spells out ":personal", which the
        // input leaves to the default.
        QTest::newRow("an include after an action keeps its place")
            << QStringLiteral("require [\"include\", \"fileinto\"];\nfileinto \"A\";\ninclude \"common\";\n")
            << QStringLiteral("require \"fileinto\";\nrequire \"include\";\n# rule:[Script part 0]\nfileinto \"A\";\n\n\n# rule:[Script part 1]\ninclude :personal \"common\";\n\n")
            << QStringList{QStringLiteral("Script part 0"), QStringLiteral("Script part 1")};
        // Three statements give three rules in script order. The comment goes with the loop, and
        // "fileinto" is now required before "foreverypart", although the input lists them the
        // other way round, because the first rule is the one that uses it.
        QTest::newRow("a loop is a rule of its own, between the rules around it")
            << QStringLiteral("require [\"foreverypart\", \"fileinto\"];\nif size :over 1M { fileinto \"Big\"; }\n# the parts\nforeverypart { if size :over 1K { stop; } }\ndiscard;\n")
            << QStringLiteral("require \"fileinto\";\nrequire \"foreverypart\";\n# rule:[Script part 0]\nif size :over 1M\n{\n    fileinto \"Big\";\n} \n\n"
               "# rule:[Script part 1]\n# the parts\nforeverypart {\n    if size :over 1K\n    {\n        stop;\n    } \n}\n\n\n"
               "# rule:[Script part 2]\ndiscard;\n\n")
            << QStringList{QStringLiteral("Script part 0"), QStringLiteral("Script part 1"), QStringLiteral("Script part 2")};
    }

    void goldenRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        Rules rules;
        QCOMPARE(rules.load(script), QString());
        QCOMPARE(rules.names(), names);
        const QString composed = rules.compose();
        QCOMPARE(composed, expected);
        // The include rows refer to a script called "common", so its name is handed over with the
        // composed text.
        ZSIEVE_VERIFY_SCRIPT_COMPILES(composed, QStringList{QStringLiteral("common")});

        // A fresh fixture keeps anything left from the first load out of the second. Comparing
        // with the same expected text shows that composing is stable: a further save changes
        // nothing.
        Rules again;
        QCOMPARE(again.load(composed), QString());
        QCOMPARE(again.names(), names);
        QCOMPARE(again.compose(), expected);
    }

    // Sets descriptions on the item itself instead of through a dialog, then looks at how they are
    // composed.
    void descriptionLines()
    {
        Rules rules;
        QCOMPARE(rules.load(QStringLiteral("discard;")), QString());
        // The cast is unchecked and relies on the box filling its list with SieveScriptListItem
        // objects. The one action loaded above guarantees that row 0 exists.
        auto *item = static_cast<SieveScriptListItem *>(rules.list()->item(0));
        // The empty middle line is written as a bare empty line without "#", the same form that
        // the "Boss" row above reads back as part of a description.
        item->setDescription(QStringLiteral("first\n\nthird"));
        QCOMPARE(rules.compose(), QStringLiteral("# rule:[Script part 0]\n#first\n\n#third\ndiscard;\n\n"));
        // A description of nothing but white space counts as none: no stray "#" lines appear
        // between the name and the action.
        item->setDescription(QStringLiteral("  \n "));
        QCOMPARE(rules.compose(), QStringLiteral("# rule:[Script part 0]\ndiscard;\n\n"));
    }

    // Whatever the rules cannot hold is named in the error text, so the script never counts
    // as fully loaded.
    void reportsWhatItLeavesOut_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        // The script itself is valid and parses; the report comes from loading it with a
        // capability list that lacks the extension. Dropping the loop silently would lose it at
        // the next save.
        QTest::newRow("foreverypart unsupported")
            << QStringList{QStringLiteral("fileinto")} << QStringLiteral("require \"foreverypart\";\nforeverypart { discard; }")
            << QStringLiteral("forEveryPart is not supported by your server\n");
        QTest::newRow("include unsupported") << QStringList{QStringLiteral("fileinto")} << QStringLiteral("require \"include\";\ninclude \"common\";")
                                             << QStringLiteral("\"include\" cannot be shown as rules and is left out.\n");
        // The two spaces before "keep me" are intended: one belongs to the message, the other is
        // the first character of the comment. Comment texts are reported untrimmed.
        QTest::newRow("comment before elsif")
            << kServer << QStringLiteral("if size :over 1K { stop; }\n# keep me\nelsif size :over 10 { discard; }")
            << QStringLiteral("The comment before an \"elsif\" block cannot be kept:  keep me\n");
        // A block comment also keeps the space before its closing mark, so this report ends in a
        // space before the line break.
        QTest::newRow("comment before else")
            << kServer << QStringLiteral("if size :over 1K { stop; }\n/* keep me */ else { discard; }")
            << QStringLiteral("The comment before an \"else\" block cannot be kept:  keep me \n");
        // Comments go with what follows them. Nothing follows this one, so no rule can take it.
        QTest::newRow("comment after the last rule") << kServer << QStringLiteral("stop;\n# bye")
                                                     << QStringLiteral("The comment after the last rule cannot be kept:  bye\n");
        // The include and the if become one rule, which leaves no place for a comment between
        // them.
        QTest::newRow("comment between an include and its rule's test")
            << kServer << QStringLiteral("require \"include\";\ninclude \"common\";\n# about the test\nif size :over 1K { stop; }")
            << QStringLiteral("The comment before \"if\" cannot be kept:  about the test\n");
        // The report names the capability, not the string that uses it, because the plain text
        // "${hex:41}" would mean something else without the extension.
        QTest::newRow("encoded characters")
            << kServer << QStringLiteral("require [\"encoded-character\", \"fileinto\"];\nfileinto \"${hex:41}\";")
            << QStringLiteral("\"encoded-character\" cannot be shown as rules and is left out.\n");
        // Include and variables are both offered by the server here, so the report is about the
        // "global." prefix of the name; a plain set, as in the round trip above, loads without
        // one.
        QTest::newRow("a variable of the global namespace")
            << kServer << QStringLiteral("require [\"include\", \"variables\"];\nset \"global.a\" \"x\";")
            << QStringLiteral("Variables of the \"global\" namespace cannot be shown as rules: set \"global.a\" \"x\";\n");
        // Contrast with "discard; # gone" in the round trip: behind an action the comment is kept,
        // behind a block it is reported, and it must not become part of the next rule.
        QTest::newRow("comment behind a block, on its line")
            << kServer << QStringLiteral("if size :over 1K { stop; } # big ones\nif size :under 1K { discard; }")
            << QStringLiteral("The comment after \"if\" cannot be kept:  big ones\n");
        // Several losses in one script add up to one line each, in script order. Each line names
        // the command or test whose arguments held the comment.
        QTest::newRow("comments inside arguments")
            << kServer << QStringLiteral("require \"fileinto\";\nif header :contains \"subject\" [\"a\", # why\n \"b\"] { fileinto /* where */ \"a\"; }\n"
                          "if not /* n */ size :over 1K { stop; }")
            << QStringLiteral("The comment inside the arguments of \"header\" cannot be kept:  why\nThe comment inside the arguments of \"fileinto\" cannot be kept:  where \n"
               "The comment inside the arguments of \"not\" cannot be kept:  n \n");
        // A text block ends in a line break that a quoted string lacks.
        QTest::newRow("quoted texts of reject and vacation")
            << QStringList{QStringLiteral("reject"), QStringLiteral("vacation")} << QStringLiteral("require [\"reject\", \"vacation\"];\nreject \"No.\";\nvacation :subject \"Away\" \"Back soon.\";")
            << QStringLiteral("The text of \"reject\" would gain a line break at its end: No.\nThe text of \"vacation\" would gain a line break at its end: Back soon.\n");
        // The row grants relational and the numeric comparator, so the report is not about a
        // missing capability: it is the test itself that lacks a match type the rule can show.
        QTest::newRow("a score compared as text")
            << QStringList{QStringLiteral("spamtest"), QStringLiteral("relational"), QStringLiteral("comparator-i;ascii-numeric")} << QStringLiteral("require \"spamtest\";\nif spamtest \"0\" { stop; }")
            << QStringLiteral("\"spamtest\" without \":value\" or \":count\" compares its score as text, which the rule cannot show\n");
        // The counterpart of the quoted texts above: a text block already ends in a line break, so
        // nothing is gained and the expected error is empty.
        QTest::newRow("a text block loses nothing")
            << QStringList{QStringLiteral("reject")} << QStringLiteral("require \"reject\";\nreject text:\nNo.\n.\n;\n") << QString();
        // One report for two ifs: the first stays in the loop, and the second is the one that
        // moves out and would then run once per message instead of once per part.
        QTest::newRow("a loop of two rules")
            << kServer << QStringLiteral("require \"foreverypart\";\nforeverypart { if size :over 1K { stop; } if size :over 2K { discard; } }")
            << QStringLiteral("\"if\" inside \"foreverypart\" becomes a rule of its own, outside the loop.\n");
        // Here the loop already holds an action, and the inner loop is what moves out.
        QTest::newRow("a loop inside a loop")
            << kServer << QStringLiteral("require \"foreverypart\";\nforeverypart { discard; foreverypart { stop; } }")
            << QStringLiteral("\"foreverypart\" inside \"foreverypart\" becomes a rule of its own, outside the loop.\n");
        QTest::newRow("comment beside a test") << kServer << QStringLiteral("if /* why */ size :over 1K { stop; }")
                                               << QStringLiteral("The comment inside the test of a block cannot be kept:  why \n");
    }

    void reportsWhatItLeavesOut()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, script);
        QFETCH(QString, error);
        Rules rules(capabilities);
        // The whole error text is compared, so an extra report fails the row just as a missing one
        // does.
        QCOMPARE(rules.load(script), error);
    }

    // A comment before an elsif never moves to the next rule.
    void commentBeforeElsifStaysOutOfTheNextRule()
    {
        Rules rules;
        // The reports are ignored here because the table above pins them; this test looks at where
        // the comment ends up.
        rules.load(QStringLiteral("if size :over 1K { stop; }\n# keep me\nelsif size :over 10 { discard; }\nif size :under 5 { stop; }"));
        QVERIFY(!rules.compose().contains(QStringLiteral("keep me")));
        // Row 1 is the last if, since the elsif belongs to the chain in row 0. An empty
        // description shows that the comment was not carried over as pending text.
        QCOMPARE(static_cast<SieveScriptListItem *>(rules.list()->item(1))->description(), QString());
    }

    void reloadReplacesTheRules()
    {
        Rules rules;
        // The spy must exist before the first load, because the check on its first signal below is
        // about how that load begins.
        QSignalSpy ok(&rules.box, &SieveScriptListBox::enableButtonOk);
        QCOMPARE(rules.load(QStringLiteral("discard;\nif size :over 1K { stop; }")), QString());
        QCOMPARE(rules.names(), (QStringList{QStringLiteral("Script part 0"), QStringLiteral("Script part 1")}));
        QCOMPARE(rules.holder.findChildren<SieveScriptPage *>().count(), 2);
        // A second load replaces rather than appends: one name and one page remain, and the
        // generated number starts again at 0.
        QCOMPARE(rules.load(QStringLiteral("stop;")), QString());
        QCOMPARE(rules.names(), QStringList{QStringLiteral("Script part 0")});
        QCOMPARE(rules.holder.findChildren<SieveScriptPage *>().count(), 1);
        // The first signal says false and the last one true: OK is switched off before rules
        // arrive and on again once there are some.
        QCOMPARE(ok.first().first().toBool(), false);
        QCOMPARE(ok.last().first().toBool(), true);
        QString error;
        // This goes to the box directly, since load() would put the text through the parser. XML
        // with an unknown root element still clears the old rules, and does so without a report.
        rules.box.loadScript(QStringLiteral("<other/>"), error);
        QCOMPARE(rules.names(), QStringList());
        QCOMPARE(error, QString());
        QCOMPARE(rules.compose(), QString());
    }

    // Pages loaded but not shown are not polished on the next turn of the event loop; shown,
    // each is polished whole, its hidden widgets too, and writes the same text.
    void pagesArePolishedWhenShown()
    {
        Rules rules({QStringLiteral("fileinto")});
        QCOMPARE(rules.load(QStringLiteral("if header :is \"from\" \"a\" { stop; }\n"
                                           "if anyof (address :is \"to\" \"b@example.com\", size :over 1K) { fileinto \"B\"; } else { keep; }\n"
                                           "discard;")),
                 QString());
        // Composed before anything is shown, as the reference for the same call at the end.
        const QString composed = rules.compose();
        // Delivers the events queued by the load right away, so a polish request among them would
        // take effect before the check below.
        QCoreApplication::sendPostedEvents();
        const QList<SieveScriptPage *> pages = rules.holder.findChildren<SieveScriptPage *>();
        QCOMPARE(pages.count(), 3);
        // findChildren returns descendants and not the page itself, so the page is added in front.
        const auto widgetsOf = [](SieveScriptPage *page) {
            QList<QWidget *> widgets = page->findChildren<QWidget *>();
            widgets.prepend(page);
            return widgets;
        };
        for (SieveScriptPage *page : pages) {
            QList<QWidget *> own{page};
            for (QWidget *widget : widgetsOf(page)) {
                if (qobject_cast<SieveScriptBlockWidget *>(widget) || qobject_cast<SieveListerRow *>(widget)) {
                    own << widget;
                }
            }
            // The page counts as one, so this asks for at least three blocks or rows besides it.
            // Without it the loop below could pass with hardly anything to check.
            QVERIFY(own.size() > 3);
            for (QWidget *widget : std::as_const(own)) {
                QVERIFY2(!widget->testAttribute(Qt::WA_WState_Polished), widget->metaObject()->className());
            }
        }
        rules.holder.resize(800, 600);
        rules.holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rules.holder));
        // Counts the widgets that are polished but not visible. If there were none, the loop would
        // have proved nothing about hidden widgets.
        int hidden = 0;
        for (SieveScriptPage *page : pages) {
            for (QWidget *widget : widgetsOf(page)) {
                QVERIFY2(widget->testAttribute(Qt::WA_WState_Polished), widget->metaObject()->className());
                hidden += widget->isVisible() ? 0 : 1;
            }
        }
        // The main block of the second rule behind its else block, at least.
        QVERIFY(hidden > 0);
        // Showing and polishing must not alter any value: a page that was never opened has to
        // compose the same text as one that was.
        QCOMPARE(rules.compose(), composed);
    }

    void buttonsAndMoves()
    {
        Rules rules;
        QCOMPARE(rules.load(QStringLiteral("# rule:[a]\ndiscard;\n# rule:[b]\nif size :over 1K { stop; }\n# rule:[c]\nif size :over 2K { stop; }")), QString());
        const auto button = [&rules](const char *name) {
            return rules.box.findChild<QPushButton *>(QLatin1String(name));
        };
        // One digit per button in the order of the list, 1 for enabled, so a single comparison
        // covers all eight.
        const auto states = [&]() {
            QString enabled;
            for (const char *name : {"top", "up", "down", "bottom", "new", "delete", "rename", "description"}) {
                enabled += button(name)->isEnabled() ? u'1' : u'0';
            }
            return enabled;
        };
        // In the first row top and up are off, giving "00" in front. In the last row down and
        // bottom are off, which puts the zeros in third and fourth place.
        rules.list()->setCurrentRow(0);
        QCOMPARE(states(), QStringLiteral("00111111"));
        rules.list()->setCurrentRow(2);
        QCOMPARE(states(), QStringLiteral("11001111"));
        QSignalSpy changed(&rules.box, &SieveScriptListBox::valueChanged);
        // The selected rule c moves with each click: a b c becomes c a b, then a c b, then a b c
        // after "bottom", and a c b again after "up".
        button("top")->click();
        QCOMPARE(rules.names(), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
        button("down")->click();
        QCOMPARE(rules.names(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
        button("bottom")->click();
        button("up")->click();
        QCOMPARE(rules.names(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
        // Four clicks, four change signals. The current row is 1 because the selection stays with
        // c, which the consecutive clicks depend on.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(rules.list()->currentRow(), 1);
    }

    void newRenameDelete()
    {
        Rules rules;
        // Taken in order by the input dialogs: a name for the new rule, a blank one for the first
        // renaming and one with outer spaces for the second. Should a further dialog appear, it
        // gets an invalid QVariant.
        QStringList answers{QStringLiteral("Fresh"), QStringLiteral("  "), QStringLiteral(" Renamed ")};
        QVariant deleteAnswer = int(ZMessageBox::SecondaryAction);
        QStringList asked;
        ZModalAnswerer::Question deleteQuestion;
        // The lambda captures by reference, so changing deleteAnswer later changes the reply
        // without installing it again. Questions other than input dialogs are kept in
        // deleteQuestion for the checks below.
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question.text;
            if (question.kind == ZModalAnswerer::Kind::InputDialog) {
                return answers.isEmpty() ? QVariant() : QVariant(answers.takeFirst());
            }
            deleteQuestion = question;
            return deleteAnswer;
        });
        QSignalSpy ok(&rules.box, &SieveScriptListBox::enableButtonOk);
        rules.box.findChild<QPushButton *>(QStringLiteral("new"))->click();
        QCOMPARE(rules.names(), QStringList{QStringLiteral("Fresh")});
        // The answer is two spaces, which must leave the name alone rather than blank it.
        rules.box.findChild<QPushButton *>(QStringLiteral("rename"))->click();
        QCOMPARE(rules.names(), QStringList{QStringLiteral("Fresh")});
        // The answer " Renamed " is trimmed before it becomes the name.
        rules.box.findChild<QPushButton *>(QStringLiteral("rename"))->click();
        QCOMPARE(rules.names(), QStringList{QStringLiteral("Renamed")});
        // The first deletion is answered with the secondary action, so the rule has to survive it.
        rules.box.findChild<QPushButton *>(QStringLiteral("delete"))->click();
        QCOMPARE(rules.names(), QStringList{QStringLiteral("Renamed")});
        QCOMPARE(asked.last(), QStringLiteral("Do you want to delete \"Renamed\" script?"));
        // Deleting loses the rule, so the safe answer is the default one.
        QCOMPARE(deleteQuestion.title, QStringLiteral("Delete Script"));
        QCOMPARE(deleteQuestion.details.value(QStringLiteral("type")).toString(), QStringLiteral("warningTwoActions"));
        QCOMPARE(deleteQuestion.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("&Delete"));
        QCOMPARE(deleteQuestion.details.value(QStringLiteral("rejectText")).toString(), QStringLiteral("&Cancel"));
        QVERIFY(deleteQuestion.details.value(QStringLiteral("dangerous")).toBool());
        QVERIFY(deleteQuestion.details.value(QStringLiteral("notify")).toBool());
        // The same button is now confirmed, and the rule goes.
        deleteAnswer = int(ZMessageBox::PrimaryAction);
        rules.box.findChild<QPushButton *>(QStringLiteral("delete"))->click();
        // The installed lambda refers to locals of this method, so it is replaced before they go
        // out of scope.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QCOMPARE(rules.names(), QStringList());
        // The page goes along with its list entry, and with no rule left OK is switched off.
        QCOMPARE(rules.holder.findChildren<SieveScriptPage *>().count(), 0);
        QCOMPARE(ok.last().first().toBool(), false);
    }
};

// The test class is defined in this .cpp with Q_OBJECT, so its moc output has to be included here,
// after the class.
ZSIEVE_TEST_GUI_MAIN(SieveScriptListBoxTest)
#include "tst_sievescriptlistbox.moc"
