/*
 * Tests the script editor dialog from the outside: real clicks and key presses go in, and the
 * okClicked, cancelClicked, valueChanged and checkSyntax signals come out. Most tests start with
 * open(), which leaves a shown dialog with an unmodified script. Where a message box may appear,
 * an Answers object is created first; it answers the box and records the question, so a test can
 * check both whether the user was asked and what followed. OK only reports and leaves the dialog
 * open, while leaving by Cancel or by closing may be refused.
 */
#include "sieveeditor.h"
#include "sieveeditorgraphicalmodewidget.h"
#include "sieveeditorwarning.h"
#include "sieveeditortextmodewidget.h"
#include "sieveeditorwidget.h"
#include "sievetextedit.h"
#include "zmessagebox.h"
#include "zmodalanswerer.h"
#include "ztestmain.h"

#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

using namespace ZSieveUi;

namespace
{
// Uses fileinto, which open() therefore lists among the capabilities. The graphical mode takes
// this script without losing any of it, so it also serves as the lossless case in
// okInGraphicalMode.
const QString loaded = QStringLiteral("require \"fileinto\";\nif size :over 1K { fileinto \"Bills\"; }\n");

// The message boxes asked while it lives, each answered with `button`; a new rule gets a name.
struct Answers {
    // The refusing choice is the default: it keeps the editor open, or goes on editing.
    int button = ZMessageBox::SecondaryAction;
    QList<ZModalAnswerer::Question> asked;

    Answers()
    {
        // The handler keeps a pointer to this object and reads button at the time of each
        // question, so button may be set after construction. The object must stay where it is
        // until its destructor replaces the handler.
        ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            // Input dialogs are answered but not recorded, so naming a new rule does not add to
            // the count of questions.
            if (question.kind == ZModalAnswerer::Kind::InputDialog) {
                return QStringLiteral("Added");
            }
            asked << question;
            return button;
        });
    }
    ~Answers()
    {
        // Without this the handler would outlive the object it points to.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }
};

QPushButton *button(const SieveEditor &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox *>()->button(which);
}

SieveTextEdit *textEdit(const SieveEditor &dialog)
{
    return dialog.findChild<SieveTextEdit *>();
}

// Finds the switch by its text, which may be either of two, so the same call works in both modes.
// It returns after the first trigger, so one call can never switch there and back.
void triggerModeSwitch(const SieveEditor &dialog)
{
    const QList<QAction *> actions = dialog.findChild<QToolBar *>()->actions();
    for (QAction *action : actions) {
        if (action->text() == QStringLiteral("Simple Mode") || action->text() == QStringLiteral("Advanced Mode")) {
            action->trigger();
            return;
        }
    }
    // QFAIL leaves only this helper. The test is marked as failed, but its body goes on.
    QFAIL("no mode switch");
}

// A dialog open on the loaded script, clean as a host leaves it after setScript.
void open(SieveEditor &dialog)
{
    dialog.setSieveCapabilities({QStringLiteral("fileinto")});
    dialog.setScript(loaded, true);
    // Cleared after setScript, so nothing the loading did to the flag reaches the test.
    dialog.setModified(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}
}

class SieveEditorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDialog()
    {
        SieveEditor dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Sieve Script"));
        QVERIFY(button(dialog, QDialogButtonBox::Ok)->isDefault());
        QCOMPARE(button(dialog, QDialogButtonBox::Ok)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        QVERIFY(dialog.findChild<SieveEditorWidget *>()->findChild<QMenuBar *>());
    }

    void okReportsAndStaysOpen()
    {
        SieveEditor dialog;
        open(dialog);
        QSignalSpy ok(&dialog, &SieveEditor::okClicked);
        QSignalSpy cancel(&dialog, &SieveEditor::cancelClicked);
        // This click gives the first okClicked and the key press below the second; the dialog must
        // stay open in between for the shortcut to work at all.
        button(dialog, QDialogButtonBox::Ok)->click();
        // Qt matches a shortcut only in the active window, so the key press has to wait for
        // activation.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(textEdit(dialog), Qt::Key_Return, Qt::ControlModifier);
        // The shortcut presses the button as a click seen on screen, a moment later.
        QTRY_COMPARE(ok.count(), 2);
        QVERIFY(dialog.isVisible());
        QCOMPARE(cancel.count(), 0);

        // An empty script cannot be confirmed: clearing the text disables OK.
        textEdit(dialog)->clear();
        QVERIFY(!button(dialog, QDialogButtonBox::Ok)->isEnabled());
    }

    // Cancel and closing the window ask alike when the script differs from the one loaded;
    // a script changed and changed back goes without a question.
    void leavingAsksWhenTheScriptChanged_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("left");
        // The four cases run once for Cancel and once for closing the window, which gives eight
        // rows with the same expectations.
        for (const bool close : {false, true}) {
            const char *how = close ? "close: " : "cancel: ";
            QTest::addRow("%sunchanged", how) << close << QString() << int(ZMessageBox::SecondaryAction) << false << true;
            // Types an x and then a backspace, which brings back the loaded text. The refusing
            // answer makes an unexpected question visible, as the dialog would then stay open.
            QTest::addRow("%schanged back", how) << close << QStringLiteral("x\b") << int(ZMessageBox::SecondaryAction) << false << true;
            QTest::addRow("%schanged, close editor", how) << close << QStringLiteral("x") << int(ZMessageBox::PrimaryAction) << true << true;
            QTest::addRow("%schanged, do not close", how) << close << QStringLiteral("x") << int(ZMessageBox::SecondaryAction) << true << false;
        }
    }

    void leavingAsksWhenTheScriptChanged()
    {
        QFETCH(bool, close);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, left);
        SieveEditor dialog;
        open(dialog);
        for (const QChar c : typed) {
            // Only two keys are known here: a backspace character presses Backspace, and whatever
            // else is in the row presses X.
            QTest::keyClick(textEdit(dialog), c == u'\b' ? Qt::Key_Backspace : Qt::Key_X);
        }
        // Installed after the typing, so only questions caused by leaving are recorded.
        Answers answers;
        answers.button = answer;
        QSignalSpy cancel(&dialog, &SieveEditor::cancelClicked);
        QSignalSpy ok(&dialog, &SieveEditor::okClicked);
        if (close) {
            dialog.close();
        } else {
            button(dialog, QDialogButtonBox::Cancel)->click();
        }
        QCOMPARE(answers.asked.count(), asked ? 1 : 0);
        if (asked) {
            const ZModalAnswerer::Question &question = answers.asked.first();
            QCOMPARE(question.text, QStringLiteral("Script is modified. Do you want to close editor?"));
            QCOMPARE(question.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("Close Editor"));
            QCOMPARE(question.details.value(QStringLiteral("rejectText")).toString(), QStringLiteral("Do Not Close"));
            QVERIFY(question.details.value(QStringLiteral("dangerous")).toBool());
        }
        // A refused close must not be reported: cancelClicked comes once when the dialog really
        // goes and not at all when it stays.
        QCOMPARE(cancel.count(), left ? 1 : 0);
        QCOMPARE(dialog.isVisible(), !left);
        QCOMPARE(ok.count(), 0);
        // The result code is compared only for the Cancel button; a closed window is judged by its
        // visibility and the signal.
        if (left && !close) {
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    // Only a cancel is reported as one: a host that accepts the dialog gets no cancelClicked.
    void cancelClickedOnlyForACancel_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("cancels");
        QTest::newRow("accept") << int(QDialog::Accepted) << 0;
        QTest::newRow("reject") << int(QDialog::Rejected) << 1;
    }

    void cancelClickedOnlyForACancel()
    {
        QFETCH(int, result);
        QFETCH(int, cancels);
        SieveEditor dialog;
        open(dialog);
        QSignalSpy cancel(&dialog, &SieveEditor::cancelClicked);
        // QDialog's own accept() and reject() both end in done(), so calling it with a result code
        // stands for a host that does either.
        dialog.done(result);
        QCOMPARE(cancel.count(), cancels);
        QVERIFY(!dialog.isVisible());
    }

    void escapeDoesNothing()
    {
        SieveEditor dialog;
        open(dialog);
        QSignalSpy cancel(&dialog, &SieveEditor::cancelClicked);
        QSignalSpy ok(&dialog, &SieveEditor::okClicked);
        // Sent once to the text and once to the dialog itself, because a plain QDialog rejects
        // itself when Escape reaches it.
        QTest::keyClick(textEdit(dialog), Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(cancel.count() + ok.count(), 0);
    }

    void valueChangedRelay()
    {
        SieveEditor dialog;
        dialog.setScript(loaded, true);
        QSignalSpy changed(&dialog, &SieveEditor::valueChanged);
        dialog.setModified(false);
        dialog.setModified(false);
        // Two calls with the same value give one signal: a state that did not change is not
        // announced again. The spy starts after setScript, so signals from loading are not
        // counted.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toBool(), false);
    }

    void checkSyntaxRelay()
    {
        SieveEditor dialog;
        open(dialog);
        QSignalSpy check(&dialog, &SieveEditor::checkSyntax);
        const QList<QAction *> actions = dialog.findChild<QToolBar *>()->actions();
        for (QAction *action : actions) {
            if (action->text() == QStringLiteral("Check Syntax")) {
                action->trigger();
            }
        }
        // One trigger must arrive as one signal; zero would also mean that the toolbar has no such
        // action.
        QCOMPARE(check.count(), 1);
    }

    // OK hands back the script as it is: untouched rules give the text byte for byte; rules
    // that lost parts of it are handed back only when the user agrees.
    void okInGraphicalMode_data()
    {
        // A question is due only when parts were lost and the rules were edited; only then does
        // the answer decide whether okClicked comes. The rows without a question carry the
        // refusing answer, so an unexpected box would show in the question count.
        QTest::addColumn<bool>("lossy");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("oks");
        QTest::newRow("untouched rules") << false << false << int(ZMessageBox::SecondaryAction) << 0 << 1;
        QTest::newRow("edited rules") << false << true << int(ZMessageBox::SecondaryAction) << 0 << 1;
        QTest::newRow("lost parts, untouched") << true << false << int(ZMessageBox::SecondaryAction) << 0 << 1;
        QTest::newRow("lost parts, edited, keep editing") << true << true << int(ZMessageBox::SecondaryAction) << 1 << 0;
        QTest::newRow("lost parts, edited, keep without them") << true << true << int(ZMessageBox::PrimaryAction) << 1 << 1;
    }

    void okInGraphicalMode()
    {
        QFETCH(bool, lossy);
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, oks);
        const QString script = lossy ? QStringLiteral("require \"include\";\ninclude \"other\";\nif size :over 1K { stop; }\n") : loaded;
        SieveEditor dialog;
        open(dialog);
        dialog.setScript(script, true);
        // Has to exist before the mode switch and the new rule, since adding the rule asks for a
        // name. It also means that a message box raised by the switch itself would be counted.
        Answers answers;
        answers.button = answer;
        triggerModeSwitch(dialog);
        // With lost parts the switch stops at a warning in the text page. Its first action goes
        // ahead, and the mode is compared below to make sure it did.
        if (lossy) {
            dialog.findChild<SieveEditorTextModeWidget *>()->findChild<SieveEditorParsingMissingFeatureWarning *>()->actions().at(0)->trigger();
        }
        auto *widget = dialog.findChild<SieveEditorWidget *>();
        QCOMPARE(widget->mode(), SieveEditorWidget::GraphicalMode);
        if (edit) {
            widget->findChild<SieveEditorGraphicalModeWidget *>()->findChild<QPushButton *>(QStringLiteral("new"))->click();
        }
        // Going to the graphical mode must not rewrite the script, not even one with lost parts;
        // the text may differ only once a rule was added.
        QCOMPARE(dialog.script() == script, !edit);
        QSignalSpy ok(&dialog, &SieveEditor::okClicked);
        button(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(answers.asked.count(), questions);
        if (questions) {
            // The user has to see what would be dropped, so the question must contain the lost
            // parts themselves.
            QVERIFY2(answers.asked.first().text.contains(widget->lostParts()), qPrintable(answers.asked.first().text));
            QVERIFY(answers.asked.first().details.value(QStringLiteral("dangerous")).toBool());
        }
        QCOMPARE(ok.count(), oks);
        QVERIFY(dialog.isVisible());
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveEditorTest)
#include "tst_sieveeditor.moc"
