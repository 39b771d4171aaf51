#include "webenginetest.h"
#include "autocreatescriptdialog.h"
#include "findbarwebengineview.h"
#include "parsingresultdialog.h"
#include "parsingutil.h"
#include "sieveeditorhelphtmlwidget.h"
#include "sieveeditortabwidget.h"
#include "sieveeditortextmodewidget.h"
#include "sieveeditorwarning.h"
#include "sievescriptdebuggerdialog.h"
#include "sievescriptdebuggerwidget.h"
#include "sievetemplatewidget.h"
#include "sievetextedit.h"
#include "sievetools.h"
#include "zskip.h"
#include "ztestmain.h"

#include <gotolinewidget.h>
#include <plaintexteditfindbar.h>
#include <plaintexteditorwidget.h>
#include <sendalmenumessagewidget.h>
#include <zmessagebox.h>
#include <zmodalanswerer.h>
#include <zstateconfiggroup.h>

#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
// What the user builds in the rule dialog, given as the Sieve text the rows are loaded from.
const QString fileIntoRule = u"require \"fileinto\";\nif header :contains \"subject\" \"invoice\" { fileinto \"Bills\"; }\n"_s;

// Answers the page's questions: the rule dialog (loaded with a script of rules, then accepted
// or not), message boxes with a button, any other dialog through a handler; records them all.
struct Answers {
    QString rules = fileIntoRule;
    int ruleDialogResult = QDialog::Accepted;
    int button = ZMessageBox::PrimaryAction;
    std::function<int(QDialog *)> otherDialog = [](QDialog *) {
        return int(QDialog::Rejected);
    };
    QList<ZModalAnswerer::Question> asked;
    // What the rule dialog gave back when it was accepted.
    QString composed;
    QStringList requireLines;

    void install()
    {
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            if (question.kind == ZModalAnswerer::Kind::MessageBox) {
                return button;
            }
            auto dialog = qobject_cast<QDialog *>(question.details.value(u"dialog"_s).value<QObject *>());
            if (auto ruleDialog = qobject_cast<AutoCreateScriptDialog *>(dialog)) {
                if (!rules.isEmpty()) {
                    bool parsed = false;
                    const QString xml = ZSieveCore::ParsingUtil::parseScript(rules, parsed);
                    QString error;
                    ruleDialog->loadScript(xml, error);
                }
                requireLines.clear();
                composed = ruleDialog->script(requireLines);
                return ruleDialogResult;
            }
            return dialog ? otherDialog(dialog) : int(QDialog::Rejected);
        });
    }
    QList<ZModalAnswerer::Kind> kinds() const
    {
        QList<ZModalAnswerer::Kind> list;
        for (const auto &question : asked) {
            list << question.kind;
        }
        return list;
    }
};

SieveTextEdit *textEdit(const SieveEditorTextModeWidget &page)
{
    return page.findChild<SieveTextEdit *>();
}

void select(SieveTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// The page's own bars, not those of its result view.
template<typename Bar>
Bar *pageBar(const SieveEditorTextModeWidget &page)
{
    const auto resultView = page.findChild<ScribaEditor::PlainTextEditorWidget *>();
    for (Bar *bar : page.findChildren<Bar *>()) {
        if (!resultView->isAncestorOf(bar)) {
            return bar;
        }
    }
    return nullptr;
}

// A page whose server offers what the rules of the tests use.
void offerFileInto(SieveEditorTextModeWidget &page)
{
    page.setSieveCapabilities({u"fileinto"_s});
}

// The page with a second tab current that is not the editor.
void showOtherTab(SieveEditorTextModeWidget &page)
{
    page.tabWidget()->addTab(new QWidget, u"Other"_s);
    page.tabWidget()->setCurrentIndex(1);
}

QString pdfText(const QString &pdf)
{
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, pdf, u"-"_s});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        return u"<pdftotext failed>"_s;
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Fails with sievec's words unless the text compiles.
void verifyCompiles(const QString &script)
{
    const QString reason = ZSieveTest::SieveTools::compilerUnavailableReason();
    if (!reason.isEmpty()) {
        qWarning("sievec is not available, the text is not compiled: %s", qPrintable(reason));
        return;
    }
    QString errors;
    QVERIFY2(ZSieveTest::SieveTools::compile(script.toUtf8(), {}, &errors), qPrintable(errors + u"\n"_s + script));
}
}

// The editor's text page, offscreen; every dialog and question is answered through the seam.
class SieveEditorTextModeWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void freshPage()
    {
        SieveEditorTextModeWidget page;
        QVERIFY(page.script().isEmpty());
        QVERIFY(page.isTextEditor());
        QCOMPARE(page.tabWidget()->count(), 1);
        QCOMPARE(page.tabWidget()->tabText(0), u"Editor"_s);
        QVERIFY(page.tabWidget()->tabBar()->isHidden());
        auto resultView = page.findChild<ScribaEditor::PlainTextEditorWidget *>();
        QVERIFY(resultView->isReadOnly());
        QCOMPARE(resultView->editor()->placeholderText(), u"Show result from \"check syntax\""_s);
        QVERIFY(page.findChild<SieveEditorWarning *>()->isHidden());
        QVERIFY(page.findChild<SieveEditorParsingMissingFeatureWarning *>()->isHidden());
    }

    void textChangesSignalValueThenEnable()
    {
        SieveEditorTextModeWidget page;
        QStringList order;
        QList<bool> enabled;
        connect(&page, &SieveEditorTextModeWidget::valueChanged, this, [&order] {
            order << u"valueChanged"_s;
        });
        connect(&page, &SieveEditorTextModeWidget::enableButtonOk, this, [&order, &enabled](bool on) {
            order << u"enableButtonOk"_s;
            enabled << on;
        });
        textEdit(page)->insertPlainText(u"k"_s);
        textEdit(page)->textCursor().deletePreviousChar();
        QCOMPARE(order, (QStringList{u"valueChanged"_s, u"enableButtonOk"_s, u"valueChanged"_s, u"enableButtonOk"_s}));
        QCOMPARE(enabled, (QList<bool>{true, false}));
    }

    void destructionEmitsNothing()
    {
        auto page = new SieveEditorTextModeWidget;
        page->setScript(u"keep;"_s, true);
        QSignalSpy values(page, &SieveEditorTextModeWidget::valueChanged);
        QSignalSpy enables(page, &SieveEditorTextModeWidget::enableButtonOk);
        delete page;
        QCOMPARE(values.count(), 0);
        QCOMPARE(enables.count(), 0);
    }

    void splitterSizesKept_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("ratio");
        QTest::newRow("nothing stored: 400 to 100") << QList<int>() << 4;
        QTest::newRow("stored sizes") << QList<int>{300, 100} << 3;
    }

    void splitterSizesKept()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, ratio);
        ZStateConfigGroup group(u"SieveEditor"_s);
        group.writeEntry(u"mainSplitter"_s, QVariant());
        group.writeEntry(u"templateSplitter"_s, QVariant());
        if (!stored.isEmpty()) {
            group.writeIntList(u"mainSplitter"_s, stored);
            group.writeIntList(u"templateSplitter"_s, stored);
        }
        QList<QList<int>> shown;
        {
            SieveEditorTextModeWidget page;
            page.resize(1000, 1000);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            const QList<QSplitter *> splitters = page.findChildren<QSplitter *>();
            QCOMPARE(splitters.count(), 2);
            for (QSplitter *splitter : splitters) {
                const QList<int> sizes = splitter->sizes();
                QCOMPARE(sizes.count(), 2);
                // The splitter shares out its room in the proportion it was given.
                QVERIFY2(qAbs(sizes.at(0) - ratio * sizes.at(1)) <= ratio + 1, qPrintable(u"%1 %2 %3"_s.arg(splitter->orientation()).arg(sizes.at(0)).arg(sizes.at(1))));
                shown << sizes;
            }
        }
        QCOMPARE((QList<QList<int>>{group.readIntList(u"mainSplitter"_s), group.readIntList(u"templateSplitter"_s)}), shown);
    }

    void unshownPageKeepsStoredSizes()
    {
        ZStateConfigGroup group(u"SieveEditor"_s);
        group.writeIntList(u"mainSplitter"_s, {300, 100});
        delete new SieveEditorTextModeWidget;
        QCOMPARE(group.readIntList(u"mainSplitter"_s), (QList<int>{300, 100}));
    }

    void setScriptKeepsOrClearsUndo_data()
    {
        QTest::addColumn<bool>("clearUndoRedo");
        QTest::newRow("undoable") << false;
        QTest::newRow("history cleared") << true;
    }

    void setScriptKeepsOrClearsUndo()
    {
        QFETCH(bool, clearUndoRedo);
        SieveEditorTextModeWidget page;
        page.setScript(u"keep;"_s, true);
        QVERIFY(!page.isUndoAvailable());
        page.setScript(u"discard;"_s, clearUndoRedo);
        QCOMPARE(page.script(), u"discard;"_s);
        QCOMPARE(page.currentScript(), u"discard;"_s);
        QCOMPARE(page.isUndoAvailable(), !clearUndoRedo);
        page.undo();
        QCOMPARE(page.script(), clearUndoRedo ? u"discard;"_s : u"keep;"_s);
    }

    void importReplacesAllInOneEdit()
    {
        SieveEditorTextModeWidget page;
        page.setScript(u"keep;"_s, true);
        page.setImportScript(u"stop;\ndiscard;"_s);
        QCOMPARE(page.script(), u"stop;\ndiscard;"_s);
        page.undo();
        QCOMPARE(page.script(), u"keep;"_s);
    }

    void editingOnAnotherTab()
    {
        SieveEditorTextModeWidget page;
        page.show();
        QSignalSpy tabChanges(&page, &SieveEditorTextModeWidget::sieveEditorTabCurrentChanged);
        page.setScript(u"keep;\nstop;"_s, false);
        select(textEdit(page), 0, 4);
        showOtherTab(page);
        QVERIFY(tabChanges.count() >= 1);
        QVERIFY(!page.isTextEditor());
        QVERIFY(!page.isUndoAvailable());
        QVERIFY(!page.hasSelection());
        QVERIFY(page.currentHelpTitle().isEmpty());
        QVERIFY(page.currentHelpUrl().isEmpty());
        page.undo();
        page.cut();
        QCOMPARE(page.script(), u"keep;\nstop;"_s);
        // Replacing still works on the script.
        page.replace();
        auto bar = pageBar<ScribaEditor::PlainTextEditFindBar>(page);
        QVERIFY(bar->isReplaceShown());
        QCOMPARE(bar->text(), u"keep"_s);
        page.tabWidget()->setCurrentIndex(0);
        QVERIFY(page.isTextEditor());
        QVERIFY(page.isUndoAvailable());
        QVERIFY(page.hasSelection());
    }

    // With a help page current, the operations that make sense there act on the page.
    void helpTabTakesItsOperations()
    {
        ZSieveTest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        ZSieveTest::addHelpPages(server);
        SieveEditorTextModeWidget page;
        page.resize(800, 600);
        page.show();
        page.setScript(u"keep;"_s, false);
        const QUrl url = server.url(u"/rfc5228"_s);
        page.openBookmarkUrl(url);
        QTRY_COMPARE_WITH_TIMEOUT(page.currentHelpTitle(), u"RFC 5228 Sieve"_s, 20000);
        QCOMPARE(page.currentHelpUrl(), url);
        QVERIFY(!page.isTextEditor());
        QVERIFY(!page.isUndoAvailable());
        auto help = qobject_cast<SieveEditorHelpHtmlWidget *>(page.tabWidget()->currentWidget());
        QVERIFY(help);
        page.zoomIn();
        QCOMPARE(help->zoomFactor(), 100 + SieveEditorHelpHtmlWidget::zoomStep);
        page.zoomReset();
        QCOMPARE(help->zoomFactor(), 100.0);
        page.find();
        QVERIFY(help->findChild<FindBarWebEngineView *>(u"findbar"_s)->isVisible());
        QVERIFY(!pageBar<ScribaEditor::PlainTextEditFindBar>(page)->isVisible());
        page.undo();
        QCOMPARE(page.script(), u"keep;"_s);
        page.tabWidget()->setCurrentIndex(0);
        QVERIFY(page.currentHelpTitle().isEmpty());
        QVERIFY(page.isUndoAvailable());
    }

    void findTakesTheSelectionAndStartsAtTheTop()
    {
        SieveEditorTextModeWidget page;
        page.show();
        page.setScript(u"keep;\nstop;\nkeep;"_s, true);
        select(textEdit(page), 12, 16);
        page.find();
        auto bar = pageBar<ScribaEditor::PlainTextEditFindBar>(page);
        QCOMPARE(bar->text(), u"keep"_s);
        QVERIFY(!bar->isReplaceShown());
        QVERIFY(bar->isVisible());
        QCOMPARE(textEdit(page)->textCursor().position(), 0);
    }

    void goToLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        QTest::newRow("line 0 does nothing") << 0 << 2;
        QTest::newRow("negative does nothing") << -1 << 2;
        QTest::newRow("first line") << 1 << 0;
        QTest::newRow("third line") << 3 << 12;
    }

    void goToLine()
    {
        QFETCH(int, line);
        QFETCH(int, position);
        SieveEditorTextModeWidget page;
        page.show();
        page.setWordWrap(false);
        page.setScript(u"keep;\nstop;\ndiscard;\n"_s, true);
        QTextCursor cursor = textEdit(page)->textCursor();
        cursor.setPosition(2);
        textEdit(page)->setTextCursor(cursor);
        page.goToLine();
        auto bar = pageBar<ScribaEditor::GotoLineWidget>(page);
        QVERIFY(bar->isVisible());
        Q_EMIT bar->moveToLine(line);
        QCOMPARE(textEdit(page)->textCursor().position(), position);
    }

    void debugTextReplacesTheResult()
    {
        SieveEditorTextModeWidget page;
        page.setDebugScript(u"<b>first</b>"_s);
        page.setDebugScript(u"<span>second</span><br>line"_s);
        QCOMPARE(page.findChild<ScribaEditor::PlainTextEditorWidget *>()->toPlainText(), u"second\nline"_s);
    }

    void contextReachesItsUsers()
    {
        SieveEditorTextModeWidget page;
        const QStringList capabilities{u"fileinto"_s, u"vacation"_s};
        page.setSieveCapabilities(capabilities);
        QCOMPARE(page.sieveCapabilities(), capabilities);
        page.setReadOnly(true);
        QVERIFY(textEdit(page)->isReadOnly());
        QSignalSpy switches(&page, &SieveEditorTextModeWidget::switchToGraphicalMode);
        Q_EMIT page.findChild<SieveEditorParsingMissingFeatureWarning *>()->switchToGraphicalMode();
        QCOMPARE(switches.count(), 1);
    }

    void textArrivesAtTheCursor()
    {
        SieveEditorTextModeWidget page;
        page.setScript(u"keep;\n"_s, true);
        QTextCursor cursor = textEdit(page)->textCursor();
        cursor.setPosition(0);
        textEdit(page)->setTextCursor(cursor);
        page.insertText(u"stop;\n"_s);
        // A template chosen in the pane goes where the cursor is too.
        Q_EMIT page.findChild<SieveTemplateWidget *>()->insertTemplate(u"discard;\n"_s);
        QCOMPARE(page.script(), u"stop;\ndiscard;\nkeep;\n"_s);
        QSignalSpy copies(&page, &SieveEditorTextModeWidget::copyAvailable);
        page.selectAll();
        QVERIFY(page.hasSelection());
        QCOMPARE(copies.count(), 1);
        QCOMPARE(copies.constFirst().constFirst().toBool(), true);
    }

    void warningsShowAndHide()
    {
        SieveEditorTextModeWidget page;
        page.show();
        auto editorWarning = page.findChild<SieveEditorWarning *>();
        auto parseWarning = page.findChild<SieveEditorParsingMissingFeatureWarning *>();
        page.showEditorWarning();
        page.setParsingEditorWarningError(u"foo;"_s, u"Script contains unsupported feature \"foo\"\n"_s);
        page.showParsingEditorWarning();
        QVERIFY(editorWarning->isVisible());
        QVERIFY(parseWarning->isVisible());
        page.hideEditorWarning();
        QVERIFY(editorWarning->isHidden());
        QVERIFY(parseWarning->isHidden());
    }

    void shareMessagesAreEscaped_data()
    {
        QTest::addColumn<bool>("success");
        QTest::newRow("error") << false;
        QTest::newRow("success") << true;
    }

    void shareMessagesAreEscaped()
    {
        QFETCH(bool, success);
        SieveEditorTextModeWidget page;
        const QString reported = u"/tmp/<b>rules</b>.siv"_s;
        success ? page.slotShareSuccess(reported) : page.slotShareError(reported);
        auto message = page.findChild<MoskCommon::SendalMenuMessageWidget *>();
        QVERIFY(!message->isHidden());
        QCOMPARE(message->messageType(), success ? ZMessageWidget::Positive : ZMessageWidget::Error);
        QVERIFY2(message->text().contains(reported.toHtmlEscaped()), qPrintable(message->text()));
        QVERIFY(!message->text().contains(u"<b>"_s));
    }

    // The rule dialog's require lines go on top unless the text holds them already, anywhere.
    void insertRuleAddsMissingRequires_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("added");
        QTest::newRow("no require") << u"keep;\n"_s << true;
        QTest::newRow("a list with fileinto") << u"require [\"fileinto\", \"vacation\"];\nkeep;\n"_s << true;
        QTest::newRow("already there") << u"require \"fileinto\";\nkeep;\n"_s << false;
        QTest::newRow("only in a comment") << u"# require \"fileinto\";\nkeep;\n"_s << false;
    }

    void insertRuleAddsMissingRequires()
    {
        QFETCH(QString, before);
        QFETCH(bool, added);
        SieveEditorTextModeWidget page;
        offerFileInto(page);
        page.setScript(before, true);
        QTextCursor cursor = textEdit(page)->textCursor();
        cursor.movePosition(QTextCursor::End);
        textEdit(page)->setTextCursor(cursor);
        Answers answers;
        answers.install();
        Q_EMIT textEdit(page)->insertRule();
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::Dialog});
        QCOMPARE(answers.asked.constFirst().title, u"Create Sieve Filter"_s);
        QCOMPARE(answers.requireLines, QStringList{u"require \"fileinto\";"_s});
        const QString expected = (added ? u"require \"fileinto\";\n"_s : QString()) + before + answers.composed;
        QCOMPARE(page.script(), expected);
        // The rule dialog is gone after its one use.
        QVERIFY(!page.findChild<AutoCreateScriptDialog *>());
    }

    void cancelledRuleDialogChangesNothing()
    {
        SieveEditorTextModeWidget page;
        page.setScript(u"keep;"_s, true);
        Answers answers;
        answers.ruleDialogResult = QDialog::Rejected;
        answers.install();
        Q_EMIT textEdit(page)->insertRule();
        page.createRulesGraphically();
        QCOMPARE(answers.asked.count(), 2);
        QCOMPARE(page.script(), u"keep;"_s);
        QVERIFY(!page.isUndoAvailable());
    }

    void editRuleReplacesTheSelection()
    {
        SieveEditorTextModeWidget page;
        const QString before = u"# mine\nif size :over 1M { discard; }\nkeep;\n"_s;
        page.setScript(before, true);
        const int from = before.indexOf(u"if"_s);
        const int to = before.indexOf(u"keep"_s);
        select(textEdit(page), from, to);
        Answers answers;
        answers.rules.clear();
        answers.install();
        Q_EMIT textEdit(page)->editRule(before.mid(from, to - from));
        // Rows that hold the whole selection ask nothing before the dialog.
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::Dialog});
        QVERIFY2(answers.composed.contains(u"size :over 1M"_s), qPrintable(answers.composed));
        QCOMPARE(page.script(), before.left(from) + answers.composed + u"keep;\n"_s);
        verifyCompiles(page.script());
    }

    void editRuleRefusesAnIncompleteSelection()
    {
        SieveEditorTextModeWidget page;
        page.setScript(u"if size :over 1M {"_s, true);
        Answers answers;
        answers.install();
        Q_EMIT textEdit(page)->editRule(page.script());
        QCOMPARE(answers.kinds(), QList<ZModalAnswerer::Kind>{ZModalAnswerer::Kind::MessageBox});
        QCOMPARE(answers.asked.constFirst().title, u"Parsing error"_s);
        QCOMPARE(answers.asked.constFirst().text, u"Selected text is not a full sieve script"_s);
        QCOMPARE(answers.asked.constFirst().details.value(u"type"_s).toString(), u"error"_s);
        QCOMPARE(page.script(), u"if size :over 1M {"_s);
    }

    // What the rows cannot hold is shown before the selection can be replaced by the rest.
    void editRuleShowsWhatTheRowsLose_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("edit anyway") << int(ZMessageBox::PrimaryAction) << true;
        QTest::newRow("cancel") << int(ZMessageBox::SecondaryAction) << false;
    }

    void editRuleShowsWhatTheRowsLose()
    {
        QFETCH(int, button);
        QFETCH(bool, replaced);
        SieveEditorTextModeWidget page;
        const QString before = u"if size :over 1M { discard; frobnicate \"x\"; }\n"_s;
        page.setScript(before, true);
        textEdit(page)->selectAll();
        Answers answers;
        answers.rules.clear();
        answers.button = button;
        answers.install();
        Q_EMIT textEdit(page)->editRule(before);
        QCOMPARE(answers.asked.constFirst().kind, ZModalAnswerer::Kind::MessageBox);
        const ZModalAnswerer::Question &box = answers.asked.constFirst();
        QCOMPARE(box.title, u"Edit Rule"_s);
        QVERIFY2(box.text.contains(u"frobnicate"_s), qPrintable(box.text));
        QCOMPARE(box.details.value(u"type"_s).toString(), u"warningTwoActions"_s);
        QVERIFY(box.details.value(u"dangerous"_s).toBool());
        QCOMPARE(answers.asked.count(), replaced ? 2 : 1);
        if (replaced) {
            QCOMPARE(page.script(), answers.composed);
            QVERIFY(!page.script().contains(u"frobnicate"_s));
        } else {
            QCOMPARE(page.script(), before);
        }
        QVERIFY(!page.findChild<AutoCreateScriptDialog *>());
    }

    // New rules start on a line of their own, so a last line without its end (a comment
    // above all) cannot swallow the first of them.
    void createRulesAppendsOnANewLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("joined");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ends with a line end") << u"keep;\n"_s << u"keep;\n"_s;
        QTest::newRow("keep without line end") << u"keep;"_s << u"keep;\n"_s;
        QTest::newRow("comment without line end") << u"keep;\n# the end"_s << u"keep;\n# the end\n"_s;
    }

    void createRulesAppendsOnANewLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, joined);
        SieveEditorTextModeWidget page;
        offerFileInto(page);
        page.setScript(before, true);
        Answers answers;
        answers.install();
        page.createRulesGraphically();
        QVERIFY(answers.composed.startsWith(u"#"_s) || answers.composed.startsWith(u"if"_s));
        QCOMPARE(page.script(), u"require \"fileinto\";\n"_s + joined + answers.composed);
        verifyCompiles(page.script());
        // One undo gives the text back as it was.
        page.undo();
        QCOMPARE(page.script(), before);
    }

    void generateXmlShowsTheXmlForm_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("shown");
        QTest::newRow("parses") << u"keep;"_s << u"<script>\n  <action name=\"keep\"/>\n</script>"_s;
        QTest::newRow("refused") << u"if {"_s << u"Error during parsing"_s;
    }

    void generateXmlShowsTheXmlForm()
    {
        QFETCH(QString, script);
        QFETCH(QString, shown);
        SieveEditorTextModeWidget page;
        page.setScript(script, true);
        Answers answers;
        QString text;
        answers.otherDialog = [&text](QDialog *dialog) {
            if (qobject_cast<ParsingResultDialog *>(dialog)) {
                text = dialog->findChild<ScribaEditor::PlainTextEditorWidget *>()->toPlainText();
            }
            return int(QDialog::Accepted);
        };
        answers.install();
        page.generateXml();
        QCOMPARE(answers.asked.count(), 1);
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY(!page.findChild<ParsingResultDialog *>());
    }

    void debuggerHandsBackItsScript_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("after");
        QTest::newRow("accepted") << int(QDialog::Accepted) << u"discard;"_s;
        QTest::newRow("cancelled") << int(QDialog::Rejected) << u"keep;"_s;
    }

    void debuggerHandsBackItsScript()
    {
        QFETCH(int, result);
        QFETCH(QString, after);
        SieveEditorTextModeWidget page;
        page.setScript(u"keep;"_s, true);
        Answers answers;
        QString given;
        answers.otherDialog = [&given, result](QDialog *dialog) {
            if (auto debugger = qobject_cast<SieveScriptDebuggerDialog *>(dialog)) {
                given = debugger->script();
                debugger->debuggerWidget()->setScript(u"discard;"_s);
            }
            return result;
        };
        answers.install();
        page.debugSieveScript();
        QCOMPARE(given, u"keep;"_s);
        QCOMPARE(page.script(), after);
        QCOMPARE(page.isUndoAvailable(), result == QDialog::Accepted);
        QVERIFY(!page.findChild<SieveScriptDebuggerDialog *>());
    }

    // Printing and its preview put the script on paper with no spelling marks, and leave
    // spell checking as it was.
    void printsTheScript_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("spellChecking");
        QTest::newRow("print") << false << false;
        QTest::newRow("print, spell checking on") << false << true;
        QTest::newRow("preview") << true << false;
        QTest::newRow("preview, spell checking on") << true << true;
    }

    void printsTheScript()
    {
        QFETCH(bool, preview);
        QFETCH(bool, spellChecking);
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
            ZSIEVE_SKIP(u"pdftotext is not installed (package poppler-utils)"_s);
        }
        QTemporaryDir directory;
        const QString pdf = directory.filePath(u"script.pdf"_s);
        SieveEditorTextModeWidget page;
        // A fixed font joins no letters into ligatures, so the text reads back as written.
        textEdit(page)->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        page.setScript(u"require \"fileinto\";\nif header :contains \"subject\" \"invoice\" {\n  fileinto \"Bills\";\n}\n"_s, true);
        textEdit(page)->setCheckSpellingEnabled(spellChecking);
        Answers answers;
        bool spellingDuringPrint = true;
        answers.otherDialog = [&](QDialog *dialog) {
            spellingDuringPrint = textEdit(page)->checkSpellingEnabled();
            if (auto printDialog = qobject_cast<QPrintDialog *>(dialog)) {
                printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                printDialog->printer()->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            }
            if (auto previewDialog = qobject_cast<QPrintPreviewDialog *>(dialog)) {
                QPrinter printer;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                Q_EMIT previewDialog->paintRequested(&printer);
            }
            return int(QDialog::Rejected);
        };
        answers.install();
        preview ? page.printPreview() : page.print();
        QCOMPARE(answers.asked.count(), 1);
        QVERIFY(!spellingDuringPrint);
        QCOMPARE(textEdit(page)->checkSpellingEnabled(), spellChecking);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(u"require \"fileinto\";"_s), qPrintable(text));
        QVERIFY2(text.contains(u"fileinto \"Bills\";"_s), qPrintable(text));
        QVERIFY(!page.findChild<QPrintPreviewDialog *>());
    }

    void printingOnlyFromTheEditorTab()
    {
        SieveEditorTextModeWidget page;
        page.setScript(u"keep;"_s, true);
        showOtherTab(page);
        Answers answers;
        answers.install();
        page.print();
        page.printPreview();
        QVERIFY(answers.asked.isEmpty());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorTextModeWidgetTest)
#include "tst_sieveeditortextmodewidget.moc"
