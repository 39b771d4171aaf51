/*
 * Tests the graphical mode widget as a whole and the dialog for a single script. Scripts go in as
 * the parser's XML through loadScript or as plain text through setImportScript, and come out
 * through currentScript with the require lines in front. The tests also follow what happens when a
 * load is incomplete or the parser refuses the text: a warning or a question, and a signal that
 * asks for text mode. Questions are answered by an installed ZModalAnswerer, so no message box
 * waits for a user.
 */
#include "autocreatescriptdialog.h"
#include "parsingutil.h"
#include "pagetestsupport.h"
#include "sieveeditorgraphicalmodewidget.h"
#include "sieveeditorwarning.h"
#include "sievescriptlistbox.h"
#include "sievescriptpage.h"
#include "zmessagebox.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace ZSieveUi;

namespace
{
// Returns the widget's own error text, empty for a full load. A refused script gives a fixed text
// instead, so that comparing with an empty string also proves that the script was parsed.
QString load(SieveEditorGraphicalModeWidget &widget, const QString &script)
{
    bool parsed = false;
    const QString doc = ZSieveCore::ParsingUtil::parseScript(script, parsed);
    QString error;
    widget.loadScript(doc, error);
    return parsed ? error : QStringLiteral("the parser refused the script");
}

int pagesInStack(const SieveEditorGraphicalModeWidget &widget)
{
    // Looks below the stack and not the widget, so a page that a load replaced but left in the
    // stack would be counted too.
    return widget.findChild<QStackedWidget *>()->findChildren<SieveScriptPage *>().count();
}
}

class SieveEditorGraphicalModeWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void currentScriptPutsTheRequireLinesFirst()
    {
        SieveEditorGraphicalModeWidget widget;
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        QCOMPARE(widget.currentScript(), QString());
        // Two of the three rules need fileinto and the last needs nothing, yet the composed script
        // may hold just one require.
        QCOMPARE(load(widget, QStringLiteral("if size :over 1K { fileinto \"a\"; }\nif size :over 2K { fileinto \"b\"; }\nif size :over 3K { stop; }")), QString());
        const QString script = widget.currentScript();
        QVERIFY2(script.startsWith(QStringLiteral("require \"fileinto\";\n\n# rule:[Script part 0]\n")), qPrintable(script));
        QCOMPARE(script.count(QStringLiteral("require")), 1);
        ZSIEVE_VERIFY_SCRIPT_COMPILES(script, QStringList());
        QStringList requireLines;
        // scriptWithRequires returns the rules alone and hands the require lines over in the list.
        QVERIFY(!widget.scriptWithRequires(requireLines).contains(QStringLiteral("require")));
        QCOMPARE(requireLines, QStringList{QStringLiteral("require \"fileinto\";")});
    }

    void loadingReplacesEveryPage()
    {
        SieveEditorGraphicalModeWidget widget;
        // The stop and the if become a rule each, so there are two pages and the last row is 1.
        QCOMPARE(load(widget, QStringLiteral("stop;\nif size :over 1K { stop; }")), QString());
        QCOMPARE(pagesInStack(widget), 2);
        // The stack shows the page of the rule the list selects after a load: the last one.
        auto *list = widget.findChild<QListWidget *>();
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(widget.findChild<QStackedWidget *>()->currentWidget(), static_cast<SieveScriptListItem *>(list->currentItem())->scriptPage());
        QCOMPARE(load(widget, QStringLiteral("discard;")), QString());
        // Counted right after the load: an old page still waiting in the stack for its deletion
        // would make this 2.
        QCOMPARE(pagesInStack(widget), 1);
        QCOMPARE(widget.findChild<QListWidget *>()->count(), 1);
    }

    void capabilitiesAreReadWhenAPageIsBuilt()
    {
        SieveEditorGraphicalModeWidget widget;
        QCOMPARE(load(widget, QStringLiteral("stop;")), QString());
        widget.setSieveCapabilities({QStringLiteral("include")});
        // The page was built by the load, before the capability came, so it keeps its single tab
        // although the widget already reports the new list.
        QCOMPARE(widget.findChild<SieveScriptPage *>()->tabWidget()->count(), 1);
        QCOMPARE(widget.sieveCapabilities(), QStringList{QStringLiteral("include")});
    }

    void importShowsWhatCouldNotBeLoaded()
    {
        SieveEditorGraphicalModeWidget widget;
        widget.setSieveCapabilities({QStringLiteral("fileinto")});
        // The capabilities set above lack include, so this script parses but does not load fully.
        widget.setImportScript(QStringLiteral("require \"include\";\ninclude \"other\";\nstop;"));
        auto *warning = widget.findChild<SieveEditorParsingMissingFeatureWarning *>();
        // The widget is never shown, so isVisible() would be false either way; isHidden() tells
        // whether the warning itself was hidden.
        QVERIFY(!warning->isHidden());
        QSignalSpy switched(&widget, &SieveEditorGraphicalModeWidget::switchTextMode);
        warning->actions().at(0)->trigger();
        QCOMPARE(switched.count(), 1);
        // The signal carries the text as it was imported, with the include that the rules could
        // not hold.
        QCOMPARE(switched.first().first().toString(), QStringLiteral("require \"include\";\ninclude \"other\";\nstop;"));
        widget.setImportScript(QStringLiteral("stop;"));
        // A later import that loads fully has to take the old warning away.
        QVERIFY(warning->isHidden());
    }

    void importOfAScriptThatDoesNotParse_data()
    {
        // The columns hold the button the answerer returns and how many switchTextMode signals
        // should follow it.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("switches");
        QTest::newRow("do not switch") << int(ZMessageBox::SecondaryAction) << 0;
        QTest::newRow("switch") << int(ZMessageBox::PrimaryAction) << 1;
    }

    void importOfAScriptThatDoesNotParse()
    {
        QFETCH(int, answer);
        QFETCH(int, switches);
        SieveEditorGraphicalModeWidget widget;
        // Gives the widget a rule first, so that the end of the test can show that a refused
        // import leaves it alone.
        QCOMPARE(load(widget, QStringLiteral("stop;")), QString());
        QStringList asked;
        ZModalAnswerer::Question asking;
        // The lambda holds references to locals of this test, so it must not stay installed after
        // the test returns. That is why the refusing answerer is put back before the first check
        // that could return early.
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question.text;
            asking = question;
            return answer;
        });
        QSignalSpy switched(&widget, &SieveEditorGraphicalModeWidget::switchTextMode);
        widget.setImportScript(QStringLiteral("if {"));
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        // Comparing the whole list also proves that the question came exactly once.
        QCOMPARE(asked, QStringList{QStringLiteral("Error during importing script. Do you want to switch to text mode?")});
        // Neither answer loses anything: a plain question, no safe default to prefer.
        QCOMPARE(asking.details.value(QStringLiteral("type")).toString(), QStringLiteral("questionTwoActions"));
        QCOMPARE(asking.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("Switch to Text Mode"));
        QCOMPARE(asking.details.value(QStringLiteral("rejectText")).toString(), QStringLiteral("Do Not Switch"));
        QVERIFY(!asking.details.value(QStringLiteral("dangerous")).toBool());
        QCOMPARE(switched.count(), switches);
        // Whatever the answer was, the rule from before the import is still there and composes to
        // the same text.
        QCOMPARE(pagesInStack(widget), 1);
        QCOMPARE(widget.currentScript(), QStringLiteral("# rule:[Script part 0]\nstop;\n\n"));
    }

    void ruleDialog()
    {
        AutoCreateScriptDialog dialog;
        dialog.setSieveCapabilities({QStringLiteral("fileinto")});
        bool parsed = false;
        QString error;
        dialog.loadScript(ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if size :over 1K { fileinto \"a\"; }"), parsed), error);
        QVERIFY(parsed);
        QCOMPARE(error, QString());
        QStringList requireLines;
        QCOMPARE(dialog.script(requireLines), QStringLiteral("# rule:[Script part 0]\nif size :over 1K\n{\n    fileinto \"a\";\n} \n"));
        // As with the widget, the require lines come back apart from the rule text.
        QCOMPARE(requireLines, QStringList{QStringLiteral("require \"fileinto\";")});

        dialog.show();
        // The key press needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Escape must not close the dialog. This is the check that shows it, since a QDialog's
        // result is already Rejected (0) before anything happens.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorGraphicalModeWidgetTest)
#include "tst_sieveeditorgraphicalmodewidget.moc"
