/*
 * Drives the out-of-office dialog for several accounts against real servers. Each test prepares
 * servers and scripts, opens the dialog, waits for its pages to settle and acts through buttons
 * and forms. Results are read from signal counts, from the jobs the dialog hands out and, after an
 * upload, from the scripts on the servers. The dialog itself starts no upload here: a test runs
 * the jobs, or the Dialog helper deletes them.
 */
#include "multiimapvacationdialog.h"
#include "vacationtestbase.h"
#include "ztestmain.h"

#include "multiimapvacationmanager.h"
#include "vacationutils.h"

#include <QSignalSpy>
#include <QTabBar>

#include <memory>

using namespace ZSieveUi;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace
{
// Sorted by name, Kep14 comes before Plain, which is why the tests with these two accounts expect
// Plain at tab index 1.
const QString plainName = ZSieveTest::AccountsHarness::accountName(Server::Plain);
const QString kep14Name = ZSieveTest::AccountsHarness::accountName(Server::Kep14);
const QString noVacationName = ZSieveTest::AccountsHarness::accountName(Server::NoVacation);

// The interval of 3 differs from the default of 7, so restoreDefaultsActsOnFilledForms can see the
// form change.
QByteArray activeReply(const QString &text)
{
    VacationUtils::Vacation vacation;
    vacation.valid = true;
    vacation.active = true;
    vacation.messageText = text;
    vacation.notificationInterval = 3;
    return VacationUtils::composeScript(vacation).toUtf8();
}
}

// The dialog over every account, on the harness's real servers: its tabs, what its OK
// collects, and when it asks before it lets edits go.
class MultiImapVacationDialogTest : public VacationTestBase
{
    Q_OBJECT

    struct Dialog {
        // The order of these members matters: the dialog uses the manager's address, so the
        // manager is built first and destroyed last. The spies come after the dialog they watch
        // and are connected before it is shown.
        ZSieveCore::MultiImapVacationManager manager;
        MultiImapVacationDialog dialog;
        QSignalSpy ok;
        QSignalSpy cancel;
        // The jobs of the last OK, until the test runs them (they delete themselves then).
        bool jobsUnstarted = true;

        explicit Dialog(ZSieveCore::SieveImapPasswordProvider *provider)
            : manager(provider)
            , dialog(&manager)
            , ok(&dialog, &MultiImapVacationDialog::okClicked)
            , cancel(&dialog, &MultiImapVacationDialog::cancelClicked)
        {
            dialog.show();
        }
        ~Dialog()
        {
            // Covers tests that end early on a failed check as well as those that only look at the
            // jobs. Jobs that have run delete themselves, so deleting them here again would be a
            // double delete.
            if (jobsUnstarted) {
                qDeleteAll(dialog.listCreateJob());
            }
        }
    };

    // Gives null if the pages don't settle in time, so callers check the result before using it.
    // The helper is on the heap because its QObject members can't be moved or copied.
    std::unique_ptr<Dialog> openDialog(int pageCount)
    {
        auto dialog = std::make_unique<Dialog>(&mHarness.provider());
        if (!waitUntilSettled(&dialog->dialog, pageCount)) {
            qWarning("the dialog did not settle");
            return nullptr;
        }
        return dialog;
    }

private Q_SLOTS:
    void tabsPerAccount_data()
    {
        QTest::addColumn<QList<int>>("servers");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("one account") << QList<int>{int(Server::Plain)} << QStringList{plainName + QStringLiteral(" (alice)")};
        // The servers are given as Plain, Kep14 but the tabs are expected as Kep14, Plain, so the
        // order can't simply be that of the request.
        QTest::newRow("two accounts") << QList<int>{int(Server::Plain), int(Server::Kep14)} << QStringList{kep14Name + QStringLiteral(" (alice)"), plainName + QStringLiteral(" (alice)")};
    }

    // One tab per account, in the order of the names; one alone shows no tab bar.
    void tabsPerAccount()
    {
        QFETCH(QList<int>, servers);
        QFETCH(QStringList, tabs);
        QList<Server> kinds;
        for (const int server : servers) {
            kinds << Server(server);
        }
        QVERIFY(prepare(kinds));
        const auto dialog = openDialog(int(tabs.size()));
        QVERIFY(dialog);
        const auto tabWidget = dialog->dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QStringList texts;
        for (int i = 0; i < tabWidget->count(); ++i) {
            texts << tabWidget->tabText(i);
        }
        QCOMPARE(texts, tabs);
        // A widget counts as visible only when its window is shown, which the helper's constructor
        // has done.
        QCOMPARE(tabWidget->tabBar()->isVisible(), tabs.size() > 1);
        QVERIFY(button(&dialog->dialog, QDialogButtonBox::Ok)->isDefault());
        QVERIFY(button(&dialog->dialog, QDialogButtonBox::RestoreDefaults));
        if (tabs.size() > 1) {
            dialog->dialog.switchToServerNamePage(plainName);
            QCOMPARE(tabWidget->currentIndex(), 1);
            // An unknown name must leave the current page alone: the index stays at 1 and doesn't
            // fall back to 0.
            dialog->dialog.switchToServerNamePage(QStringLiteral("No such account"));
            QCOMPARE(tabWidget->currentIndex(), 1);
        }
    }

    // Asked for before the accounts are known, a page is selected once they are.
    void pageAskedForEarly()
    {
        QVERIFY(prepare({Server::Plain, Server::Kep14}));
        // Built directly, since openDialog would wait for the pages and the request would no
        // longer be early.
        Dialog dialog(&mHarness.provider());
        dialog.dialog.switchToServerNamePage(plainName);
        QVERIFY(waitUntilSettled(&dialog.dialog, 2));
        // Index 1 shows that the request was remembered; a dialog that forgot it would be on its
        // first tab.
        QCOMPARE(dialog.dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 1);
    }

    void withoutAccountsOnlyClose()
    {
        QVERIFY(prepare({}));
        const auto dialog = openDialog(0);
        QVERIFY(dialog);
        QCOMPARE(dialog->dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 1);
        const QList<QAbstractButton *> buttons = dialog->dialog.findChild<QDialogButtonBox *>(QStringLiteral("mButtonBox"))->buttons();
        QCOMPARE(buttons.size(), 1);
        button(&dialog->dialog, QDialogButtonBox::Close)->click();
        // Close is announced through the same signal as Cancel, so a host needs only one
        // connection for both.
        QCOMPARE(dialog->cancel.count(), 1);
    }

    // Only changed pages are written: an unreadable reply the user did not touch stays as the
    // server has it, and a server without out-of-office support gets no job.
    void okWritesOnlyChangedPages()
    {
        // A valid script, but one without a vacation action, so the dialog can't read it as a
        // reply and shows its warning.
        const QByteArray unreadable = "require \"fileinto\";\r\nfileinto \"Junk\";\r\n";
        QVERIFY(prepare({Server::Plain}, {{QStringLiteral("vacation.siv"), unreadable}}, QStringLiteral("vacation.siv")));
        QVERIFY(addAccount(Server::NoVacation));
        QVERIFY(addAccount(Server::Kep14, kep14Scripts(), QStringLiteral("USER")));
        const auto dialog = openDialog(3);
        QVERIFY(dialog);
        // Checks isHidden, not isVisible: a page behind another tab is not visible, whatever the
        // state of its warning.
        QVERIFY(!page(&dialog->dialog, plainName)->findChild<QWidget *>(QStringLiteral("mVacationWarningWidget"))->isHidden());
        QCOMPARE(page(&dialog->dialog, noVacationName)->findChild<QStackedWidget *>(QStringLiteral("mStackWidget"))->currentIndex(), 1);

        // Nothing changed: nothing to write.
        button(&dialog->dialog, QDialogButtonBox::Ok)->click();
        // The signal comes even when there is nothing to write, so its receiver has to cope with
        // an empty job list.
        QCOMPARE(dialog->ok.count(), 1);
        QVERIFY(dialog->dialog.listCreateJob().isEmpty());

        // Of the three pages only this one is changed, so exactly one job is expected below.
        switchReply(page(&dialog->dialog, kep14Name), true);
        QCOMPARE(button(&dialog->dialog, QDialogButtonBox::Ok)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        button(&dialog->dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog->ok.count(), 2);
        const QList<ZSieveCore::VacationCreateScriptJob *> jobs = dialog->dialog.listCreateJob();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.at(0)->serverName(), kep14Name);
        // Cleared before the upload, since the job deletes itself once run and a check failing
        // after that would still run the helper's destructor.
        dialog->jobsUnstarted = false;
        const Upload upload = runUpload(jobs.at(0), dialog->manager.kep14Support(kep14Name));
        QVERIFY(upload.success);
        // The reply has to be the first include in USER. With no include at all, value(0) gives an
        // empty string and the comparison fails without reading out of range.
        QCOMPARE(mHarness.userScriptIncludes(Server::Kep14).value(0), QStringLiteral("vacation.siv"));
        // Compared byte for byte, so even rewriting the script with the same meaning would fail.
        QCOMPARE(stored(Server::Plain, QStringLiteral("vacation.siv")), unreadable);
    }

    void formErrorBlocksOk()
    {
        QVERIFY(prepare({Server::Plain}, {{QStringLiteral("vacation.siv"), activeReply(QStringLiteral("Away."))}}, QStringLiteral("vacation.siv")));
        QVERIFY(addAccount(Server::Kep14, kep14Scripts(), QStringLiteral("USER")));
        const auto dialog = openDialog(2);
        QVERIFY(dialog);
        // This page is changed and valid by itself. One faulty page must therefore hold back the
        // jobs of all pages, not just its own.
        switchReply(page(&dialog->dialog, kep14Name), true);
        form(page(&dialog->dialog, plainName))->setMailAliases(QStringLiteral("not an address"));
        button(&dialog->dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog->ok.count(), 0);
        QVERIFY(dialog->dialog.listCreateJob().isEmpty());
        QVERIFY(dialog->dialog.isVisible());
    }

    void restoreDefaultsActsOnFilledForms()
    {
        QVERIFY(prepare({Server::Plain}, {{QStringLiteral("vacation.siv"), activeReply(QStringLiteral("Away."))}}, QStringLiteral("vacation.siv")));
        QVERIFY(addAccount(Server::NoVacation));
        const auto dialog = openDialog(2);
        QVERIFY(dialog);
        VacationEditWidget *plainForm = form(page(&dialog->dialog, plainName));
        // Reading 3 first proves that the stored reply had filled the form, so the 7 below comes
        // from the button.
        QCOMPARE(plainForm->notificationInterval(), 3);
        button(&dialog->dialog, QDialogButtonBox::RestoreDefaults)->click();
        QCOMPARE(plainForm->notificationInterval(), 7);
        QVERIFY(page(&dialog->dialog, plainName)->changed());
        // The account without vacation support has no form to reset, so it must not count as
        // changed and later produce a job.
        QVERIFY(!page(&dialog->dialog, noVacationName)->changed());
    }

    void cancelling_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("cancelled");
        const int editing = int(ZMessageBox::PrimaryAction);
        const int keep = int(ZMessageBox::SecondaryAction);
        // Where no question is expected, the answer column has no effect. With a change, the
        // primary action gives up the edits and the secondary one keeps the dialog open.
        QTest::newRow("Cancel, nothing changed") << true << false << editing << 0 << true;
        QTest::newRow("Cancel, changed, cancel editing") << true << true << editing << 1 << true;
        QTest::newRow("Cancel, changed, do not cancel") << true << true << keep << 1 << false;
        QTest::newRow("Escape, nothing changed") << false << false << editing << 0 << true;
        QTest::newRow("Escape, changed, cancel editing") << false << true << editing << 1 << true;
        QTest::newRow("Escape, changed, do not cancel") << false << true << keep << 1 << false;
    }

    // Cancel announces cancelClicked, Escape hides the dialog; either asks first when a page
    // was changed.
    void cancelling()
    {
        QFETCH(bool, byButton);
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, cancelled);
        QVERIFY(prepare({Server::Plain, Server::Kep14}));
        const auto dialog = openDialog(2);
        QVERIFY(dialog);
        if (changed) {
            form(page(&dialog->dialog, plainName))->setSubject(QStringLiteral("Gone"));
        }
        // Installed only after the dialog has settled, so it records just the questions that
        // closing raises.
        ZSieveTest::QuestionRecorder recorder;
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(answer));
        if (byButton) {
            // The recorder answers inside the click, so the question is over and its outcome
            // visible when click() returns.
            button(&dialog->dialog, QDialogButtonBox::Cancel)->click();
        } else {
            QTest::keyClick(&dialog->dialog, Qt::Key_Escape);
        }
        QCOMPARE(recorder.questions.size(), questions);
        if (questions > 0) {
            const ZModalAnswerer::Question &question = recorder.questions.at(0);
            QCOMPARE(question.text, QStringLiteral("Do you really want to cancel?"));
            QCOMPARE(question.title, QStringLiteral("Confirmation"));
            QCOMPARE(question.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("Cancel Editing"));
            QCOMPARE(question.details.value(QStringLiteral("rejectText")).toString(), QStringLiteral("Do Not Cancel"));
        }
        // Only a confirmed Cancel button sends the signal. In the row "Escape, changed, cancel
        // editing" the count is 0 and the dialog hidden; in "Cancel, changed, do not cancel" it is
        // 0 too, with the dialog still visible.
        QCOMPARE(dialog->cancel.count(), byButton && cancelled ? 1 : 0);
        // The button only announces; Escape hides the dialog itself.
        QCOMPARE(dialog->dialog.isVisible(), byButton || !cancelled);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it for the
// slots and signals to link.
ZSIEVE_TEST_GUI_MAIN(MultiImapVacationDialogTest)

#include "tst_multiimapvacationdialog.moc"
