/*
 * Drives a sieve script page through its widgets and checks the script text it writes. A rule is
 * parsed and loaded into the page's blocks, the page is shown, clicked or left hidden, and the
 * text is then compared character for character and in several tests also put through a compile
 * check. Match buttons, the add row and the rows' combos do not exist until a block is first
 * shown, so the order of loading, showing and looking up widgets matters in each test. Menus and
 * messages are answered by a handler installed through ZModalAnswerer, which is shared between
 * tests and has to be put back to the refusing one after use.
 */
#include "pagetestsupport.h"
#include "ruletestsupport.h"
#include "sieveconditionwidgetlister.h"
#include "sieveforeverypartwidget.h"
#include "sievescriptblockwidget.h"
#include "sievescriptpage.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace ZSieveUi;

namespace
{
// The widgets Tab stops at from first on, up to last, both included; empty when last is not
// reached.
QList<QWidget *> tabStops(QWidget *first, QWidget *last)
{
    QList<QWidget *> stops;
    if (!first || !last) {
        return stops;
    }
    // first goes in without the checks applied to the widgets after it, so index 0 is the starting
    // widget even if Tab would not stop there.
    stops.append(first);
    QWidget *widget = first;
    // The focus chain is a ring. The bound ends the walk even if the chain never comes back to
    // first, and the return below then yields an empty list.
    for (int guard = 0; guard < 10000 && widget != last; ++guard) {
        widget = widget->nextInFocusChain();
        // Back at the start without having met last: the two are not in the same chain.
        if (widget == first) {
            return {};
        }
        // A widget with a focus proxy hands its focus on, so it is not counted as a stop of its
        // own. last has to pass this test too: reaching it ends the walk, but it is in the list
        // only if it is a visible Tab stop.
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->isVisible()) {
            stops.append(widget);
        }
    }
    return widget == last ? stops : QList<QWidget *>();
}
// The capabilities most tests run with. They bring the Includes, Global Variable and ForEveryPart
// tabs, so the main block is then at tab index 3, and blocks added to it start at 4.
const QStringList kServer{QStringLiteral("fileinto"), QStringLiteral("body"), QStringLiteral("imap4flags"), QStringLiteral("variables"), QStringLiteral("foreverypart"), QStringLiteral("include"), QStringLiteral("mime")};

// Loads one rule's commands as the rule list hands them to a page: the if to the main block,
// each elsif and else to a block of its own, plain actions to the main block.
QString loadRule(SieveScriptPage &page, const QString &script)
{
    QString error;
    // The loaders share the one error string, so the returned text covers the whole rule. Callers
    // compare it with an empty string to make sure that the load went through.
    const bool parsed = ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        // The page reports the modules it needs when it writes its text, so a require in the input
        // is not loaded into a block.
        if (name == QLatin1String("require")) {
            return;
        }
        if (name == QLatin1String("if")) {
            page.blockIfWidget()->loadScript(reader, false, error);
        } else if (name == QLatin1String("elsif")) {
            // Each elsif gets a new block, so a chain with two of them adds two tabs.
            page.addBlock(SieveWidgetPageAbstract::ElsifBlockPage)->loadScript(reader, false, error);
        } else if (name == QLatin1String("else")) {
            page.addBlock(SieveWidgetPageAbstract::ElseBlockPage)->loadScript(reader, false, error);
        } else {
            // The second argument is true only here, for an action that stands outside an if. The
            // main block then ends up matching all messages, as the "top-level action" rows below
            // expect.
            page.blockIfWidget()->loadScript(reader, true, error);
        }
    });
    if (!parsed) {
        // Without this a refused script could return an empty string and pass for a clean load.
        error += QStringLiteral("the parser refused the script\n");
    }
    return error;
}

QString textOf(SieveScriptPage &page, QStringList *requireModules = nullptr)
{
    QString script;
    QStringList modules;
    // The modules come back apart from the text: the script holds no require line, and a caller
    // that compiles it has to put one in front when an extension is used.
    page.appendScriptText(script, modules);
    if (requireModules) {
        *requireModules = modules;
    }
    return script;
}

QStringList tabTitles(const SieveScriptPage &page)
{
    QStringList titles;
    for (int i = 0; i < page.tabWidget()->count(); ++i) {
        titles << page.tabWidget()->tabText(i);
    }
    return titles;
}

// The blocks of page in tab order.
QList<SieveScriptBlockWidget *> blocksOf(const SieveScriptPage &page)
{
    QList<SieveScriptBlockWidget *> blocks;
    for (int i = 0; i < page.tabWidget()->count(); ++i) {
        // The Includes, Global Variable and ForEveryPart tabs fail this cast and drop out. Index 0
        // is therefore the main block whatever the capabilities are, unlike the index in the tab
        // widget.
        if (auto *block = qobject_cast<SieveScriptBlockWidget *>(page.tabWidget()->widget(i))) {
            blocks << block;
        }
    }
    return blocks;
}

// Answers the context menu of the tab at index with choice and returns the entries offered.
QStringList tabMenu(SieveScriptPage &page, int index, const QVariant &choice)
{
    QStringList offered;
    // Has to be installed before the signal goes out, because the menu is answered while the emit
    // is still running. If no menu comes up the handler is not called and offered stays empty,
    // which is how a tab without a menu is recognised.
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        offered = question.details.value(QStringLiteral("entries")).toStringList();
        return choice;
    });
    QTabBar *bar = page.tabWidget()->tabBar();
    // The signal belongs to the tab widget, so the centre of the tab is converted from tab bar to
    // tab widget coordinates.
    const QPoint pos = bar->mapTo(page.tabWidget(), bar->tabRect(index).center());
    // What a right click on the tab bar asks for.
    Q_EMIT page.tabWidget()->customContextMenuRequested(pos);
    // The handler refers to offered and choice, which end with this call, so it must be replaced
    // before returning.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    return offered;
}
}

// Each test makes its own page, and declares the graphical mode widget before it so that the page
// is destroyed first. Expected script texts include the trailing space after a closing brace and
// the exact line breaks.
class SieveScriptPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabsFollowTheCapabilities_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("neither") << QStringList{QStringLiteral("fileinto")} << QStringList{QStringLiteral("Main block")};
        QTest::newRow("both") << kServer << QStringList{QStringLiteral("Includes"), QStringLiteral("Global Variable"), QStringLiteral("ForEveryPart"), QStringLiteral("Main block")};
        // "include" alone brings two tabs, Includes and Global Variable, even though "variables"
        // is not in the list.
        QTest::newRow("include only") << QStringList{QStringLiteral("include")} << QStringList{QStringLiteral("Includes"), QStringLiteral("Global Variable"), QStringLiteral("Main block")};
        // Capability names are compared with their case: "Include" and "ForEveryPart" bring no
        // tab.
        QTest::newRow("case matters") << QStringList{QStringLiteral("Include"), QStringLiteral("ForEveryPart")} << QStringList{QStringLiteral("Main block")};
    }

    void tabsFollowTheCapabilities()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QStringList, tabs);
        ZSieveTest::TestGraphicalModeWidget graphical(capabilities);
        SieveScriptPage page(&graphical);
        QCOMPARE(tabTitles(page), tabs);
        // The main block is the last tab here but still the one the page opens on.
        QCOMPARE(page.tabWidget()->currentWidget(), page.blockIfWidget());
    }

    // What a loaded rule writes back: the exact text, and sievec takes it.
    void writesTheLoadedRule_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("mode");
        // A single test is written without anyof or allof around it, yet the block's mode reads
        // MatchAnyOf. The text ends in "} " with no line break, which lets an elsif or else follow
        // on the same line.
        QTest::newRow("one test")
            << QStringLiteral("if header :is \"from\" \"a\" { stop; }") << QStringLiteral("if header :is \"from\" \"a\"\n{\n    stop;\n} ") << int(MatchAnyOf);
        // Each further test starts a new line with its comma in front, and the closing parenthesis
        // has a line to itself.
        QTest::newRow("anyof")
            << QStringLiteral("if anyof (header :is \"from\" \"a\", size :over 10) { stop; }")
            << QStringLiteral("if anyof (header :is \"from\" \"a\"\n, size :over 10\n)\n{\n    stop;\n} ") << int(MatchAnyOf);
        QTest::newRow("allof")
            << QStringLiteral("if allof (header :is \"from\" \"a\", size :over 10) { stop; }")
            << QStringLiteral("if allof (header :is \"from\" \"a\"\n, size :over 10\n)\n{\n    stop;\n} ") << int(MatchAllOf);
        QTest::newRow("not")
            << QStringLiteral("if not header :is \"from\" \"a\" { stop; }") << QStringLiteral("if not header :is \"from\" \"a\"\n{\n    stop;\n} ") << int(MatchAnyOf);
        QTest::newRow("elsif and else")
            << QStringLiteral("if header :is \"from\" \"a\" { stop; } elsif size :over 10 { discard; } else { keep; }")
            << QStringLiteral("if header :is \"from\" \"a\"\n{\n    stop;\n} elsif size :over 10\n{\n    discard;\n} else {\n    keep;\n} ") << int(MatchAnyOf);
        // An else without actions is still written, as "else {" and "}". An empty elsif is not, as
        // emptyBlockWritesNothing shows.
        QTest::newRow("empty else")
            << QStringLiteral("if size :over 10 { stop; } else { }") << QStringLiteral("if size :over 10\n{\n    stop;\n} else {\n} ") << int(MatchAnyOf);
        // With no if around it an action is written flush left and ends in a line break instead of
        // a brace and a space.
        QTest::newRow("top-level action") << QStringLiteral("fileinto \"x\";") << QStringLiteral("fileinto \"x\";\n") << int(MatchAllMessages);
    }

    void writesTheLoadedRule()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(int, mode);
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, script), QString());
        QCOMPARE(int(page.blockIfWidget()->matchMode()), mode);
        QStringList modules;
        const QString text = textOf(page, &modules);
        QCOMPARE(text, expected);
        // The fileinto row compiles only with its require line in front, which is built from the
        // modules the page reported.
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + text, QStringList());
    }

    // A branch whose tests are all cleared keeps its actions and its place in the chain.
    void blockWithoutTestsKeepsItsActions_data()
    {
        // An index into blocksOf, not a tab index: 0 is the main block, 1 the elsif.
        QTest::addColumn<int>("clearedBlock");
        QTest::addColumn<QString>("expected");
        // An if or elsif must have a test in sieve, so a branch with none left is written with
        // "true". Dropping the branch instead would lose its actions, and dropping the if would
        // leave the elsif and else with nothing to follow.
        QTest::newRow("main block") << 0 << QStringLiteral("if true\n{\n    stop;\n} elsif size :over 10\n{\n    discard;\n} else {\n    keep;\n} ");
        QTest::newRow("elsif block") << 1 << QStringLiteral("if header :is \"from\" \"a\"\n{\n    stop;\n} elsif true\n{\n    discard;\n} else {\n    keep;\n} ");
    }

    void blockWithoutTestsKeepsItsActions()
    {
        QFETCH(int, clearedBlock);
        QFETCH(QString, expected);
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, QStringLiteral("if header :is \"from\" \"a\" { stop; } elsif size :over 10 { discard; } else { keep; }")), QString());
        const QList<SieveScriptBlockWidget *> blocks = blocksOf(page);
        QCOMPARE(blocks.count(), 3);
        // The condition rows exist although the page was never shown; only their inner controls
        // wait for that. The search starts at one block, so the tests of the other branches stay
        // as loaded.
        const QList<SieveConditionWidget *> rows = blocks.at(clearedBlock)->findChildren<SieveConditionWidget *>();
        for (SieveConditionWidget *row : rows) {
            row->reset();
        }
        const QString text = textOf(page);
        QCOMPARE(text, expected);
        // No require line is needed: header, size, stop, discard and keep belong to base sieve.
        ZSIEVE_VERIFY_SCRIPT_COMPILES(text, QStringList());
    }

    // A rule with nothing in it (an include-only rule, a new rule) writes no block at all.
    void emptyBlockWritesNothing()
    {
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        QCOMPARE(textOf(page), QString());
        // One added block is enough to make the empty main block appear, because a chain has to
        // begin with an if. The elsif has neither tests nor actions and is left out itself.
        page.addBlock(SieveWidgetPageAbstract::ElsifBlockPage);
        QCOMPARE(textOf(page), QStringLiteral("if true\n{\n} "));
    }

    void matchAllMessages()
    {
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, QStringLiteral("if header :is \"from\" \"a\" { stop; }")), QString());
        // The match buttons and the add row are made when the block is first shown.
        page.show();
        SieveScriptBlockWidget *block = page.blockIfWidget();
        // Set up after loading and showing, so that it counts the click alone. The click changes
        // two radio buttons, the old choice and the new one, but must be reported once.
        QSignalSpy changed(&page, &SieveScriptPage::valueChanged);
        block->findChild<QRadioButton *>(QStringLiteral("allmessages"))->click();
        QCOMPARE(block->matchMode(), MatchAllMessages);
        QCOMPARE(changed.count(), 1);
        // The header test is no longer written and the action loses its if.
        QCOMPARE(textOf(page), QStringLiteral("stop;\n"));
        QVERIFY(!block->findChild<QComboBox *>(QStringLiteral("blocktype"))->isEnabled());
        QVERIFY(!block->findChild<QPushButton *>(QStringLiteral("addblock"))->isEnabled());
        // Action rows have an elementcombo as well. Searching from the parent of the match buttons
        // finds one that belongs to the conditions.
        QVERIFY(!block->findChild<QRadioButton *>(QStringLiteral("anyof"))->parentWidget()->findChild<QWidget *>(QStringLiteral("elementcombo"))->isEnabled());

        // Further blocks can only follow an if: all messages then become a test that always holds.
        page.addBlock(SieveWidgetPageAbstract::ElseBlockPage);
        const QString chained = textOf(page);
        QCOMPARE(chained, QStringLiteral("if true\n{\n    stop;\n} else {\n} "));
        ZSIEVE_VERIFY_SCRIPT_COMPILES(chained, QStringList());

        // Leaving all messages makes the add row usable again.
        block->findChild<QRadioButton *>(QStringLiteral("anyof"))->click();
        QVERIFY(block->findChild<QPushButton *>(QStringLiteral("addblock"))->isEnabled());
    }

    void blockKindsShowWhatTheyUse()
    {
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        page.show();
        SieveScriptBlockWidget *elsif = page.addBlock(SieveWidgetPageAbstract::ElsifBlockPage);
        SieveScriptBlockWidget *otherwise = page.addBlock(SieveWidgetPageAbstract::ElseBlockPage);
        // isVisible() is false for anything on a tab that is not current, so each block is made
        // current before its buttons are checked.
        page.tabWidget()->setCurrentWidget(page.blockIfWidget());
        QVERIFY(page.blockIfWidget()->findChild<QRadioButton *>(QStringLiteral("allmessages"))->isVisible());
        page.tabWidget()->setCurrentWidget(elsif);
        QVERIFY(!elsif->findChild<QRadioButton *>(QStringLiteral("allmessages"))->isVisible());
        QVERIFY(elsif->findChild<QRadioButton *>(QStringLiteral("anyof"))->isVisible());
        page.tabWidget()->setCurrentWidget(otherwise);
        QVERIFY(!otherwise->findChild<QRadioButton *>(QStringLiteral("anyof"))->isVisible());
        // Nothing can follow an else, so its add button is off.
        QVERIFY(!otherwise->findChild<QPushButton *>(QStringLiteral("addblock"))->isEnabled());
    }

    // A block filled while hidden lays out its rows when it is first shown, inside its areas.
    void loadedBlockAppearsWhenShown()
    {
        ZSieveTest::TestGraphicalModeWidget graphical({QStringLiteral("fileinto")});
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, QStringLiteral("if anyof (header :is \"from\" \"a\", size :over 10K) { fileinto \"B\"; stop; }")), QString());
        // While the page is hidden the rows hold their values without any combo, and the text
        // taken next has to come from those values.
        QVERIFY(!page.findChild<QComboBox *>(QStringLiteral("elementcombo")));
        const QString hidden = textOf(page);
        page.resize(700, 500);
        page.show();
        // Everything is in place as the block appears, before the event loop runs again: no
        // picture of the block without its areas or its rows without their buttons.
        const QList<QComboBox *> combos = page.blockIfWidget()->findChildren<QComboBox *>(QStringLiteral("elementcombo"));
        // One add button for each combo, hence for each row. The lists are taken straight after
        // show(), with no event processing in between.
        QCOMPARE(page.blockIfWidget()->findChildren<QPushButton *>(QStringLiteral("addbutton")).count(), combos.count());
        for (QComboBox *combo : combos) {
            QVERIFY(combo->isVisible());
        }
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.tabWidget()->isVisible());
        QCOMPARE(page.tabWidget()->currentWidget(), page.blockIfWidget());
        QCOMPARE(page.tabWidget()->geometry(), page.rect());
        // Two conditions and two actions.
        QCOMPARE(combos.count(), 4);
        // Made on showing, the combos show what was loaded.
        QStringList chosen;
        for (QComboBox *combo : combos) {
            chosen << combo->currentData().toString();
        }
        QCOMPARE(chosen, (QStringList{QStringLiteral("header"), QStringLiteral("size"), QStringLiteral("fileinto"), QStringLiteral("stop")}));
        for (QComboBox *combo : combos) {
            QVERIFY(combo->isVisible());
            QVERIFY(combo->width() > 20);
            // The steps up are the row, the widget inside the scroll area, the viewport and the
            // area. One more layer in between would make the cast fail.
            auto *area = qobject_cast<QScrollArea *>(combo->parentWidget()->parentWidget()->parentWidget()->parentWidget());
            QVERIFY(area);
            QVERIFY(area->widget() && area->widget()->isAncestorOf(combo));
            // The row's buttons, made on showing, stand in their columns: after the combo.
            auto *add = combo->parentWidget()->findChild<QPushButton *>(QStringLiteral("addbutton"));
            auto *comment = combo->parentWidget()->findChild<QToolButton *>(QStringLiteral("commentbutton"));
            QVERIFY(add && comment);
            QVERIFY(add->isVisible() && comment->isVisible());
            QVERIFY(comment->geometry().right() < combo->geometry().left());
            QVERIFY(add->geometry().left() > combo->geometry().right());
        }
        // Tab goes through a row in the order its widgets stand, and on to the next row.
        for (int i = 0; i < combos.count(); ++i) {
            QWidget *row = combos.at(i)->parentWidget();
            // The stops run help, comment, combo, the row's fields, add, remove. A row without
            // fields, such as stop, therefore has 5, and the add button is found at size - 2
            // whatever the number of fields.
            const QList<QWidget *> stops = tabStops(row->findChild<QWidget *>(QStringLiteral("helpbutton")), row->findChild<QWidget *>(QStringLiteral("removebutton")));
            QVERIFY(stops.size() >= 5);
            QCOMPARE(stops.at(1), row->findChild<QWidget *>(QStringLiteral("commentbutton")));
            QCOMPARE(stops.at(2), combos.at(i));
            QCOMPARE(stops.at(stops.size() - 2), row->findChild<QWidget *>(QStringLiteral("addbutton")));
            for (QWidget *stop : stops) {
                QVERIFY(row->isAncestorOf(stop));
            }
            // The two conditions share a lister.
            if (i == 0) {
                // Two stops means only the two ends: Tab goes from the remove button of the first
                // condition straight to the help button of the second.
                const QList<QWidget *> across = tabStops(stops.constLast(), combos.at(1)->parentWidget()->findChild<QWidget *>(QStringLiteral("helpbutton")));
                QCOMPARE(across.size(), 2);
            }
        }
        // Making the controls must not change what the page writes.
        QCOMPARE(textOf(page), hidden);
    }

    // Every field of a shown row, also one whose editor has a popup of its own, is a Tab stop
    // between the row's help and remove buttons.
    void rowFieldsAreTabStopsOfTheirRow_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("date") << QStringLiteral("if currentdate :is \"date\" \"2026-12-24\" { stop; }");
        QTest::newRow("time") << QStringLiteral("if date :is \"date\" \"time\" \"10:30:00\" { stop; }");
        // Two conditions and an action give three rows; the scripts above give two each.
        QTest::newRow("header and address") << QStringLiteral("if anyof (header :contains \"subject\" \"x\", address :is \"from\" \"a@b.org\") { fileinto \"B\"; }");
    }

    void rowFieldsAreTabStopsOfTheirRow()
    {
        QFETCH(QString, script);
        ZSieveTest::TestGraphicalModeWidget graphical({QStringLiteral("fileinto"), QStringLiteral("date"), QStringLiteral("relational")});
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, script), QString());
        page.resize(1000, 600);
        // Has to be in force before show(), as the rows are made and put into the tab order there.
        // Qt only warns when setTabOrder is given widgets it cannot chain, and this turns that
        // warning into a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("setTabOrder")));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QList<QWidget *> helps = page.blockIfWidget()->findChildren<QWidget *>(QStringLiteral("helpbutton"));
        QVERIFY(helps.size() >= 2);
        for (QWidget *help : helps) {
            QWidget *row = help->parentWidget();
            const QList<QWidget *> stops = tabStops(help, row->findChild<QWidget *>(QStringLiteral("removebutton")));
            QVERIFY(!stops.isEmpty());
            QList<QWidget *> fields;
            for (QWidget *widget : row->findChildren<QWidget *>()) {
                // The same conditions as in tabStops, so the two lists can be compared. This one
                // comes from the row's children, the other from the focus chain.
                if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()) {
                    fields << widget;
                }
            }
            // Both directions are needed: this one finds a stop that does not belong to the row,
            // the next one a field that Tab reaches only outside the stretch from help to remove.
            for (QWidget *stop : stops) {
                QVERIFY2(fields.contains(stop), stop->metaObject()->className());
            }
            for (QWidget *field : std::as_const(fields)) {
                QVERIFY2(stops.contains(field), field->metaObject()->className());
            }
        }
    }

    // A block makes its match buttons and its add row when first shown: they then show the
    // match mode and the block kind set while it was hidden, stand before the page's tabs in
    // the tab order, and what the page writes is the same before and after.
    void controlsAppearWithTheirState_data()
    {
        QTest::addColumn<QString>("script");
        // An index into blocksOf; with 1 the elsif or else is the block brought to the front.
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("allMessagesShown");
        QTest::addColumn<bool>("addEnabled");
        QTest::newRow("one test") << QStringLiteral("if header :is \"from\" \"a\" { stop; }") << 0 << QStringLiteral("anyof") << true << true;
        QTest::newRow("allof") << QStringLiteral("if allof (header :is \"from\" \"a\", size :over 10) { stop; }") << 0 << QStringLiteral("allof") << true << true;
        // A block that matches all messages cannot be followed by another, so the add row is off
        // although this is the main block.
        QTest::newRow("top-level action") << QStringLiteral("fileinto \"x\";") << 0 << QStringLiteral("allmessages") << true << false;
        QTest::newRow("elsif") << QStringLiteral("if size :over 10 { stop; } elsif anyof (size :under 5, true) { discard; }") << 1 << QStringLiteral("anyof") << false << true;
        // An else block has allof checked although none of its match buttons is visible.
        QTest::newRow("else") << QStringLiteral("if size :over 10 { stop; } else { keep; }") << 1 << QStringLiteral("allof") << false << false;
    }

    void controlsAppearWithTheirState()
    {
        QFETCH(QString, script);
        QFETCH(int, block);
        QFETCH(QString, checked);
        QFETCH(bool, allMessagesShown);
        QFETCH(bool, addEnabled);
        ZSieveTest::TestGraphicalModeWidget graphical({QStringLiteral("fileinto")});
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, script), QString());
        const QString hidden = textOf(page);
        // Confirms that the controls are really absent before showing; otherwise the checks below
        // would say nothing about how they are made.
        QVERIFY(!page.findChild<QRadioButton *>());
        QVERIFY(!page.findChild<QComboBox *>(QStringLiteral("blocktype")));

        page.resize(800, 600);
        page.show();
        SieveScriptBlockWidget *shown = blocksOf(page).at(block);
        // Showing the page is not enough for a block on another tab: it makes its controls when it
        // is first shown itself.
        page.tabWidget()->setCurrentWidget(shown);
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (const QString &name : {QStringLiteral("allof"), QStringLiteral("anyof"), QStringLiteral("allmessages")}) {
            auto *radio = shown->findChild<QRadioButton *>(name);
            QVERIFY(radio);
            QCOMPARE(radio->isChecked(), name == checked);
            // An else hides all three buttons, an elsif only allmessages, and the main block none.
            QCOMPARE(radio->isVisible(), shown->pageKind() != SieveWidgetPageAbstract::ElseBlockPage && (name != QLatin1String("allmessages") || allMessagesShown));
        }
        auto *blockType = shown->findChild<QComboBox *>(QStringLiteral("blocktype"));
        auto *add = shown->findChild<QPushButton *>(QStringLiteral("addblock"));
        QVERIFY(blockType && add);
        QVERIFY(blockType->isVisible() && add->isVisible());
        QCOMPARE(blockType->isEnabled(), addEnabled);
        QCOMPARE(add->isEnabled(), addEnabled);
        // Under the conditions, left to right: label, kind, button.
        QVERIFY(blockType->geometry().top() > shown->findChild<QRadioButton *>(QStringLiteral("allof"))->geometry().bottom());
        QVERIFY(add->geometry().left() > blockType->geometry().right());
        // Ahead of the tab bar in the tab order, the add row last.
        if (shown->pageKind() != SieveWidgetPageAbstract::ElseBlockPage && addEnabled) {
            // An else block cannot be walked this way, since its match buttons are hidden.
            const QList<QWidget *> stops = tabStops(shown->findChild<QWidget *>(QStringLiteral("allof")), page.tabWidget()->tabBar());
            QCOMPARE(stops.first(), shown->findChild<QWidget *>(QStringLiteral("allof")));
            QCOMPARE(stops.at(1), shown->findChild<QWidget *>(QStringLiteral("anyof")));
            // The tab bar ends the list, so the add button is at size - 2 and the block kind at
            // size - 3, however many stops the conditions have.
            QCOMPARE(stops.at(stops.size() - 3), static_cast<QWidget *>(blockType));
            QCOMPARE(stops.at(stops.size() - 2), static_cast<QWidget *>(add));
        }
        QCOMPARE(textOf(page), hidden);
    }

    void addingBlocks()
    {
        // With only fileinto there are no leading tabs, so the main block is at index 0 and the
        // first block after it at 1.
        ZSieveTest::TestGraphicalModeWidget graphical({QStringLiteral("fileinto")});
        SieveScriptPage page(&graphical);
        page.show();
        SieveScriptBlockWidget *main = page.blockIfWidget();
        auto *combo = main->findChild<QComboBox *>(QStringLiteral("blocktype"));
        auto *add = main->findChild<QPushButton *>(QStringLiteral("addblock"));
        QSignalSpy changed(&page, &SieveScriptPage::valueChanged);
        // Index 1 is Else and 0 is Elsif. The else is added first on purpose for the order: the
        // elsif added after it has to go in front of it, giving Main block, Elsif, Else.
        combo->setCurrentIndex(1);
        add->click();
        combo->setCurrentIndex(0);
        add->click();
        QCOMPARE(tabTitles(page), (QStringList{QStringLiteral("Main block"), QStringLiteral("Block \"Elsif\""), QStringLiteral("Block \"Else\"")}));
        // The new elsif becomes the current tab, in the middle and not at the end.
        QCOMPARE(page.tabWidget()->currentIndex(), 1);
        QCOMPARE(changed.count(), 2);

        QStringList shown;
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            shown << question.text;
            return QVariant();
        });
        combo->setCurrentIndex(1);
        add->click();
        // Put back before the comparisons: a failing QCOMPARE leaves the function at once, and the
        // handler would go on referring to shown.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QCOMPARE(shown, QStringList{QStringLiteral("Script should always have just one \"Else\" block. We cannot add another one.")});
        QCOMPARE(page.tabWidget()->count(), 3);
    }

    void closingTabs()
    {
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        page.resize(800, 600);
        page.show();
        // Loaded after showing, unlike in most other tests, so the blocks are filled while the
        // page is already visible.
        QCOMPARE(loadRule(page, QStringLiteral("if size :over 10 { stop; } elsif size :under 5 { discard; }")), QString());
        // Includes, Global Variable, ForEveryPart, Main block: none of them closes.
        for (int index = 0; index < 4; ++index) {
            // An empty list means that no menu came up, so the choice passed in plays no part.
            QCOMPARE(tabMenu(page, index, 0), QStringList());
        }
        QCOMPARE(page.tabWidget()->count(), 5);
        // Dismissing the menu without a choice leaves the tab in place.
        QCOMPARE(tabMenu(page, 4, QVariant()), QStringList{QStringLiteral("Close Tab")});
        QCOMPARE(page.tabWidget()->count(), 5);

        QSignalSpy changed(&page, &SieveScriptPage::valueChanged);
        QCOMPARE(tabMenu(page, 4, QStringLiteral("Close Tab")), QStringList{QStringLiteral("Close Tab")});
        QCOMPARE(page.tabWidget()->count(), 4);
        QCOMPARE(changed.count(), 1);
        // Closing the tab takes the elsif and its discard out of the script and leaves the if as
        // it was.
        QCOMPARE(textOf(page), QStringLiteral("if size :over 10\n{\n    stop;\n} "));
    }

    void blocksInsideALoop()
    {
        ZSieveTest::TestGraphicalModeWidget graphical(kServer);
        SieveScriptPage page(&graphical);
        QCOMPARE(loadRule(page, QStringLiteral("if header :is \"from\" \"a\" { stop; } elsif size :over 10 { discard; }")), QString());
        QCOMPARE(textOf(page), QStringLiteral("if header :is \"from\" \"a\"\n{\n    stop;\n} elsif size :over 10\n{\n    discard;\n} "));
        // The loop's check box can be found and set without showing the page.
        page.forEveryPartWidget()->findChild<QCheckBox *>(QStringLiteral("foreverypartloop"))->setChecked(true);
        QStringList modules;
        const QString text = textOf(page, &modules);
        // The loop moves each line of the chain in by four spaces. The space after the last brace
        // stays, hence "} " before the line break and the loop's own closing brace.
        QCOMPARE(text, QStringLiteral("foreverypart {\n    if header :is \"from\" \"a\"\n    {\n        stop;\n    } elsif size :over 10\n    {\n        discard;\n    } \n}\n"));
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + text, QStringList());
    }
};

// The class is declared in a source file, so its moc output has to be included after it.
ZSIEVE_TEST_GUI_MAIN(SieveScriptPageTest)
#include "tst_sievescriptpage.moc"
