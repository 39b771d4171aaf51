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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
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

// The rows' add and remove buttons as (add enabled, remove enabled), one pair per row.
QList<QPair<bool, bool>> rowButtons(const QWidget &page)
{
    QList<QPair<bool, bool>> states;
    const QList<QPushButton *> adds = page.findChildren<QPushButton *>(u"addbutton"_s);
    const QList<QPushButton *> removes = page.findChildren<QPushButton *>(u"removebutton"_s);
    for (int i = 0; i < adds.count() && i < removes.count(); ++i) {
        states.append({adds.at(i)->isEnabled(), removes.at(i)->isEnabled()});
    }
    return states;
}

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
    if (!parsed) {
        error += u"the parser refused the script\n"_s;
    }
    return handedOn;
}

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
            QString script = u"before\n"_s;
            QStringList modules{u"fileinto"_s};
            page->appendScriptText(script, modules, true);
            QCOMPARE(script, u"before\n"_s);
            QCOMPARE(modules, QStringList{u"fileinto"_s});
        }
    }

    void includeRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("personal") << u"include :personal \"a\";"_s << u"include :personal \"a\";\n"_s << QStringList{u"a"_s};
        QTest::newRow("no location is personal") << u"include \"a\";"_s << u"include :personal \"a\";\n"_s << QStringList{u"a"_s};
        QTest::newRow("global once") << u"include :global :once \"b\";"_s << u"include :global :once \"b\";\n"_s << QStringList{u"b"_s};
        QTest::newRow("flags in their order") << u"include :once :optional :global \"c\";"_s << u"include :global :optional :once \"c\";\n"_s << QStringList{u"c"_s};
        QTest::newRow("a quote does not end the name") << u"include \"a\\\";keep;#\";"_s << u"include :personal \"a\\\";keep;#\";\n"_s << QStringList{u"a\";keep;#"_s};
        QTest::newRow("backslashes") << u"include \"x\\\\y\";"_s << u"include :personal \"x\\\\y\";\n"_s << QStringList{u"x\\y"_s};
        QTest::newRow("comments and line breaks between tokens")
            << u"include # where\n  :global /* flag */ :optional\n  \"d\";"_s << u"include :global :optional \"d\";\n"_s << QStringList{u"d"_s};
        QTest::newRow("two in their order") << u"include \"one\";\ninclude :global \"two\";"_s
                                            << u"include :personal \"one\";\ninclude :global \"two\";\n"_s << QStringList{u"one"_s, u"two"_s};
        QStringList many;
        for (int i = 1; i <= 25; ++i) {
            many << u"s%1"_s.arg(i);
        }
        QTest::newRow("more than the add button allows") << numbered(u"include \"s%1\";\n"_s, 25) << numbered(u"include :personal \"s%1\";\n"_s, 25) << many;
    }

    void includeRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        SieveIncludeWidget page;
        bool parsed = false;
        QCOMPARE(loadIncludes(page, script, &parsed), QString());
        QVERIFY(parsed);
        QStringList modules;
        const QString generated = textOf(page, &modules);
        QCOMPARE(generated, expected);
        QCOMPARE(modules, QStringList{u"include"_s});
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + generated, names);

        SieveIncludeWidget again;
        QCOMPARE(loadIncludes(again, generated), QString());
        QCOMPARE(textOf(again), expected);
        // Every row's buttons follow the row count, also after loading past the maximum.
        const QList<QPair<bool, bool>> buttons = rowButtons(again);
        QCOMPARE(buttons.count(), names.count());
        for (const auto &state : buttons) {
            QCOMPARE(state.first, names.count() < 20);
            QCOMPARE(state.second, names.count() > 1);
        }
    }

    void includeRows()
    {
        SieveIncludeActionWidget row;
        auto *name = row.findChild<QLineEdit *>(u"includename"_s);
        QVERIFY(name);
        QString script;
        name->setText(u"   "_s);
        row.appendScriptText(script);
        QCOMPARE(script, QString());
        QVERIFY(row.hasContent());
        name->setText(u"  spaced  "_s);
        row.appendScriptText(script);
        QCOMPARE(script, u"include :personal \"spaced\";\n"_s);

        SieveIncludeLocation location;
        QString error = u"earlier\n"_s;
        location.setCode(u":global"_s, error);
        QCOMPARE(location.code(), u":global"_s);
        location.setCode(u":elsewhere"_s, error);
        QCOMPARE(location.code(), u":personal"_s);
        QCOMPARE(error, u"earlier\nUnknown location type \":elsewhere\" during parsing includes\n"_s);
    }

    void includeListerButtonsAndCompletion()
    {
        SieveIncludeWidget page;
        QCOMPARE(rowButtons(page), (QList<QPair<bool, bool>>{{true, false}}));
        page.setListOfIncludeFile({u"alpha"_s, u"beta"_s});
        for (int i = 1; i < 20; ++i) {
            page.findChildren<QPushButton *>(u"addbutton"_s).constLast()->click();
        }
        const QList<QPair<bool, bool>> full = rowButtons(page);
        QCOMPARE(full.count(), 20);
        QVERIFY(std::all_of(full.begin(), full.end(), [](const QPair<bool, bool> &state) {
            return !state.first && state.second;
        }));
        // A row made after the list was set completes from it.
        const auto *completer = page.findChildren<IncludeFileLineEdit *>().constLast()->completer();
        QVERIFY(completer);
        auto *model = qobject_cast<QStringListModel *>(completer->model());
        QVERIFY(model);
        QCOMPARE(model->stringList(), (QStringList{u"alpha"_s, u"beta"_s}));
    }

    void forEveryPartRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("name");
        QTest::newRow("unnamed") << u"foreverypart { keep; }"_s << u"foreverypart {"_s << QString();
        QTest::newRow("named") << u"foreverypart :name \"loop\" { keep; }"_s << u"foreverypart :name \"loop\" {"_s << u"loop"_s;
        QTest::newRow("quote and backslash in the name") << u"foreverypart :name \"a\\\"b\\\\c\" { keep; }"_s << u"foreverypart :name \"a\\\"b\\\\c\" {"_s
                                                         << u"a\"b\\c"_s;
        QTest::newRow("a comment before the name") << u"foreverypart # the loop\n :name \"n\" { keep; }"_s << u"foreverypart :name \"n\" {"_s << u"n"_s;
        QTest::newRow("comments and line breaks around the name")
            << u"foreverypart\n:name /* its name */\n\"n\"\n{ keep; }"_s << u"foreverypart :name \"n\" {"_s << u"n"_s;
        QTest::newRow("a comment before the block") << u"foreverypart /* all */ { keep; }"_s << u"foreverypart {"_s << QString();
    }

    void forEveryPartRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QString, name);
        const QString withRequire = u"require \"foreverypart\";\n"_s + script;
        SieveForEveryPartWidget page;
        QString error;
        QVERIFY(ZSieveTest::forEachTopLevelCommand(withRequire, [&](QXmlStreamReader &reader, const QString &command) {
            if (command == QLatin1String("foreverypart")) {
                page.loadScript(reader, error);
            }
        }));
        QCOMPARE(error, QString());
        QVERIFY(page.findChild<QCheckBox *>(u"foreverypartloop"_s)->isChecked());
        auto *nameField = page.findChild<QLineEdit *>(u"foreverypartname"_s);
        QVERIFY(nameField->isEnabled());
        QCOMPARE(nameField->text(), name);
        QStringList modules;
        const QString generated = textOf(page, &modules);
        QCOMPARE(generated, expected);
        QCOMPARE(modules, QStringList{u"foreverypart"_s});
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + generated + u"\n    keep;\n}\n"_s, QStringList());
    }

    void forEveryPartReportsAnUnknownTag()
    {
        SieveForEveryPartWidget page;
        QString error;
        QVERIFY(ZSieveTest::forEachTopLevelCommand(u"require \"foreverypart\";\nforeverypart :label \"x\" { keep; }"_s,
                                                   [&](QXmlStreamReader &reader, const QString &command) {
                                                       if (command == QLatin1String("foreverypart")) {
                                                           page.loadScript(reader, error);
                                                       }
                                                   }));
        QCOMPARE(error, u"Unknown tagValue \"label\" during loading loop \"for\"\n"_s);
        QVERIFY(page.findChild<QCheckBox *>(u"foreverypartloop"_s)->isChecked());
    }

    void forEveryPartBox()
    {
        SieveForEveryPartWidget page;
        auto *box = page.findChild<QCheckBox *>(u"foreverypartloop"_s);
        auto *name = page.findChild<QLineEdit *>(u"foreverypartname"_s);
        name->setText(u"  "_s);
        QStringList modules;
        QCOMPARE(textOf(page, &modules), QString());
        QCOMPARE(modules, QStringList());
        box->setChecked(true);
        QVERIFY(!name->isEnabled());
        QCOMPARE(textOf(page), u"foreverypart :name \"  \" {"_s);
        box->click();
        box->click();
        QVERIFY(name->isEnabled());
    }

    void globalRoundTrip_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("undeclared");
        const QString require = u"require [\"include\", \"variables\"];\n"_s;
        QTest::newRow("declaration") << require + u"global \"a\";"_s << u"global \"a\";\n"_s << QStringList();
        QTest::newRow("declaration and value") << require + u"global \"a\";\nset \"a\" \"1\";"_s << u"global \"a\";\nset \"a\" \"1\";\n"_s << QStringList();
        // Sieve names hold no quotes; values may hold anything.
        QTest::newRow("quotes and backslashes in the value") << require + u"global \"a_b\";\nset \"a_b\" \"v\\\\\\\";keep;\";"_s
                                                             << u"global \"a_b\";\nset \"a_b\" \"v\\\\\\\";keep;\";\n"_s << QStringList();
        QTest::newRow("comments and line breaks between tokens")
            << require + u"global # the name\n \"a\";\nset /* it */ \"a\"\n \"2\";"_s << u"global \"a\";\nset \"a\" \"2\";\n"_s << QStringList();
        QTest::newRow("another variable is handed on") << require + u"global \"a\";\nset \"b\" \"3\";"_s << u"global \"a\";\n"_s << QStringList{u"b=3"_s};
        QTest::newRow("two rows of one name take the value") << require + u"global \"a\";\nglobal \"a\";\nset \"a\" \"4\";"_s
                                                             << u"global \"a\";\nset \"a\" \"4\";\nglobal \"a\";\nset \"a\" \"4\";\n"_s << QStringList();
        QTest::newRow("more than the add button allows") << require + numbered(u"global \"g%1\";\n"_s, 18) << numbered(u"global \"g%1\";\n"_s, 18)
                                                         << QStringList();
    }

    void globalRoundTrip()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QStringList, undeclared);
        SieveGlobalVariableWidget page;
        QString error;
        const QList<VariableElement> handedOn = loadGlobals(page, script, error);
        QCOMPARE(error, QString());
        QStringList handed;
        for (const VariableElement &element : handedOn) {
            handed << element.variableName + u"="_s + element.variableValue;
        }
        QCOMPARE(handed, undeclared);
        QStringList modules;
        const QString generated = textOf(page, &modules);
        QCOMPARE(generated, expected);
        // A global declaration needs "variables" as much as a set does.
        QCOMPARE(modules, (QStringList{u"include"_s, u"variables"_s}));
        ZSIEVE_VERIFY_SCRIPT_COMPILES(ZSieveTest::requireLine(modules) + generated, QStringList());

        SieveGlobalVariableWidget again;
        QString againError;
        QVERIFY(loadGlobals(again, ZSieveTest::requireLine(modules) + generated, againError).isEmpty());
        QCOMPARE(againError, QString());
        QCOMPARE(textOf(again), expected);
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
        loadGlobals(page, u"require [\"include\", \"variables\"];\nglobal [\"a\", \"b\"];\nglobal \"c\";"_s, error);
        QCOMPARE(error, u"Unknown tag \"list\" during loading of variables.\n"_s);
        // The reader kept its place: the next declaration still loads.
        QVERIFY(textOf(page).contains(u"global \"c\";\n"_s));
    }

    void globalRows()
    {
        SieveGlobalVariableActionWidget row;
        auto *name = row.findChild<QLineEdit *>(u"variablename"_s);
        auto *box = row.findChild<QCheckBox *>(u"setvalueto"_s);
        auto *value = row.findChild<QLineEdit *>(u"variablevalue"_s);
        QString script;
        name->setText(u"  "_s);
        QVERIFY(!row.appendScriptText(script));
        QCOMPARE(script, QString());
        QCOMPARE(row.declaredName(), QString());
        name->setText(u" v "_s);
        value->setText(u"ignored"_s);
        QVERIFY(!row.appendScriptText(script));
        QCOMPARE(script, u"global \" v \";\n"_s);
        QVERIFY(!value->isEnabled());
        box->click();
        QVERIFY(value->isEnabled());
        value->clear();
        script.clear();
        QVERIFY(!row.appendScriptText(script));
        QCOMPARE(script, u"global \" v \";\n"_s);
        // Whatever a name holds stays inside its string.
        name->setText(u"a\"b\\"_s);
        box->setChecked(true);
        value->setText(u"x\";keep;#"_s);
        script.clear();
        QVERIFY(row.appendScriptText(script));
        QCOMPARE(script, u"global \"a\\\"b\\\\\";\nset \"a\\\"b\\\\\" \"x\\\";keep;#\";\n"_s);
        row.reset();
        QVERIFY(!row.hasContent());
        QVERIFY(!box->isChecked());
        QVERIFY(!value->isEnabled());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveTabPagesTest)
#include "tst_sievetabpages.moc"
