// What the manager tree's actions do on real servers: activation in plain mode (the server's
// active-script link) and in KEP:14 mode (the text of "USER", which sievec must compile),
// new, rename and delete with their questions and refusals.

#include "managertestbase.h"

#include "jobwatcher.h"
#include "sievejob.h"
#include "util.h"
#include "vacationcreatescriptjob.h"
#include "vacationutils.h"
#include "zguiitem.h"
#include "zmessagebox.h"
#include "ztestmain.h"

#include <QSignalSpy>

using namespace ZSieveUi;
using ZSieveTest::AccountsHarness;
using ZSieveTest::ModalScript;
using Kind = ZModalAnswerer::Kind;

namespace
{
// The expected lists below are in sorted order, where USER falls between C and Z. After A is
// renamed to Z, for example, the server's names are B, C, USER, Z.
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");
const QString Z = QStringLiteral("Z");
const QString USER = QStringLiteral("USER");

// Takes its list by value, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
}

// Each test puts scripts on a server, works the tree through its slots or check boxes, and then
// compares both sides: what the server holds and what the tree shows. Dialogs block the slot that
// opens them, so their answers are queued in a ModalScript before the action starts.
class ManageSieveActionsTest : public ManagerTestBase
{
    Q_OBJECT

    // Checks or unchecks a script as a click would, and waits for the refill that follows.
    bool toggle(ManageSieveWidget *widget, const QString &name, Qt::CheckState state)
    {
        // The item is looked up anew on each call, because a refill removes the old items and a
        // pointer kept from before would dangle.
        QTreeWidgetItem *item = child(onlyServer(widget), name);
        if (!item) {
            return false;
        }
        return ZSieveTest::waitForRefresh(
            widget,
            [&] {
                item->setCheckState(0, state);
            },
            1);
    }

    bool runOnScript(ManageSieveWidget *widget, const QString &name, void (ManageSieveWidget::*slot)())
    {
        QTreeWidgetItem *item = child(onlyServer(widget), name);
        if (!item) {
            return false;
        }
        // The slots take no argument and work on the current item, so it has to be chosen before
        // the slot runs.
        widget->treeView()->setCurrentItem(item);
        return ZSieveTest::waitForRefresh(
            widget,
            [&] {
                (widget->*slot)();
            },
            1);
    }

    // The server's "USER" is active, includes exactly names (in any order) and compiles.
    bool userScriptIs(const QStringList &names)
    {
        // An empty complaint means that sievec accepted the text. This comes first, since
        // comparing the includes of a script that does not compile would say little.
        const QString complaint = mHarness.userScriptComplaint(Server::Kep14);
        if (!complaint.isEmpty()) {
            qWarning("sievec: %s", qPrintable(complaint));
            return false;
        }
        const QStringList included = sorted(mHarness.userScriptIncludes(Server::Kep14));
        // The right includes are not enough: a USER that is not the active script would have no
        // effect on mail.
        const QString active = mHarness.activeScript(Server::Kep14);
        if (included != sorted(names) || active != USER) {
            qWarning() << "USER includes" << included << "active" << active;
            return false;
        }
        return true;
    }

    // One account on the KEP:14 server with A and B, and an active USER that includes A; the
    // test opens the tree itself, to act while USER is read.
    bool prepareAWithUserIncludingIt()
    {
        mHarness.clearAccounts();
        ZSieveTest::DovecotServer *server = mHarness.server(Server::Kep14);
        // The scripts go up in order, with A before the USER that includes it, and the first
        // failure ends the chain. The true at the end makes USER active.
        if (!mHarness.resetScripts(Server::Kep14) || !server->putScript(QStringLiteral("alice"), A, "keep;\n")
            || !server->putScript(QStringLiteral("alice"), B, "keep;\n") || !server->putScript(QStringLiteral("alice"), USER, userScript({A}), true)) {
            return false;
        }
        // Added last, so that a tree's first listing already finds all three scripts.
        mHarness.addAccount(QStringLiteral("Kep14"), Server::Kep14);
        return true;
    }

private Q_SLOTS:
    void plainModeActivation()
    {
        // A starts as the active script, so checking B has to move the link and not merely create
        // it.
        auto widget = openOneServer(Server::Plain, {{A, "keep;\n"}, {B, "keep;\n"}}, A);
        QVERIFY(widget);
        ModalScript modal;
        QVERIFY(toggle(widget.get(), B, Qt::Checked));
        QCOMPARE(mHarness.activeScript(Server::Plain), B);
        // A plain server has one active script at most: checking B must also have cleared the mark
        // on A.
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList{B});

        QVERIFY(toggle(widget.get(), B, Qt::Unchecked));
        // An empty name stands for no active script, so unchecking B must not bring A back.
        QCOMPARE(mHarness.activeScript(Server::Plain), QString());
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList());

        // The server refuses to activate a script it no longer has, and says why.
        QVERIFY(ZSieveTest::runJob(ZManageSieve::SieveJob::del(mHarness.server(Server::Plain)->url(QStringLiteral("alice"), A)))->success);
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        QVERIFY(toggle(widget.get(), A, Qt::Checked));
        QCOMPARE(modal.messageTexts().size(), 1);
        QVERIFY2(modal.messageTexts().at(0).startsWith(QStringLiteral("Activating the script failed.\nThe server responded:\n")), qPrintable(modal.messageTexts().at(0)));
        // There must be something after the fixed prefix, whatever its wording, since that part
        // comes from the server.
        QVERIFY(modal.messageTexts().at(0).size() > QStringLiteral("Activating the script failed.\nThe server responded:\n").size());
        // The refill after the failed activation also drops the stale A from the tree.
        QCOMPARE(ZSieveTest::childTexts(onlyServer(widget.get())), QStringList{B});
    }

    void kep14ModeCheckAndUncheck()
    {
        auto widget = openOneServer(Server::Kep14, {{A, "keep;\n"}, {B, "keep;\n"}, {C, "keep;\n"}});
        QVERIFY(widget);
        // No USER exists yet, so the mode has to be recognised without one.
        QCOMPARE(onlyServer(widget.get())->data(0, ManageSieveWidget::Kep14ModeRole).toInt(), 1);

        // The first change makes USER, and makes it active.
        QVERIFY(toggle(widget.get(), A, Qt::Checked));
        QVERIFY(userScriptIs({A}));
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList{A});
        QVERIFY(toggle(widget.get(), B, Qt::Checked));
        QVERIFY(userScriptIs({A, B}));
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList({A, B}));
        QVERIFY(toggle(widget.get(), A, Qt::Unchecked));
        QVERIFY(userScriptIs({B}));
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList{B});
        // "Deactivate" leaves the script out of USER.
        QVERIFY(runOnScript(widget.get(), B, &ManageSieveWidget::slotDeactivateScript));
        // An empty list does not mean that USER is gone: it must still be active and must still
        // compile, only without includes.
        QVERIFY(userScriptIs({}));
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList());
        // The server holds four scripts by now, but the tree leaves USER out.
        QCOMPARE(ZSieveTest::childTexts(onlyServer(widget.get())), QStringList({A, B, C}));
    }

    void kep14ModeRenameAndDelete()
    {
        // A and B are included and C is not, so that the steps below can tell a change to USER
        // from a change to the script alone.
        auto widget = openOneServer(Server::Kep14, {{A, "keep;\n"}, {B, "keep;\n"}, {C, "keep;\n"}, {USER, userScript({A, B})}}, USER);
        QVERIFY(widget);
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList({A, B}));

        ModalScript modal;
        QSignalSpy renamed(widget.get(), &ManageSieveWidget::scriptRenamed);
        // The queued text is what gets typed into the rename prompt.
        modal.add(Kind::InputDialog, Z);
        QVERIFY(runOnScript(widget.get(), A, &ManageSieveWidget::slotRenameScript));
        QCOMPARE(modal.messageTexts(), QStringList());
        QCOMPARE(renamed.count(), 1);
        // The signal carries the old URL first and the new one second.
        QCOMPARE(renamed.at(0).at(0).toUrl().fileName(), A);
        QCOMPARE(renamed.at(0).at(1).toUrl().fileName(), Z);
        // Still included under its new name, and nothing else was switched off.
        QCOMPARE(mHarness.scriptNames(Server::Kep14), QStringList({B, C, USER, Z}));
        QVERIFY(userScriptIs({B, Z}));
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList({B, Z}));

        // Deleting an included script takes it out of USER first.
        QSignalSpy deleted(widget.get(), &ManageSieveWidget::scriptDeleted);
        modal.add(Kind::MessageBox, int(ZMessageBox::Continue));
        QVERIFY(runOnScript(widget.get(), B, &ManageSieveWidget::slotDeleteScript));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toUrl().fileName(), B);
        QCOMPARE(mHarness.scriptNames(Server::Kep14), QStringList({C, USER, Z}));
        QVERIFY(userScriptIs({Z}));

        modal.add(Kind::MessageBox, int(ZMessageBox::Continue));
        // C was never included, so deleting it must leave USER with Z alone, just as it was.
        QVERIFY(runOnScript(widget.get(), C, &ManageSieveWidget::slotDeleteScript));
        QCOMPARE(mHarness.scriptNames(Server::Kep14), QStringList({USER, Z}));
        QVERIFY(userScriptIs({Z}));
        QCOMPARE(modal.remaining(), 0);
        // The two texts are the delete confirmations. The rename prompt is an input dialog and is
        // not among them, so no error box appeared on the way.
        QCOMPARE(modal.messageTexts().size(), 2);
    }

    void unreadableUserScriptIsNotRewritten()
    {
        // USER is active but empty, which the widget treats as unreadable. Writing it anew with A
        // alone could drop includes nobody has seen.
        auto widget = openOneServer(Server::Kep14, {{A, "keep;\n"}, {B, "keep;\n"}, {USER, ""}}, USER);
        QVERIFY(widget);
        ModalScript modal;
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        // Set directly and not through toggle, which waits for a refill. A refused change starts
        // none, and the refusal's box is already answered when this call returns.
        child(onlyServer(widget.get()), A)->setCheckState(0, Qt::Checked);
        QCOMPARE(modal.messageTexts().size(), 1);
        QVERIFY2(modal.messageTexts().at(0).startsWith(QStringLiteral("The active scripts of this server could not be read")), qPrintable(modal.messageTexts().at(0)));
        // The click had checked the item, so the refusal has to take the mark back.
        QCOMPARE(child(onlyServer(widget.get()), A)->checkState(0), Qt::Unchecked);
        // Leaves time for an upload that should not have been started to reach the server, so that
        // the comparisons below would notice it.
        QTest::qWait(200);
        QCOMPARE(mHarness.server(Server::Kep14)->scriptContent(QStringLiteral("alice"), USER), QByteArray());
        QCOMPARE(mHarness.activeScript(Server::Kep14), USER);

        // The refusal's box stays open while a refresh removes the item: it is not touched.
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        // Runs while the box is open. The widget must not reset the check mark through the item
        // pointer it held before the box, because that item may be gone.
        modal.whileAsking = [&] {
            widget->slotRefresh();
        };
        child(onlyServer(widget.get()), B)->setCheckState(0, Qt::Checked);
        QCOMPARE(modal.messageTexts().size(), 2);
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 1));
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList());
        QCOMPARE(mHarness.server(Server::Kep14)->scriptContent(QStringLiteral("alice"), USER), QByteArray());
    }

    void itemsWaitForTheUserScript()
    {
        // USER already includes A, so a rewrite from a half-read tree would show as A missing from
        // it.
        QVERIFY(prepareAWithUserIncludingIt());

        ModalScript modal;
        // Queued before the tree exists, because the click happens inside a signal while the tree
        // is still filling.
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        auto widget = std::make_unique<CustomManageSieveWidget>(&mHarness.provider());
        QList<Qt::ItemFlags> flagsWhileReading;
        // The listing is in, USER not read yet: a click now would rewrite USER with B alone.
        connect(widget->treeView(), &QTreeWidget::itemExpanded, this, [&](QTreeWidgetItem *item) {
            // Two children, A and B without the hidden USER, mean that the listing has arrived.
            // The second condition makes the handler act once only, even if the server is expanded
            // again.
            if (item->childCount() != 2 || !flagsWhileReading.isEmpty()) {
                return;
            }
            flagsWhileReading << item->child(0)->flags() << item->child(1)->flags();
            child(item, B)->setCheckState(0, Qt::Checked);
        });
        widget->show();
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 1));
        // While USER is being read both scripts can be selected but not checked, so the
        // user-checkable flag is missing here. It must be back once the tree has settled, as
        // compared further down.
        QCOMPARE(flagsWhileReading, QList<Qt::ItemFlags>(2, Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        QCOMPARE(modal.messageTexts().size(), 1);
        QVERIFY2(modal.messageTexts().at(0).contains(QStringLiteral("still being read")), qPrintable(modal.messageTexts().at(0)));
        // The click on B left no trace, and A got its mark from USER once that was read.
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList{A});
        QCOMPARE(onlyServer(widget.get())->child(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        QTest::qWait(200);
        QCOMPARE(mHarness.userScriptIncludes(Server::Kep14), QStringList{A});
    }

    void actionsWaitForTheUserScript_data()
    {
        QTest::addColumn<QString>("action");
        // One column serves both actions: a button code for the delete confirmation or a typed
        // name for the rename prompt.
        QTest::addColumn<QVariant>("answer");

        QTest::newRow("delete") << QStringLiteral("delete") << QVariant(int(ZMessageBox::Continue));
        QTest::newRow("rename") << QStringLiteral("rename") << QVariant(Z);
    }

    // Before USER is read no script shows as included: deleting or renaming one USER
    // includes would leave USER including a script that is gone.
    void actionsWaitForTheUserScript()
    {
        QFETCH(QString, action);
        QFETCH(QVariant, answer);

        QVERIFY(prepareAWithUserIncludingIt());

        ModalScript modal;
        // Two answers are used in this order: the first agrees to the action, the second closes
        // the box that refuses it.
        modal.add(action == QLatin1String("delete") ? Kind::MessageBox : Kind::InputDialog, answer);
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        auto widget = std::make_unique<CustomManageSieveWidget>(&mHarness.provider());
        bool asked = false;
        connect(widget->treeView(), &QTreeWidget::itemExpanded, this, [&](QTreeWidgetItem *item) {
            // Acts at the first expansion that shows both scripts, the moment when the listing is
            // in but USER is not.
            if (item->childCount() != 2 || asked) {
                return;
            }
            asked = true;
            widget->treeView()->setCurrentItem(child(item, A));
            if (action == QLatin1String("delete")) {
                widget->slotDeleteScript();
            } else {
                widget->slotRenameScript();
            }
        });
        widget->show();
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 1));
        // Without this the test could pass even though the handler never ran and nothing was
        // tried.
        QVERIFY(asked);
        QCOMPARE(modal.remaining(), 0);
        // For delete the confirmation is the first text and the refusal the last; for rename the
        // refusal is the only one. Taking the last fits both rows.
        QVERIFY2(modal.messageTexts().constLast().contains(QStringLiteral("still being read")), qPrintable(modal.messageTexts().constLast()));
        QTest::qWait(200);
        QCOMPARE(mHarness.scriptNames(Server::Kep14), QStringList({A, B, USER}));
        // USER must still include A under its old name, and A must still exist for it to compile.
        QVERIFY(userScriptIs({A}));
    }

    void failedUserRewriteShowsTheServersWords()
    {
        // A server that stores two scripts at most cannot take a USER beside A and B.
        ZSieveTest::DovecotServer::Options options;
        options.pluginSettings = {QStringLiteral("sieve_quota_max_scripts = 2")};
        ZSieveTest::DovecotServer full(options);
        QVERIFY2(full.start(), qPrintable(full.errorString()));
        ZSieveTest::trustCertificates(full.certificatePath());
        QVERIFY(full.putScript(QStringLiteral("alice"), A, "keep;\n"));
        QVERIFY(full.putScript(QStringLiteral("alice"), B, "keep;\n"));
        mHarness.clearAccounts();
        mHarness.addAccount(QStringLiteral("Full"), &full);
        auto widget = openTree(1);
        QVERIFY(widget);
        // The server must be in KEP:14 mode, or checking A would only move the active link and
        // never try to write USER.
        QCOMPARE(onlyServer(widget.get())->data(0, ManageSieveWidget::Kep14ModeRole).toInt(), 1);

        ModalScript modal;
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        // The write fails, yet toggle succeeds, because the tree is refilled after a failure as
        // well.
        QVERIFY(toggle(widget.get(), A, Qt::Checked));
        QCOMPARE(modal.messageTexts().size(), 1);
        const QString prefix = QStringLiteral("Error writing \"User\" script on server.\nThe server responded:\n");
        QVERIFY2(modal.messageTexts().at(0).startsWith(prefix), qPrintable(modal.messageTexts().at(0)));
        QVERIFY(modal.messageTexts().at(0).size() > prefix.size());
        QCOMPARE(full.scriptNames(QStringLiteral("alice")), QStringList({A, B}));
        // The mark set by the click is gone after the refill, since no USER was stored that could
        // include A.
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList());
        // The tree goes first, then the account, and both before full, a local server that is
        // destroyed when this function ends.
        widget.reset();
        mHarness.clearAccounts();
    }

    void outOfOfficeReplyKeepsUserActive()
    {
        auto widget = openOneServer(Server::Kep14, {{A, "keep;\n"}, {B, "keep;\n"}});
        QVERIFY(widget);
        QVERIFY(toggle(widget.get(), A, Qt::Checked));
        QVERIFY(toggle(widget.get(), B, Qt::Checked));
        QVERIFY(userScriptIs({A, B}));

        // The out-of-office side decides KEP:14 mode from the listing, as its jobs do.
        const QUrl url = mHarness.server(Server::Kep14)->url(QStringLiteral("alice"), QStringLiteral("vacation.siv"));
        // Takes a fresh listing from the server, so the answer does not depend on anything the
        // tree has stored. By now USER exists and is active.
        const auto list = ZSieveTest::runJob(ZManageSieve::SieveJob::list(url));
        QVERIFY(list->success);
        const bool kep14 = ZSieveCore::Util::hasKep14Support(list->capabilities, list->scriptList, list->activeScript);
        QVERIFY(kep14);

        ZSieveCore::VacationUtils::Vacation vacation;
        vacation.messageText = QStringLiteral("Away until Monday.");
        vacation.subject = QStringLiteral("Away");
        vacation.active = true;
        vacation.valid = true;
        ModalScript modal;
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        auto job = new ZSieveCore::VacationCreateScriptJob;
        job->setServerUrl(url);
        job->setScript(ZSieveCore::VacationUtils::composeScript(vacation));
        job->setServerName(QStringLiteral("Kep14"));
        job->setStatus(true, false);
        job->setKep14Support(kep14);
        // Connected before the job starts, so the result cannot be missed.
        QSignalSpy result(job, &ZSieveCore::VacationCreateScriptJob::result);
        job->start();
        QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, 20000);
        QVERIFY(result.at(0).at(0).toBool());
        // The reply has to join the includes made through the tree, not replace them: A and B
        // stay, and USER remains the active script.
        QVERIFY(userScriptIs({A, B, QStringLiteral("vacation.siv")}));
    }

    void newScript_data()
    {
        QTest::addColumn<bool>("fromScriptItem");
        QTest::addColumn<QVariant>("answer");
        // An empty name here means that nothing may be announced, and an empty message that no box
        // may appear. The cancelled row has both empty.
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("message");

        const QString protectedName = QStringLiteral("You cannot use protected name.");
        // This answer accepts the name the prompt already holds, so the script is called unnamed.
        QTest::newRow("proposed name") << false << QVariant(QStringLiteral("<proposed>")) << QStringLiteral("unnamed") << QString();
        QTest::newRow("blanks around the name") << false << QVariant(QStringLiteral("  x ")) << QStringLiteral("x") << QString();
        QTest::newRow("from one of the server's scripts") << true << QVariant(QStringLiteral("y")) << QStringLiteral("y") << QString();
        // An invalid variant is turned into no answer at all in the test, which cancels the
        // prompt.
        QTest::newRow("cancelled") << false << QVariant() << QString() << QString();
        QTest::newRow("only blanks") << false << QVariant(QStringLiteral("   ")) << QString() << QStringLiteral("Empty name is not a valid name");
        // The protected names are refused whatever their case and with an extension too, as this
        // row and the next three show. They are refused here on a plain-mode server, where no USER
        // is in use.
        QTest::newRow("user") << false << QVariant(QStringLiteral("user")) << QString() << protectedName;
        QTest::newRow("User.txt") << false << QVariant(QStringLiteral("User.txt")) << QString() << protectedName;
        QTest::newRow("MASTER") << false << QVariant(QStringLiteral("MASTER")) << QString() << protectedName;
        QTest::newRow("management.sieve") << false << QVariant(QStringLiteral("management.sieve")) << QString() << protectedName;
        QTest::newRow("name taken") << false << QVariant(A) << QString() << QStringLiteral("Script name already used \"A\".");
        // Its URL would name A, which the host's upload would overwrite.
        QTest::newRow("a name with a path") << false << QVariant(QStringLiteral("x/A")) << QString() << QStringLiteral("The name \"x/A\" cannot be used for a script.");
    }

    void newScript()
    {
        QFETCH(bool, fromScriptItem);
        QFETCH(QVariant, answer);
        QFETCH(QString, created);
        QFETCH(QString, message);

        auto widget = openOneServer(Server::Plain, {{A, "keep;\n"}});
        QVERIFY(widget);
        QTreeWidgetItem *server = onlyServer(widget.get());
        // With a script chosen the widget has to find that script's server, so both kinds of item
        // must lead to the same result.
        widget->treeView()->setCurrentItem(fromScriptItem ? child(server, A) : server);
        ModalScript modal;
        modal.add(Kind::InputDialog, answer.isValid() ? std::optional<QVariant>(answer) : std::nullopt);
        if (!message.isEmpty()) {
            // Only the rows with a message expect a second dialog. If it fails to appear, its
            // answer is left over and the check of remaining fails.
            modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        }
        QSignalSpy announced(widget.get(), &ManageSieveWidget::newScript);
        // Called directly and not through runOnScript, because a new name starts no refill to wait
        // for. All dialogs are over when it returns.
        widget->slotNewScript();

        QCOMPARE(modal.remaining(), 0);
        // The prompt is the first question in each row, whatever its answer leads to.
        const ZModalAnswerer::Question &prompt = modal.questions.at(0);
        QCOMPARE(prompt.title, QStringLiteral("New Sieve Script"));
        QCOMPARE(prompt.text, QStringLiteral("Please enter a name for the new Sieve script:"));
        QCOMPARE(prompt.details.value(QStringLiteral("text")).toString(), QStringLiteral("unnamed"));
        if (message.isEmpty()) {
            QCOMPARE(modal.questions.size(), 1);
        } else {
            QCOMPARE(modal.messageTexts(), QStringList{message});
            QCOMPARE(modal.questions.at(1).title, QStringLiteral("New Script"));
        }
        if (created.isEmpty()) {
            QCOMPARE(announced.count(), 0);
            QCOMPARE(ZSieveTest::childTexts(server), QStringList{A});
        } else {
            QCOMPARE(announced.count(), 1);
            const auto info = announced.at(0).at(0).value<ManageSieveWidget::ScriptInfo>();
            QCOMPARE(info.url.fileName(), created);
            QCOMPARE(info.url.host(), QStringLiteral("127.0.0.1"));
            // The list holds the names from before the new one, so the created script is not in
            // it.
            QCOMPARE(info.scriptList, QStringList{A});
            QCOMPARE(info.capabilities, server->data(0, ManageSieveWidget::CapabilitiesRole).toStringList());
            QCOMPARE(ZSieveTest::childTexts(server), sorted({A, created}));
            // The new item joins the tree at once, but unchecked, since there is no script yet
            // that could be active.
            QCOMPARE(child(server, created)->checkState(0), Qt::Unchecked);
        }
        // Nothing reaches the server before the host uploads the script.
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList{A});
    }

    void renameRefused_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("message");

        const QString protectedName = QStringLiteral("You cannot use protected name.");
        QTest::newRow("cancelled") << QVariant() << QString();
        QTest::newRow("same name") << QVariant(A) << QString();
        // Blanks are cut off before the comparison, so this counts as the same name: nothing
        // changes and no message appears.
        QTest::newRow("same name between blanks") << QVariant(QStringLiteral(" A ")) << QString();
        QTest::newRow("another script's name") << QVariant(B) << QStringLiteral("Script name already used \"B\".");
        // USER exists on this server, yet the message is the one for protected names and not the
        // one for names already used.
        QTest::newRow("the hidden USER") << QVariant(USER) << protectedName;
        QTest::newRow("a protected name no script has") << QVariant(QStringLiteral("user.siv")) << protectedName;
        QTest::newRow("MASTER") << QVariant(QStringLiteral("Master")) << protectedName;
    }

    void renameRefused()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, message);

        // A is included in USER, so a rename that slipped through would show in the includes as
        // well as in the script names.
        auto widget = openOneServer(Server::Kep14, {{A, "keep;\n"}, {B, "keep;\n"}, {USER, userScript({A})}}, USER);
        QVERIFY(widget);
        widget->treeView()->setCurrentItem(child(onlyServer(widget.get()), A));
        ModalScript modal;
        modal.add(Kind::InputDialog, answer.isValid() ? std::optional<QVariant>(answer) : std::nullopt);
        if (!message.isEmpty()) {
            modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        }
        QSignalSpy renamed(widget.get(), &ManageSieveWidget::scriptRenamed);
        // This signal comes with a refill. Its count staying at zero shows that the refused rename
        // did not even start a refresh.
        QSignalSpy refilled(widget.get(), &ManageSieveWidget::serverSieveFound);
        widget->slotRenameScript();
        QCOMPARE(modal.remaining(), 0);
        QCOMPARE(modal.questions.at(0).title, QStringLiteral("Rename Script"));
        QCOMPARE(modal.questions.at(0).text, QStringLiteral("Script Name:"));
        QCOMPARE(modal.questions.at(0).details.value(QStringLiteral("text")).toString(), A);
        QCOMPARE(modal.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The counts below are about things that must not happen, so a job started by mistake
        // first gets time to show itself.
        QTest::qWait(200);
        QCOMPARE(renamed.count(), 0);
        QCOMPARE(refilled.count(), 0);
        QCOMPARE(mHarness.scriptNames(Server::Kep14), QStringList({A, B, USER}));
        QCOMPARE(mHarness.userScriptIncludes(Server::Kep14), QStringList{A});
    }

    void renameInPlainMode()
    {
        auto widget = openOneServer(Server::Plain, {{A, "keep;\n"}, {B, "keep;\n"}}, A);
        QVERIFY(widget);
        ModalScript modal;
        // The blanks around the name must not reach the server: the script ends up as Z.
        modal.add(Kind::InputDialog, QStringLiteral(" Z "));
        QSignalSpy renamed(widget.get(), &ManageSieveWidget::scriptRenamed);
        QVERIFY(runOnScript(widget.get(), A, &ManageSieveWidget::slotRenameScript));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(1).toUrl().fileName(), Z);
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList({B, Z}));
        // A was the active script, so the rename has to keep it active under its new name.
        QCOMPARE(mHarness.activeScript(Server::Plain), Z);
        QCOMPARE(ZSieveTest::checkedTexts(onlyServer(widget.get())), QStringList{Z});
    }

    void treeRebuiltWhileAsking_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariant>("answer");

        QTest::newRow("delete") << QStringLiteral("delete") << QVariant(int(ZMessageBox::Continue));
        QTest::newRow("rename") << QStringLiteral("rename") << QVariant(Z);
        QTest::newRow("new") << QStringLiteral("new") << QVariant(Z);
    }

    // A refresh that ends while a question is open (an earlier action's, a return online)
    // removes the items the question was about: the answer then changes nothing.
    void treeRebuiltWhileAsking()
    {
        QFETCH(QString, action);
        QFETCH(QVariant, answer);

        auto widget = openOneServer(Server::Plain, {{A, "keep;\n"}, {B, "keep;\n"}}, A);
        QVERIFY(widget);
        widget->treeView()->setCurrentItem(child(onlyServer(widget.get()), B));
        ModalScript modal;
        modal.add(action == QLatin1String("delete") ? Kind::MessageBox : Kind::InputDialog, answer);
        // Starts a refresh while the question is still open, so the item it was asked about is
        // replaced before the answer is used.
        modal.whileAsking = [&] {
            widget->slotRefresh();
        };
        QSignalSpy refilled(widget.get(), &ManageSieveWidget::serverSieveFound);
        QSignalSpy deleted(widget.get(), &ManageSieveWidget::scriptDeleted);
        QSignalSpy renamed(widget.get(), &ManageSieveWidget::scriptRenamed);
        QSignalSpy created(widget.get(), &ManageSieveWidget::newScript);
        if (action == QLatin1String("delete")) {
            widget->slotDeleteScript();
        } else if (action == QLatin1String("rename")) {
            widget->slotRenameScript();
        } else {
            widget->slotNewScript();
        }
        QCOMPARE(modal.remaining(), 0);
        // Already one when the slot has returned: the refresh ended while the question was open,
        // which is the case this test is about.
        QCOMPARE(refilled.count(), 1);
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 1));
        QTest::qWait(200);
        // Still one after the wait: a delete or rename sent after all would have refilled the tree
        // a second time.
        QCOMPARE(refilled.count(), 1);
        // The counts are added up because the same check serves all three actions, and none of the
        // signals may have come.
        QCOMPARE(deleted.count() + renamed.count() + created.count(), 0);
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList({A, B}));
        QCOMPARE(ZSieveTest::childTexts(onlyServer(widget.get())), QStringList({A, B}));
    }

    void deleteAsksFirst()
    {
        auto widget = openOneServer(Server::Plain, {{A, "keep;\n"}, {B, "keep;\n"}}, A);
        QVERIFY(widget);
        ModalScript modal;
        QSignalSpy deleted(widget.get(), &ManageSieveWidget::scriptDeleted);
        // B is not the active script, so the server has no reason of its own to refuse, and only
        // the cancelled question can keep it.
        widget->treeView()->setCurrentItem(child(onlyServer(widget.get()), B));
        modal.add(Kind::MessageBox, int(ZMessageBox::Cancel));
        widget->slotDeleteScript();
        const ZModalAnswerer::Question &question = modal.questions.at(0);
        QCOMPARE(question.text, QStringLiteral("Really delete script \"B\" from the server?"));
        QCOMPARE(question.title, QStringLiteral("Delete Sieve Script Confirmation"));
        // The labels are compared with the standard items and not with fixed words, so the test
        // does not depend on their wording.
        QCOMPARE(question.details.value(QStringLiteral("acceptText")).toString(), ZStandardGuiItem::del().text());
        QCOMPARE(question.details.value(QStringLiteral("rejectText")).toString(), ZStandardGuiItem::cancel().text());
        QTest::qWait(200);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList({A, B}));

        modal.add(Kind::MessageBox, int(ZMessageBox::Continue));
        QVERIFY(runOnScript(widget.get(), B, &ManageSieveWidget::slotDeleteScript));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toUrl().fileName(), B);
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList{A});

        // The server keeps its active script, and the tree says so in the server's words.
        modal.add(Kind::MessageBox, int(ZMessageBox::Continue));
        // Two answers this time: the first confirms the deletion, the second closes the box with
        // the server's refusal.
        modal.add(Kind::MessageBox, int(ZMessageBox::Ok));
        QVERIFY(runOnScript(widget.get(), A, &ManageSieveWidget::slotDeleteScript));
        // Still one, from deleting B: a refused deletion must not be announced as done.
        QCOMPARE(deleted.count(), 1);
        // The confirmations are message boxes as well, so the refusal is the last text and not the
        // first.
        const QString refusal = modal.messageTexts().constLast();
        QVERIFY2(refusal.startsWith(QStringLiteral("Deleting the script failed.\nThe server responded:\n")), qPrintable(refusal));
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList{A});
        QCOMPARE(mHarness.activeScript(Server::Plain), A);
    }
};

ZSIEVE_TEST_GUI_MAIN(ManageSieveActionsTest)

#include "tst_managesieveactions.moc"
