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

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
QString load(SieveEditorGraphicalModeWidget &widget, const QString &script)
{
    bool parsed = false;
    const QString doc = ZSieveCore::ParsingUtil::parseScript(script, parsed);
    QString error;
    widget.loadScript(doc, error);
    return parsed ? error : u"the parser refused the script"_s;
}

int pagesInStack(const SieveEditorGraphicalModeWidget &widget)
{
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
        widget.setSieveCapabilities({u"fileinto"_s});
        QCOMPARE(widget.currentScript(), QString());
        QCOMPARE(load(widget, u"if size :over 1K { fileinto \"a\"; }\nif size :over 2K { fileinto \"b\"; }\nif size :over 3K { stop; }"_s), QString());
        const QString script = widget.currentScript();
        QVERIFY2(script.startsWith(u"require \"fileinto\";\n\n# rule:[Script part 0]\n"_s), qPrintable(script));
        QCOMPARE(script.count(u"require"_s), 1);
        ZSIEVE_VERIFY_SCRIPT_COMPILES(script, QStringList());
        QStringList requireLines;
        QVERIFY(!widget.scriptWithRequires(requireLines).contains(u"require"_s));
        QCOMPARE(requireLines, QStringList{u"require \"fileinto\";"_s});
    }

    void loadingReplacesEveryPage()
    {
        SieveEditorGraphicalModeWidget widget;
        QCOMPARE(load(widget, u"stop;\nif size :over 1K { stop; }"_s), QString());
        QCOMPARE(pagesInStack(widget), 2);
        // The stack shows the page of the rule the list selects after a load: the last one.
        auto *list = widget.findChild<QListWidget *>();
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(widget.findChild<QStackedWidget *>()->currentWidget(), static_cast<SieveScriptListItem *>(list->currentItem())->scriptPage());
        QCOMPARE(load(widget, u"discard;"_s), QString());
        QCOMPARE(pagesInStack(widget), 1);
        QCOMPARE(widget.findChild<QListWidget *>()->count(), 1);
    }

    void capabilitiesAreReadWhenAPageIsBuilt()
    {
        SieveEditorGraphicalModeWidget widget;
        QCOMPARE(load(widget, u"stop;"_s), QString());
        widget.setSieveCapabilities({u"include"_s});
        QCOMPARE(widget.findChild<SieveScriptPage *>()->findChild<QTabWidget *>()->count(), 1);
        QCOMPARE(widget.sieveCapabilities(), QStringList{u"include"_s});
    }

    void importShowsWhatCouldNotBeLoaded()
    {
        SieveEditorGraphicalModeWidget widget;
        widget.setSieveCapabilities({u"fileinto"_s});
        widget.setImportScript(u"require \"include\";\ninclude \"other\";\nstop;"_s);
        auto *warning = widget.findChild<SieveEditorParsingMissingFeatureWarning *>();
        QVERIFY(!warning->isHidden());
        QSignalSpy switched(&widget, &SieveEditorGraphicalModeWidget::switchTextMode);
        warning->actions().at(0)->trigger();
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toString(), u"require \"include\";\ninclude \"other\";\nstop;"_s);
        widget.setImportScript(u"stop;"_s);
        QVERIFY(warning->isHidden());
    }

    void importOfAScriptThatDoesNotParse_data()
    {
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
        QCOMPARE(load(widget, u"stop;"_s), QString());
        QStringList asked;
        ZModalAnswerer::Question asking;
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question.text;
            asking = question;
            return answer;
        });
        QSignalSpy switched(&widget, &SieveEditorGraphicalModeWidget::switchTextMode);
        widget.setImportScript(u"if {"_s);
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
        QCOMPARE(asked, QStringList{u"Error during importing script. Do you want to switch to text mode?"_s});
        // Neither answer loses anything: a plain question, no safe default to prefer.
        QCOMPARE(asking.details.value(u"type"_s).toString(), u"questionTwoActions"_s);
        QCOMPARE(asking.details.value(u"acceptText"_s).toString(), u"Switch to Text Mode"_s);
        QCOMPARE(asking.details.value(u"rejectText"_s).toString(), u"Do Not Switch"_s);
        QVERIFY(!asking.details.value(u"dangerous"_s).toBool());
        QCOMPARE(switched.count(), switches);
        QCOMPARE(pagesInStack(widget), 1);
        QCOMPARE(widget.currentScript(), u"# rule:[Script part 0]\nstop;\n\n"_s);
    }

    void ruleDialog()
    {
        AutoCreateScriptDialog dialog;
        dialog.setSieveCapabilities({u"fileinto"_s});
        bool parsed = false;
        QString error;
        dialog.loadScript(ZSieveCore::ParsingUtil::parseScript(u"if size :over 1K { fileinto \"a\"; }"_s, parsed), error);
        QVERIFY(parsed);
        QCOMPARE(error, QString());
        QStringList requireLines;
        QCOMPARE(dialog.script(requireLines), u"# rule:[Script part 0]\nif size :over 1K\n{\n    fileinto \"a\";\n} \n"_s);
        QCOMPARE(requireLines, QStringList{u"require \"fileinto\";"_s});

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorGraphicalModeWidgetTest)
#include "tst_sieveeditorgraphicalmodewidget.moc"
