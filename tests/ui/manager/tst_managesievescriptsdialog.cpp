// The scripts dialog on real servers: a script opened into the editor, checked by the server
// and uploaded again; new scripts, refusals, and what happens to an open editor when the
// dialog is closed. The oracle is the server's own state: script files and the active link.

#include "managertestbase.h"

#include "jobwatcher.h"
#include "managesievescriptsdialog.h"
#include "sieveeditor.h"
#include "sievetextedit.h"
#include "sievejob.h"
#include "zmessagebox.h"
#include "zstateconfiggroup.h"
#include "ztestmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace ZSieveUi;
using ZSieveTest::ModalScript;
using Kind = ZModalAnswerer::Kind;

namespace
{
// The one user of these tests. stored(), sessionIdle() and the direct looks at the server's files
// pass this name, so all of them see the same account.
const QString alice = QStringLiteral("alice");
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
// The text the scripts start with, its line ending in a bare LF. An upload would turn that into
// CRLF, so a stored script that still equals keepText byte for byte also shows that nothing was
// uploaded over it.
const QByteArray keepText = "keep;\n";
// "discard;\n" as the server stores it after an upload, which sends lines ending in CRLF.
const QByteArray discardUploaded = "discard;\r\n";
// The success message is compared whole. The failure message is only the fixed start of the box,
// because the server's own words follow it.
const QString uploaded = QStringLiteral("The Sieve script was successfully uploaded.");
const QString uploadFailed = QStringLiteral("Uploading the Sieve script failed.\nThe server responded:\n");

// The editor window the dialog opened; null when none is shown.
SieveEditor *shownEditor()
{
    // The search goes over the top-level windows of the application, not the children of a dialog.
    // Hidden editors are skipped, so one that is closed but not yet deleted doesn't count as open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto editor = qobject_cast<SieveEditor *>(widget); editor && editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

QPushButton *button(ManageSieveScriptsDialog *dialog, const QString &name)
{
    // The lookup is by object name and gives null for an unknown one. Callers click the result
    // straight away, so the names they pass must match those the dialog sets.
    return dialog->findChild<QPushButton *>(name);
}

void pressEditorButton(SieveEditor *editor, QDialogButtonBox::StandardButton which)
{
    // click() runs the connected slots before it returns and does nothing on a disabled button, so
    // a press has the effect a user's press would have at that moment.
    editor->findChild<QDialogButtonBox *>()->button(which)->click();
}
}

// Each test that needs a server gets its dialog from openDialog(), queues the answers for the
// message boxes in a ModalScript, drives the windows by their buttons, and then compares the
// harness's view of the server. Windows are held in QPointers because dialog and editor can delete
// themselves. An answer is queued before the event loop can bring up the box it belongs to.
class ManageSieveScriptsDialogTest : public ManagerTestBase
{
    Q_OBJECT

    // A dialog over one account on the plain server holding scripts (active the active one),
    // its tree settled.
    QPointer<ManageSieveScriptsDialog> openDialog(const QMap<QString, QByteArray> &scripts, const QString &active)
    {
        // A null result means the setup failed; the tests check it with QVERIFY before they go on.
        if (!prepareOneServer(Server::Plain, scripts, active)) {
            return nullptr;
        }
        // The dialog has no parent and the caller doesn't delete it. It goes away when a test
        // closes it, or else in cleanup().
        QPointer<ManageSieveScriptsDialog> dialog = new ManageSieveScriptsDialog(&mHarness.provider());
        dialog->show();
        if (!ZSieveTest::waitUntilSettled(tree(dialog), 1)) {
            qWarning() << "tree did not settle:" << ZSieveTest::serverTexts(tree(dialog));
            // Deleting the dialog resets the QPointer, so the return below hands out null here as
            // well.
            delete dialog;
        }
        return dialog;
    }

    static ManageSieveWidget *tree(ManageSieveScriptsDialog *dialog)
    {
        return dialog->findChild<ManageSieveWidget *>();
    }

    // Opens name through the Edit button; the editor once it shows the server's text.
    QPointer<SieveEditor> edit(ManageSieveScriptsDialog *dialog, const QString &name)
    {
        ManageSieveWidget *widget = tree(dialog);
        // A script that isn't in the tree gives null, which the caller reports as a failed test
        // instead of a crash.
        QTreeWidgetItem *item = child(onlyServer(widget), name);
        if (!item) {
            return nullptr;
        }
        // The button acts on the tree's current item, so the selection has to come before the
        // click.
        widget->treeView()->setCurrentItem(item);
        button(dialog, QStringLiteral("editscript"))->click();
        // The script is fetched asynchronously. qWaitFor keeps the event loop running until the
        // editor is visible, and gives up after its default timeout, which also ends in null.
        if (!QTest::qWaitFor([] {
                return shownEditor() != nullptr;
            })) {
            return nullptr;
        }
        return shownEditor();
    }

    // Creates name through the New button on the only server.
    QPointer<SieveEditor> createNew(ManageSieveScriptsDialog *dialog, ModalScript &modal, const QString &name)
    {
        ManageSieveWidget *widget = tree(dialog);
        // The server's item is made current, not a script's, because the new script has to be
        // created on that server.
        widget->treeView()->setCurrentItem(onlyServer(widget));
        // The name is queued before the click so that it is ready when the input dialog asks for
        // it.
        modal.add(Kind::InputDialog, name);
        button(dialog, QStringLiteral("newscript"))->click();
        if (!QTest::qWaitFor([] {
                return shownEditor() != nullptr;
            })) {
            return nullptr;
        }
        return shownEditor();
    }

    // Types text into the editor as a user would: the reference text stays what was fetched.
    static void type(SieveEditor *editor, const QString &text)
    {
        // The whole text is replaced in one step, so afterwards script() has to return exactly
        // this text, which several tests compare.
        editor->findChild<SieveTextEdit *>()->setPlainText(text);
    }

    // What the editor's result view shows: the messages of a syntax check.
    static QString resultText(SieveEditor *editor)
    {
        // The editor can hold several plain text views, so the result view is told apart by its
        // placeholder.
        for (QPlainTextEdit *view : editor->findChildren<QPlainTextEdit *>()) {
            if (view->placeholderText() == QLatin1String("Show result from \"check syntax\"")) {
                return view->toPlainText();
            }
        }
        // A marker instead of an empty string: the empty row of checkSyntax() expects an empty
        // result and would otherwise pass even if the view was not found.
        return QStringLiteral("<no result view>");
    }

    QByteArray stored(Server server, const QString &name) const
    {
        return mHarness.server(server)->scriptContent(alice, name);
    }

    // Waits until every job the dialog's session has queued so far has ended: a fetch is
    // served after them.
    bool sessionIdle(Server server)
    {
        // Needed wherever a test claims that nothing more happened, since looking at once could
        // miss a job still in the queue. False means that the listing itself failed, so callers
        // wrap this in QVERIFY.
        return ZSieveTest::runJob(ZManageSieve::SieveJob::list(mHarness.server(server)->url(alice)))->success;
    }

private Q_SLOTS:
    // Qt Test calls this after every test function and data row, also after a QVERIFY that
    // returned early.
    void cleanup()
    {
        // Whatever a failed test left on screen; deleting one window may delete others.
        QList<QPointer<QWidget>> windows;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<SieveEditor *>(widget) || qobject_cast<ManageSieveScriptsDialog *>(widget)) {
                windows << widget;
            }
        }
        // The windows are collected first and deleted afterwards. If deleting the dialog takes its
        // editor along, the editor's entry turns null, and deleting null does nothing.
        for (const QPointer<QWidget> &window : std::as_const(windows)) {
            delete window.data();
        }
    }

    void sizeIsRemembered()
    {
        mHarness.clearAccounts();
        // An invalid size overwrites whatever an earlier run stored, so the first dialog has to
        // fall back to its size hint.
        ZStateConfigGroup(QStringLiteral("ManageSieveScriptsDialog")).writeEntry(QStringLiteral("Size"), QSize(-1, -1));
        auto first = new ManageSieveScriptsDialog(&mHarness.provider());
        QCOMPARE(first->size(), first->sizeHint());
        first->resize(612, 431);
        // The first dialog has to be gone before the second is built: it is never shown or closed,
        // so its destruction is the last chance to store 612 x 431.
        delete first;
        ManageSieveScriptsDialog second(&mHarness.provider());
        QCOMPARE(second.size(), QSize(612, 431));
    }

    // A is active in both rows. The second edits B, so an upload that also activated its script
    // would move the active link from A to B and fail.
    void editThenOkKeepsTheActiveState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("active");
        QTest::newRow("active script") << A << A;
        QTest::newRow("inactive script") << B << A;
    }
    void editThenOkKeepsTheActiveState()
    {
        QFETCH(QString, name);
        QFETCH(QString, active);
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}, {B, keepText}}, active);
        QVERIFY(dialog);
        ModalScript modal;
        QPointer<SieveEditor> editor = edit(dialog, name);
        QVERIFY(editor);
        QCOMPARE(editor->originalScript(), QString::fromUtf8(keepText));
        // Nothing in the tree may act on the server while the editor is open.
        QVERIFY(!tree(dialog)->isEnabled());
        QSignalSpy destroyed(editor.data(), &QObject::destroyed);

        type(editor, QStringLiteral("discard;\n"));
        // One answer for one expected box. A second upload would add a second text to
        // messageTexts().
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        // A second press while the upload runs sends nothing more.
        pressEditorButton(editor, QDialogButtonBox::Ok);
        pressEditorButton(editor, QDialogButtonBox::Ok);
        QTRY_COMPARE(modal.messageTexts(), QStringList{uploaded});
        QTRY_VERIFY(!editor);
        // The messages are compared again after this wait. An upload queued by the second press
        // would have ended by then and made the list longer than one entry.
        QVERIFY(sessionIdle(Server::Plain));
        QCOMPARE(modal.messageTexts(), QStringList{uploaded});
        QCOMPARE(destroyed.size(), 1);
        QCOMPARE(stored(Server::Plain, name), discardUploaded);
        QCOMPARE(mHarness.activeScript(Server::Plain), active);
        QVERIFY(tree(dialog)->isEnabled());
    }

    void refusedUploadKeepsTheEdit()
    {
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}}, A);
        QVERIFY(dialog);
        ModalScript modal;
        QPointer<SieveEditor> editor = edit(dialog, A);
        QVERIFY(editor);
        // The block is never closed, so the server has to refuse the text.
        const QString broken = QStringLiteral("if true {\n  keep;\n");
        type(editor, broken);
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        pressEditorButton(editor, QDialogButtonBox::Ok);
        QTRY_COMPARE(modal.messageTexts().size(), 1);
        const QString message = modal.messageTexts().at(0);
        QVERIFY2(message.startsWith(uploadFailed), qPrintable(message));
        // Dovecot's own words: where it found the missing brace.
        QVERIFY2(message.contains(QLatin1String("line")), qPrintable(message));
        // A refusal must cost the user nothing: the editor stays open with the text as typed, and
        // the server keeps the old script and its active state.
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->script(), broken);
        QCOMPARE(stored(Server::Plain, A), keepText);
        QCOMPARE(mHarness.activeScript(Server::Plain), A);

        // Corrected, the same editor uploads to the same script.
        type(editor, QStringLiteral("discard;\n"));
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        pressEditorButton(editor, QDialogButtonBox::Ok);
        // messageTexts() keeps growing over the whole test: entry 0 is the refusal, entry 1 the
        // success.
        QTRY_COMPARE(modal.messageTexts().size(), 2);
        QCOMPARE(modal.messageTexts().at(1), uploaded);
        QCOMPARE(stored(Server::Plain, A), discardUploaded);
        QCOMPARE(mHarness.activeScript(Server::Plain), A);
    }

    // A script the server lists but cannot read: the server's words, no editor, and the tree
    // still usable.
    void failedFetchOpensNoEditor()
    {
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}, {B, keepText}}, A);
        QVERIFY(dialog);
        // The server runs as an unprivileged user: a file without permissions is unreadable to it.
        QFile unreadable(mHarness.server(Server::Plain)->scriptPath(alice, B));
        QVERIFY(unreadable.setPermissions({}));
        ModalScript modal;
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        ManageSieveWidget *widget = tree(dialog);
        widget->treeView()->setCurrentItem(child(onlyServer(widget), B));
        button(dialog, QStringLiteral("editscript"))->click();
        QTRY_COMPARE(modal.messageTexts().size(), 1);
        const QString prefix = QStringLiteral("Retrieving the script failed.\nThe server responded:\n");
        const QString message = modal.messageTexts().at(0);
        // The strict size comparison requires some text from the server after the fixed prefix.
        QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
        QVERIFY(!shownEditor());
        // The tree is disabled while a script is edited. After a failed fetch no editor is there
        // whose closing could enable it again, so it has to be usable already.
        QVERIFY(widget->isEnabled());

        // The next script opens as usual.
        QPointer<SieveEditor> editor = edit(dialog, A);
        QVERIFY(editor);
        QCOMPARE(editor->originalScript(), QString::fromUtf8(keepText));
    }

    void checkSyntax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::newRow("good text") << QStringLiteral("require \"fileinto\";\nfileinto \"Junk\";\n") << true;
        QTest::newRow("unknown command") << QStringLiteral("frobnicate;\n") << false;
        QTest::newRow("missing brace") << QStringLiteral("if true {\n  keep;\n") << false;
        // The flag is false here too, but the verdict checks below skip an empty text. This row
        // only requires that the result view stays empty.
        QTest::newRow("empty text: nothing to check") << QString() << false;
    }
    void checkSyntax()
    {
        QFETCH(QString, text);
        QFETCH(bool, good);
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}, {B, keepText}}, A);
        QVERIFY(dialog);
        ModalScript modal;
        // The inactive script is edited, so a check that overwrote B or moved the active link
        // would both show up at the end.
        QPointer<SieveEditor> editor = edit(dialog, B);
        QVERIFY(editor);
        type(editor, text);
        // The signal is emitted directly, which starts the check without looking for a button in
        // the editor.
        Q_EMIT editor->checkSyntax();
        const QString waiting = QStringLiteral("Uploading script to server for checking it, please wait…");
        if (text.isEmpty()) {
            // There is no verdict to wait for, so the session is drained first. A check started by
            // mistake would have ended before the view is compared.
            QVERIFY(sessionIdle(Server::Plain));
            QCOMPARE(resultText(editor), QString());
        } else {
            // Compared before the event loop runs again, so the waiting text must be set within
            // the signal itself. Only then does a change of text mean that a verdict has arrived.
            QCOMPARE(resultText(editor), waiting);
            QTRY_VERIFY(resultText(editor) != waiting);
        }
        const QString verdict = resultText(editor);
        if (good) {
            QCOMPARE(verdict, QStringLiteral("No errors found."));
        } else if (!text.isEmpty()) {
            // Dovecot's message, not a generic one.
            QVERIFY2(verdict.contains(QLatin1String("error")), qPrintable(verdict));
            QVERIFY(verdict != QStringLiteral("An unknown error was encountered."));
        }
        // Verdicts belong in the result view, so no message box may have appeared, not even for a
        // bad script.
        QCOMPARE(modal.messageTexts(), QStringList());
        QCOMPARE(editor->script(), text);
        QCOMPARE(stored(Server::Plain, B), keepText);
        QCOMPARE(stored(Server::Plain, A), keepText);
        QCOMPARE(mHarness.activeScript(Server::Plain), A);
        // The text goes to the server to be checked. Two scripts were there at the start, so a
        // count of 2 shows that the check left no third one behind.
        QCOMPARE(mHarness.server(Server::Plain)->scriptNames(alice).size(), 2);
    }

    // What runs while the editor is open changes nothing of what OK uploads, nor where: a
    // check the server is still doing, or the tree refreshing itself (the network coming back
    // does that).
    void okAfterACheckOrRefresh_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("refresh");
        QTest::newRow("check running, active script") << A << false;
        QTest::newRow("check running, inactive script") << B << false;
        QTest::newRow("tree refreshed") << B << true;
    }
    void okAfterACheckOrRefresh()
    {
        QFETCH(QString, active);
        QFETCH(bool, refresh);
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}, {B, keepText}}, active);
        QVERIFY(dialog);
        ModalScript modal;
        QPointer<SieveEditor> editor = edit(dialog, A);
        QVERIFY(editor);
        type(editor, QStringLiteral("discard;\n"));
        if (refresh) {
            ManageSieveWidget *widget = tree(dialog);
            QVERIFY(ZSieveTest::waitForRefresh(
                widget,
                [widget] {
                    // The slot is called directly, since the tree is disabled while the editor is
                    // open and a user couldn't start a refresh there.
                    widget->slotRefresh();
                },
                1));
            QVERIFY(editor);
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->script(), QStringLiteral("discard;\n"));
            // A refresh that enabled the tree again would allow a rename or delete under the open
            // editor.
            QVERIFY(!widget->isEnabled());
        } else {
            // Nothing waits for the verdict: OK is pressed below before the event loop runs, so
            // the check can't have reported back yet.
            Q_EMIT editor->checkSyntax();
        }
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        pressEditorButton(editor, QDialogButtonBox::Ok);
        QTRY_COMPARE(modal.messageTexts(), QStringList{uploaded});
        // The check's remaining jobs must have ended before the files are compared, or a late
        // change to a script or to the active link would go unnoticed.
        QVERIFY(sessionIdle(Server::Plain));
        QCOMPARE(stored(Server::Plain, A), discardUploaded);
        QCOMPARE(stored(Server::Plain, B), keepText);
        QCOMPARE(mHarness.activeScript(Server::Plain), active);
        QTRY_VERIFY(!editor);
    }

    // A new script exists only once OK has uploaded it: inactive, its item unchecked.
    void newScript_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("cancel leaves nothing") << false;
        QTest::newRow("OK uploads it inactive") << true;
    }
    void newScript()
    {
        QFETCH(bool, keep);
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}}, A);
        QVERIFY(dialog);
        ManageSieveWidget *widget = tree(dialog);
        ModalScript modal;
        const QString fresh = QStringLiteral("fresh");
        QPointer<SieveEditor> editor = createNew(dialog, modal, fresh);
        QVERIFY(editor);
        // The item appears in the tree as soon as the editor opens, before anything is uploaded.
        // The cancel row therefore has to see it vanish again.
        QVERIFY(child(onlyServer(widget), fresh));
        type(editor, QStringLiteral("discard;\n"));
        if (keep) {
            modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
            pressEditorButton(editor, QDialogButtonBox::Ok);
            QTRY_COMPARE(modal.messageTexts(), QStringList{uploaded});
            QCOMPARE(stored(Server::Plain, fresh), discardUploaded);
            QTreeWidgetItem *item = child(onlyServer(widget), fresh);
            QVERIFY(item);
            // The check box shows the active state, so a fresh upload must leave it unchecked
            // while A stays active.
            QCOMPARE(item->checkState(0), Qt::Unchecked);
        } else {
            // The editor asks before it drops the typed text; the tree is refreshed.
            modal.add(Kind::MessageBox, int(ZMessageBox::PrimaryAction));
            QVERIFY(ZSieveTest::waitForRefresh(
                widget,
                [&] {
                    pressEditorButton(editor, QDialogButtonBox::Cancel);
                },
                1));
            QCOMPARE(modal.messageTexts(), QStringList{QStringLiteral("Script is modified. Do you want to close editor?")});
            // Both sides are checked: the server never got the script, and the refreshed tree no
            // longer lists it.
            QCOMPARE(mHarness.server(Server::Plain)->scriptNames(alice), QStringList{A});
            QCOMPARE(ZSieveTest::childTexts(onlyServer(widget)), QStringList{A});
        }
        QTRY_VERIFY(!editor);
        QCOMPARE(mHarness.activeScript(Server::Plain), A);
    }

    void deletingTheActiveScriptIsRefused()
    {
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}, {B, keepText}}, A);
        QVERIFY(dialog);
        ManageSieveWidget *widget = tree(dialog);
        ModalScript modal;
        widget->treeView()->setCurrentItem(child(onlyServer(widget), A));
        // The answers are used in the order of the boxes: first the question whether to delete,
        // then the server's refusal.
        modal.add(Kind::MessageBox, int(ZMessageBox::Continue));
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        // The tree has to refresh even though the deletion fails, and the checks below look at it
        // in that refreshed state.
        QVERIFY(ZSieveTest::waitForRefresh(
            widget,
            [&] {
                button(dialog, QStringLiteral("deletescript"))->click();
            },
            1));
        // Entry 0 is the question and entry 1 the error, so the texts below are read from index 1.
        QCOMPARE(modal.messageTexts().size(), 2);
        const QString prefix = QStringLiteral("Deleting the script failed.\nThe server responded:\n");
        QVERIFY2(modal.messageTexts().at(1).startsWith(prefix), qPrintable(modal.messageTexts().at(1)));
        QVERIFY(modal.messageTexts().at(1).size() > prefix.size());
        QCOMPARE(stored(Server::Plain, A), keepText);
        QCOMPARE(mHarness.activeScript(Server::Plain), A);
        // A must be listed with its check mark again, matching the active link on the server.
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget)), QStringList{A});
    }

    // Closing the dialog must not leave an editor behind that nothing uploads any more.
    void closingWithAnOpenEditor_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // The -1 is never used as an answer: nothing is queued when the text is unchanged.
        QTest::newRow("unchanged: closes without a question") << false << -1 << true;
        QTest::newRow("changed, keep editing") << true << int(ZMessageBox::SecondaryAction) << false;
        QTest::newRow("changed, discard") << true << int(ZMessageBox::PrimaryAction) << true;
    }
    void closingWithAnOpenEditor()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}}, A);
        QVERIFY(dialog);
        ModalScript modal;
        QPointer<SieveEditor> editor = edit(dialog, A);
        QVERIFY(editor);
        QSignalSpy destroyed(editor.data(), &QObject::destroyed);
        if (changed) {
            type(editor, QStringLiteral("discard;\n"));
            modal.add(Kind::MessageBox, answer);
        }
        dialog->close();
        // Checked without waiting, so a question about changed text must be asked and answered
        // inside close() itself.
        QCOMPARE(modal.remaining(), 0);
        if (closes) {
            // Closing deletes the dialog and takes the editor with it. The deletion may come only
            // with a later turn of the event loop, hence the retrying checks.
            QTRY_VERIFY(!dialog);
            QTRY_VERIFY(!editor);
            QCOMPARE(destroyed.size(), 1);
        } else {
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            QVERIFY(editor);
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->script(), QStringLiteral("discard;\n"));
            // The edit can still be uploaded.
            modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
            pressEditorButton(editor, QDialogButtonBox::Ok);
            // The question from close() is entry 0, so the upload message is the second text.
            QTRY_COMPARE(modal.messageTexts().size(), 2);
            QCOMPARE(modal.messageTexts().at(1), uploaded);
            QCOMPARE(stored(Server::Plain, A), discardUploaded);
        }
        // True for the two rows in which the dialog closed. Nothing was uploaded there, so the
        // server still has the original text with its bare LF.
        if (!changed || closes) {
            QCOMPARE(stored(Server::Plain, A), keepText);
        }
    }

    // Also when the editor was cancelled after its OK: the upload it started still runs.
    void closingDuringAnUploadWaitsForIt_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("editor open") << false;
        QTest::newRow("editor cancelled meanwhile") << true;
    }
    void closingDuringAnUploadWaitsForIt()
    {
        QFETCH(bool, cancelled);
        QPointer<ManageSieveScriptsDialog> dialog = openDialog({{A, keepText}}, A);
        QVERIFY(dialog);
        ModalScript modal;
        QPointer<SieveEditor> editor = edit(dialog, A);
        QVERIFY(editor);
        QSignalSpy destroyed(editor.data(), &QObject::destroyed);
        type(editor, QStringLiteral("discard;\n"));
        // The press only starts the upload. No answer for its result is queued yet, because the
        // event loop hasn't run and the result can't arrive before the next boxes.
        pressEditorButton(editor, QDialogButtonBox::Ok);
        // No refresh, rename or delete while the upload runs.
        QVERIFY(!tree(dialog)->isEnabled());
        QStringList expected;
        if (cancelled) {
            // The typed text still differs from the fetched one, so Cancel asks about it although
            // an upload is on its way.
            modal.add(Kind::MessageBox, int(ZMessageBox::PrimaryAction));
            pressEditorButton(editor, QDialogButtonBox::Cancel);
            expected << QStringLiteral("Script is modified. Do you want to close editor?");
        }
        // Asked before the upload can have ended: the session is still sending it.
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        dialog->close();
        // Counted right after close(), so the box must come up within it. With the editor open
        // that is 0 + 1 = 1 text, after a cancel 1 + 1 = 2.
        QCOMPARE(modal.messageTexts().size(), expected.size() + 1);
        QVERIFY(modal.messageTexts().constLast().startsWith(QStringLiteral("The script is still being uploaded.")));
        // Only the start of this message is checked. Its actual text is added to the list so that
        // the whole sequence can be compared below.
        expected << modal.messageTexts().constLast();
        // The dialog has to refuse this close, because it still has to receive and report the
        // result of the upload.
        QVERIFY(dialog);
        // After a cancel the editor may already be gone, so it is only required to exist in the
        // other row.
        if (!cancelled) {
            QVERIFY(editor);
        }

        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        expected << uploaded;
        // The success message must arrive in both rows, and as the last one: cancelling the editor
        // doesn't stop the upload or hide its result.
        QTRY_COMPARE(modal.messageTexts(), expected);
        QTRY_VERIFY(!editor);
        QCOMPARE(destroyed.size(), 1);
        QCOMPARE(stored(Server::Plain, A), discardUploaded);
        QVERIFY(tree(dialog)->isEnabled());
        // With the upload finished, a second close must go through. No answer is queued for it,
        // since nothing is left to ask about.
        dialog->close();
        QTRY_VERIFY(!dialog);
    }
};

ZSIEVE_TEST_GUI_MAIN(ManageSieveScriptsDialogTest)

#include "tst_managesievescriptsdialog.moc"
