/*
 * Loads small Sieve scripts into three editor pages, reads back the text they write and compares
 * it with a fixed expectation. A script goes through the parser's XML form, and a callback hands
 * each matching command to the page under test. The page then writes its text and the modules it
 * needs, a require line is built from those modules, and the whole is compiled. For includes and
 * globals the written text is loaded into a second page, which must write the same again. Other
 * tests drive single rows and their buttons directly, without a parser. The data functions supply
 * script and expected text for the round trips.
 */
#include "pagetestsupport.h"
#include "sieveforeverypartwidget.h"
#include "sieveglobalvariablewidget.h"
#include "sieveincludewidget.h"
#include "sievetools.h"
#include "widgets/lineeditvalidator.h"
#include "ztestmain.h"

#include <QCheckBox>
#include <QCompleter>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

using namespace ZSieveUi;

namespace
{
// Starts from an empty script and module list, so the result is exactly what the page appended.
// Pass requireModules to get the modules as well; whatever that list held before is replaced.
template<typename Page>
QString textOf(Page &page, QStringList *requireModules = nullptr)
{
    QString script;
    QStringList modules;
    page.appendScriptText(script, modules, false);
    if (requireModules) {
        *requireModules = modules;
    }
    return script;
}

// The rows' add and remove buttons as (add enabled, remove enabled), one pair per row. Rows
// make their buttons when first shown, so the page is shown first.
QList<QPair<bool, bool>> rowButtons(QWidget &page)
{
    page.show();
    QList<QPair<bool, bool>> states;
    // Add and remove buttons are found by object name in two separate searches and paired by
    // index. This works because both searches walk the same widget tree in the same order, so
    // entry i of each list belongs to row i. Renaming either button would leave the result empty.
    const QList<QPushButton *> adds = page.findChildren<QPushButton *>(QStringLiteral("addbutton"));
    const QList<QPushButton *> removes = page.findChildren<QPushButton *>(QStringLiteral("removebutton"));
    for (int i = 0; i < adds.count() && i < removes.count(); ++i) {
        states.append({adds.at(i)->isEnabled(), removes.at(i)->isEnabled()});
    }
    return states;
}

// Feeds the include commands of the script to the page in order and skips other commands. One
// error string serves the whole script, so messages from several includes collect in it. The
// parser's own verdict goes to parsed and is not mixed into the returned text.
QString loadIncludes(SieveIncludeWidget &page, const QString &script, bool *parsed = nullptr)
{
    QString error;
    const bool ok = ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (name == QLatin1String("include")) {
            page.loadScript(reader, error);
        }
    });
    if (parsed) {
        *parsed = ok;
    }
    return error;
}

// Declarations and values both go to the same page. A set whose variable the page has declared is
// kept there and comes back as an element with an empty name; one for another variable comes back
// filled and is collected. For global "a" followed by set "b" "3" the result is one element, b
// with value 3.
QList<VariableElement> loadGlobals(SieveGlobalVariableWidget &page, const QString &script, QString &error)
{
    QList<VariableElement> handedOn;
    const bool parsed = ZSieveTest::forEachTopLevelCommand(script, [&](QXmlStreamReader &reader, const QString &name) {
        if (name == QLatin1String("global")) {
            page.loadScript(reader, error);
        } else if (name == QLatin1String("set")) {
            const VariableElement element = page.loadSetVariable(reader, error);
            if (!element.variableName.isEmpty()) {
                handedOn << element;
            }
        }
    });
    // A parse failure is added to the error text, so callers that compare error with an empty
    // string also notice a script that never reached the page.
    if (!parsed) {
        error += QStringLiteral("the parser refused the script\n");
    }
    return handedOn;
}

// Counts from 1 and puts each number in place of %1: the pattern global "g%1"; with a count of 2
// gives lines for g1 and g2. The pattern must bring its own line break.
QString numbered(const QString &pattern, int count)
{
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += pattern.arg(i);
    }
    return text;
}

}

// The include, foreverypart and global-variable pages of a rule: what they write, that sievec
// takes it, and that the parser's XML form of it loads back to the same pages.
class SieveTabPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageKinds()
    {
        SieveIncludeWidget include;
        SieveForEveryPartWidget forEveryPart;
        SieveGlobalVariableWidget globals;
        QCOMPARE(include.pageKind(), SieveWidgetPageAbstract::IncludePage);
        QCOMPARE(forEveryPart.pageKind(), SieveWidgetPageAbstract::ForEveryPartPage);
        QCOMPARE(globals.pageKind(), SieveWidgetPageAbstract::GlobalVariablePage);
        // The kind is a plain stored value: an include page accepts each number from 0 to 5 and
        // returns it unchanged, whatever its own type.
        for (int kind = 0; kind <= 5; ++kind) {
            include.setPageKind(SieveWidgetPageAbstract::PageType(kind));
            QCOMPARE(int(include.pageKind()), kind);
        }
    }

    void emptyPagesWriteAndRequireNothing()
    {
        SieveIncludeWidget include;
        SieveForEveryPartWidget forEveryPart;
        SieveGlobalVariableWidget globals;
        for (SieveWidgetPageAbstract *page : std::initializer_list<SieveWidgetPageAbstract *>{&include, &forEveryPart, &globals}) {
            // Both outputs start with something in them, because a page appends to what other
            // pages wrote. An untouched page must neither clear the text nor add a module, not
            // even one it would need once filled in.
            QString script = QStringLiteral("before\n");
            QStringList modules{QStringLiteral("fileinto")};
            page->appendScriptText(script, modules, true);
            QCOMPARE(script, QStringLiteral("before\n"));
            QCOMPARE(modules, QStringList{QStringLiteral("fileinto")});
        }
    }

    // The script column is the input, expected is the normal form the page writes, and names holds
    // the script names after unescaping, one per row. The inputs carry no require line; the parse
    // alone accepts them without it.
    void includeRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("personal") << QStringLiteral("include :personal \"a\";") << QStringLiteral("include :personal \"a\";\n") << QStringList{QStringLiteral("a")};
        // A missing location is made explicit on writing, so input and output differ here while
        // the meaning stays the same.
        QTest::newRow("no location is personal") << QStringLiteral("include \"a\";") << QStringLiteral("include :personal \"a\";\n") << QStringList{QStringLiteral("a")};
        QTest::newRow("global once") << QStringLiteral("include :global :once \"b\";") << QStringLiteral("include :global :once \"b\";\n") << QStringList{QStringLiteral("b")};
        // The page writes location, then :optional, then :once, whatever order the tags came in.
        // Input :once :optional :global therefore comes out as :global :optional :once.
        QTest::newRow("flags in their order") << QStringLiteral("include :once :optional :global \"c\";") << QStringLiteral("include :global :optional :once \"c\";\n") << QStringList{QStringLiteral("c")};
        // In Sieve text the name is written a\";keep;# and stands for a";keep;# in the row. If the
        // quote were not escaped again on writing, the string would end early and keep would
        // become a command of its own.
        QTest::newRow("a quote does not end the name") << QStringLiteral("include \"a\\\";keep;#\";") << QStringLiteral("include :personal \"a\\\";keep;#\";\n") << QStringList{QStringLiteral("a\";keep;#")};
        QTest::newRow("backslashes") << QStringLiteral("include \"x\\\\y\";") << QStringLiteral("include :personal \"x\\\\y\";\n") << QStringList{QStringLiteral("x\\y")};
        QTest::newRow("comments and line breaks between tokens")
            << QStringLiteral("include # where\n  :global /* flag */ :optional\n  \"d\";") << QStringLiteral("include :global :optional \"d\";\n") << QStringList{QStringLiteral("d")};
        QTest::newRow("two in their order") << QStringLiteral("include \"one\";\ninclude :global \"two\";")
                                            << QStringLiteral("include :personal \"one\";\ninclude :global \"two\";\n") << QStringList{QStringLiteral("one"), QStringLiteral("two")};
        QStringList many;
        for (int i = 1; i <= 25; ++i) {
            many << QStringLiteral("s%1").arg(i);
        }
        // Loading has to create a row for each include even beyond the 20 at which the add button
        // stops, or opening and saving a long script would lose lines.
        QTest::newRow("more than the add button allows") << numbered(QStringLiteral("include \"s%1\";\n"), 25) << numbered(QStringLiteral("include :personal \"s%1\";\n"), 25) << many;
    }

    void includeRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        SieveIncludeWidget page;
        bool parsed = false;
        // The error text is compared first and the parser's verdict after it, so a complaint from
        // the page shows up with its wording.
        QCOMPARE(loadIncludes(page, script, &parsed), QString());
        QVERIFY(parsed);
        QStringList modules;
        const QString generated = textOf(page, &modules);
        QCOMPARE(generated, expected);
        // However many includes there are, the module is listed once.
        QCOMPARE(modules, QStringList{QStringLiteral("include")});
        // The page's text has no require line of its own. It is put in front here from the
        // reported modules, so a module the page forgot to report is missing from the compiled
        // script too.
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + generated, names);

        // Written text is already in normal form, so a second page that loads it must write it
        // back unchanged.
        SieveIncludeWidget again;
        QCOMPARE(loadIncludes(again, generated), QString());
        QCOMPARE(textOf(again), expected);
        // Every row's buttons follow the row count, also after loading past the maximum.
        const QList<QPair<bool, bool>> buttons = rowButtons(again);
        // One row per name: 25 names give 25 rows with add disabled and remove enabled, while a
        // single name gives add enabled and remove disabled, since the last row has to stay.
        QCOMPARE(buttons.count(), names.count());
        for (const auto &state : buttons) {
            QCOMPARE(state.first, names.count() < 20);
            QCOMPARE(state.second, names.count() > 1);
        }
    }

    void includeRows()
    {
        SieveIncludeActionWidget row;
        auto *name = row.findChild<QLineEdit *>(QStringLiteral("includename"));
        QVERIFY(name);
        QString script;
        // A name of blanks writes no line, yet the row counts as having content. Emptiness is
        // judged on the raw text there, whereas writing trims first.
        name->setText(QStringLiteral("   "));
        row.appendScriptText(script);
        QCOMPARE(script, QString());
        QVERIFY(row.hasContent());
        name->setText(QStringLiteral("  spaced  "));
        // The script string needs no clearing in between, because the blank name above added
        // nothing to it.
        row.appendScriptText(script);
        QCOMPARE(script, QStringLiteral("include :personal \"spaced\";\n"));

        SieveIncludeLocation location;
        QString error = QStringLiteral("earlier\n");
        location.setCode(QStringLiteral(":global"), error);
        QCOMPARE(location.code(), QStringLiteral(":global"));
        // An unknown code does not leave the earlier :global in place but falls back to :personal.
        // The message is appended, so "earlier" must still stand before it.
        location.setCode(QStringLiteral(":elsewhere"), error);
        QCOMPARE(location.code(), QStringLiteral(":personal"));
        QCOMPARE(error, QStringLiteral("earlier\nUnknown location type \":elsewhere\" during parsing includes\n"));
    }

    void includeListerButtonsAndCompletion()
    {
        SieveIncludeWidget page;
        // Buttons set while the page was hidden are right when it appears.
        QCOMPARE(rowButtons(page), (QList<QPair<bool, bool>>{{true, false}}));
        page.setListOfIncludeFile({QStringLiteral("alpha"), QStringLiteral("beta")});
        // The page starts with one row, so the loop begins at 1 and its 19 clicks make 20 rows.
        // The buttons are looked up anew each time because every click adds another one.
        for (int i = 1; i < 20; ++i) {
            page.findChildren<QPushButton *>(QStringLiteral("addbutton")).constLast()->click();
        }
        // At 20 rows the maximum is reached: add is disabled in every row, not just in the last,
        // and remove is enabled in all of them.
        const QList<QPair<bool, bool>> full = rowButtons(page);
        QCOMPARE(full.count(), 20);
        QVERIFY(std::all_of(full.begin(), full.end(), [](const QPair<bool, bool> &state) {
            return !state.first && state.second;
        }));
        // A row made after the list was set completes from it.
        const auto *completer = page.findChildren<IncludeFileLineEdit *>().constLast()->completer();
        QVERIFY(completer);
        // The completer hands out its model by base type. The cast gives access to the string list
        // and also checks that the model is of the expected kind.
        auto *model = qobject_cast<QStringListModel *>(completer->model());
        QVERIFY(model);
        QCOMPARE(model->stringList(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    }

    // The expected text stops at the opening brace, with no line break after it: the page writes
    // the head of the loop, and its body and closing brace are added by whoever uses the text.
    void forEveryPartRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("name");
        QTest::newRow("unnamed") << QStringLiteral("foreverypart { keep; }") << QStringLiteral("foreverypart {") << QString();
        QTest::newRow("named") << QStringLiteral("foreverypart :name \"loop\" { keep; }") << QStringLiteral("foreverypart :name \"loop\" {") << QStringLiteral("loop");
        // The script form a\"b\\c stands for a"b\c in the name field. Loading must undo the
        // escapes and writing must restore them.
        QTest::newRow("quote and backslash in the name") << QStringLiteral("foreverypart :name \"a\\\"b\\\\c\" { keep; }") << QStringLiteral("foreverypart :name \"a\\\"b\\\\c\" {")
                                                         << QStringLiteral("a\"b\\c");
        QTest::newRow("a comment before the name") << QStringLiteral("foreverypart # the loop\n :name \"n\" { keep; }") << QStringLiteral("foreverypart :name \"n\" {") << QStringLiteral("n");
        QTest::newRow("comments and line breaks around the name")
            << QStringLiteral("foreverypart\n:name /* its name */\n\"n\"\n{ keep; }") << QStringLiteral("foreverypart :name \"n\" {") << QStringLiteral("n");
        QTest::newRow("a comment before the block") << QStringLiteral("foreverypart /* all */ { keep; }") << QStringLiteral("foreverypart {") << QString();
    }

    void forEveryPartRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QString, name);
        // The require command comes through the callback as well and is skipped there by its name.
        const QString withRequire = QStringLiteral("require \"foreverypart\";\n") + script;
        SieveForEveryPartWidget page;
        QString error;
        QVERIFY(ZSieveTest::forEachTopLevelCommand(withRequire, [&](QXmlStreamReader &reader, const QString &command) {
            if (command == QLatin1String("foreverypart")) {
                page.loadScript(reader, error);
            }
        }));
        QCOMPARE(error, QString());
        QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("foreverypartloop"))->isChecked());
        auto *nameField = page.findChild<QLineEdit *>(QStringLiteral("foreverypartname"));
        // Loading must enable the name field even when the loop is unnamed, so that a name can
        // still be given afterwards.
        QVERIFY(nameField->isEnabled());
        QCOMPARE(nameField->text(), name);
        QStringList modules;
        const QString generated = textOf(page, &modules);
        QCOMPARE(generated, expected);
        QCOMPARE(modules, QStringList{QStringLiteral("foreverypart")});
        // The head alone is no complete script, so a keep and the closing brace are added before
        // compiling.
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + generated + QStringLiteral("\n    keep;\n}\n"), QStringList());
    }

    void forEveryPartReportsAnUnknownTag()
    {
        SieveForEveryPartWidget page;
        QString error;
        // The parser accepts :label since it checks form and not meaning, so the unknown tag
        // reaches the page and must be reported there.
        QVERIFY(ZSieveTest::forEachTopLevelCommand(QStringLiteral("require \"foreverypart\";\nforeverypart :label \"x\" { keep; }"),
                                                   [&](QXmlStreamReader &reader, const QString &command) {
                                                       if (command == QLatin1String("foreverypart")) {
                                                           page.loadScript(reader, error);
                                                       }
                                                   }));
        // The tag is named without its colon, and the box is still checked afterwards: a bad tag
        // costs the tag, not the loop.
        QCOMPARE(error, QStringLiteral("Unknown tagValue \"label\" during loading loop \"for\"\n"));
        QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("foreverypartloop"))->isChecked());
    }

    void forEveryPartBox()
    {
        SieveForEveryPartWidget page;
        auto *box = page.findChild<QCheckBox *>(QStringLiteral("foreverypartloop"));
        auto *name = page.findChild<QLineEdit *>(QStringLiteral("foreverypartname"));
        name->setText(QStringLiteral("  "));
        QStringList modules;
        // With the box unchecked the name has no effect: neither text nor module comes out.
        QCOMPARE(textOf(page, &modules), QString());
        QCOMPARE(modules, QStringList());
        // setChecked emits toggled but not clicked. The name field stays disabled here, which
        // shows that its state follows the user's click and not each change of the box.
        box->setChecked(true);
        QVERIFY(!name->isEnabled());
        // The loop name is written as typed, blanks included, unlike an include name, which is
        // trimmed.
        QCOMPARE(textOf(page), QStringLiteral("foreverypart :name \"  \" {"));
        // The first click unchecks the box and the second checks it again, so the field must end
        // up enabled.
        box->click();
        box->click();
        QVERIFY(name->isEnabled());
    }

    // Scripts here bring their own require line, which the page does not write back. The
    // undeclared column lists values meant for variables the page does not know, as name=value.
    void globalRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("undeclared");
        const QString require = QStringLiteral("require [\"include\", \"variables\"];\n");
        QTest::newRow("declaration") << require + QStringLiteral("global \"a\";") << QStringLiteral("global \"a\";\n") << QStringList();
        QTest::newRow("declaration and value") << require + QStringLiteral("global \"a\";\nset \"a\" \"1\";") << QStringLiteral("global \"a\";\nset \"a\" \"1\";\n") << QStringList();
        // Sieve names hold no quotes; values may hold anything.
        QTest::newRow("quotes and backslashes in the value") << require + QStringLiteral("global \"a_b\";\nset \"a_b\" \"v\\\\\\\";keep;\";")
                                                             << QStringLiteral("global \"a_b\";\nset \"a_b\" \"v\\\\\\\";keep;\";\n") << QStringList();
        QTest::newRow("comments and line breaks between tokens")
            << require + QStringLiteral("global # the name\n \"a\";\nset /* it */ \"a\"\n \"2\";") << QStringLiteral("global \"a\";\nset \"a\" \"2\";\n") << QStringList();
        QTest::newRow("another variable is handed on") << require + QStringLiteral("global \"a\";\nset \"b\" \"3\";") << QStringLiteral("global \"a\";\n") << QStringList{QStringLiteral("b=3")};
        // The value goes to each row of that name, not just the first one found, so one set in the
        // input becomes two in the output.
        QTest::newRow("two rows of one name take the value") << require + QStringLiteral("global \"a\";\nglobal \"a\";\nset \"a\" \"4\";")
                                                             << QStringLiteral("global \"a\";\nset \"a\" \"4\";\nglobal \"a\";\nset \"a\" \"4\";\n") << QStringList();
        // Loading makes 18 rows although the add button stops at 15.
        QTest::newRow("more than the add button allows") << require + numbered(QStringLiteral("global \"g%1\";\n"), 18) << numbered(QStringLiteral("global \"g%1\";\n"), 18)
                                                         << QStringList();
    }

    void globalRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, undeclared);
        SieveGlobalVariableWidget page;
        QString error;
        // Globals come before sets in the scripts, so a value finds its row already there when it
        // is loaded.
        const QList<VariableElement> handedOn = loadGlobals(page, script, error);
        QCOMPARE(error, QString());
        QStringList handed;
        for (const VariableElement &element : handedOn) {
            handed << element.variableName + QStringLiteral("=") + element.variableValue;
        }
        QCOMPARE(handed, undeclared);
        QStringList modules;
        const QString generated = textOf(page, &modules);
        QCOMPARE(generated, expected);
        // A global declaration needs "variables" as much as a set does.
        QCOMPARE(modules, (QStringList{QStringLiteral("include"), QStringLiteral("variables")}));
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + generated, QStringList());

        SieveGlobalVariableWidget again;
        QString againError;
        // The page wrote sets only for names it declares, so nothing may be handed on when that
        // text is loaded again.
        QVERIFY(loadGlobals(again, ZSieveTest::requireLine(modules) + generated, againError).isEmpty());
        QCOMPARE(againError, QString());
        QCOMPARE(textOf(again), expected);
        // With 18 rows add is disabled and remove enabled; with one row it is the other way round.
        // The limit is 15 here, against 20 for includes.
        const int rows = rowButtons(again).count();
        for (const auto &state : rowButtons(again)) {
            QCOMPARE(state.first, rows < 15);
            QCOMPARE(state.second, rows > 1);
        }
    }

    void globalListIsReported()
    {
        SieveGlobalVariableWidget page;
        QString error;
        // The require line holds a list too, but the helper skips that command, so the single
        // message comes from the global command. Its list form is reported and not split into
        // rows.
        loadGlobals(page, QStringLiteral("require [\"include\", \"variables\"];\nglobal [\"a\", \"b\"];\nglobal \"c\";"), error);
        QCOMPARE(error, QStringLiteral("Unknown tag \"list\" during loading of variables.\n"));
        // The reader kept its place: the next declaration still loads.
        QVERIFY(textOf(page).contains(QStringLiteral("global \"c\";\n")));
    }

    void globalRows()
    {
        SieveGlobalVariableActionWidget row;
        auto *name = row.findChild<QLineEdit *>(QStringLiteral("variablename"));
        auto *box = row.findChild<QCheckBox *>(QStringLiteral("setvalueto"));
        auto *value = row.findChild<QLineEdit *>(QStringLiteral("variablevalue"));
        QString script;
        name->setText(QStringLiteral("  "));
        // The return value tells whether a set line was written, not whether anything was. It is
        // false for a blank name and also for a declaration without a value.
        QVERIFY(!row.appendScriptText(script));
        QCOMPARE(script, QString());
        QCOMPARE(row.declaredName(), QString());
        name->setText(QStringLiteral(" v "));
        value->setText(QStringLiteral("ignored"));
        QVERIFY(!row.appendScriptText(script));
        // Blanks around a variable name are kept, and the text in the value field is ignored as
        // long as its box is unchecked.
        QCOMPARE(script, QStringLiteral("global \" v \";\n"));
        QVERIFY(!value->isEnabled());
        box->click();
        QVERIFY(value->isEnabled());
        // A checked box with an empty value writes the declaration alone, and the row returns
        // false as if the box were unchecked.
        value->clear();
        script.clear();
        QVERIFY(!row.appendScriptText(script));
        QCOMPARE(script, QStringLiteral("global \" v \";\n"));
        // Whatever a name holds stays inside its string.
        name->setText(QStringLiteral("a\"b\\"));
        box->setChecked(true);
        value->setText(QStringLiteral("x\";keep;#"));
        script.clear();
        QVERIFY(row.appendScriptText(script));
        QCOMPARE(script, QStringLiteral("global \"a\\\"b\\\\\";\nset \"a\\\"b\\\\\" \"x\\\";keep;#\";\n"));
        row.reset();
        QVERIFY(!row.hasContent());
        QVERIFY(!box->isChecked());
        QVERIFY(!value->isEnabled());
    }
};

// The moc output included below holds the meta-object of the test class. It is needed because a
// Q_OBJECT class is defined in a source file, and QTest finds the test slots through it.
ZSIEVE_TEST_GUI_MAIN(SieveTabPagesTest)
#include "tst_sievetabpages.moc"
