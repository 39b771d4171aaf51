/*
 * Drives VacationManager the way a host program does, against the accounts and servers of the test
 * harness. A Host bundles a window, the manager and a log of the states it reports; the tests call
 * checkVacation() or slotEditVacation(), answer the message boxes through a QuestionRecorder and
 * then compare the log, the dialog and the scripts on the server. Server answers arrive through
 * the event loop, so the tests wait for them, and the recorder must have its answer before the
 * step that brings up a box.
 */
#include "vacationmanager.h"
#include "multiimapvacationdialog.h"
#include "vacationtestbase.h"
#include "ztestmain.h"

#include "vacationutils.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace ZSieveUi;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace
{
// The manager reports a state together with an account name, so these are the names to expect in
// the log.
const QString plainName = ZSieveTest::AccountsHarness::accountName(Server::Plain);
const QString kep14Name = ZSieveTest::AccountsHarness::accountName(Server::Kep14);
const QString stillActive = QStringLiteral("There is still an active out-of-office reply configured.\nDo you want to edit it?");

// Composes the script of a complete reply as the bytes a server stores, so that an account can
// start with a reply that was not written through the dialog.
QByteArray reply(bool active)
{
    VacationUtils::Vacation vacation;
    vacation.valid = true;
    vacation.active = active;
    vacation.messageText = QStringLiteral("Away.");
    vacation.notificationInterval = 3;
    return VacationUtils::composeScript(vacation).toUtf8();
}

using Statuses = QList<QPair<bool, QString>>;
}

// The host's entry point, as a host uses it: the manager over the harness's accounts, its
// still-active question, and the dialog it opens and whose OK it carries out.
class VacationManagerTest : public VacationTestBase
{
    Q_OBJECT

    struct Host {
        // The window is declared before the manager because the manager's constructor takes its
        // address; it is also destroyed after it.
        QWidget window;
        VacationManager manager;
        Statuses statuses;

        explicit Host(ZSieveCore::SieveImapPasswordProvider *provider)
            : manager(provider, &window)
        {
            // Reports are logged in order of arrival and repeats are kept, so the size of the list
            // tells how many came since it was last cleared.
            QObject::connect(&manager, &VacationManager::updateVacationScriptStatus, &window, [this](bool active, const QString &serverName) {
                statuses.append({active, serverName});
            });
        }
        MultiImapVacationDialog *dialog() const
        {
            // The dialog is found among the window's children, so null means that none is open or
            // that the last one has been deleted. A hidden dialog is still found.
            return window.findChild<MultiImapVacationDialog *>();
        }
    };

    // The host's dialog, open and settled; null when not in time.
    MultiImapVacationDialog *openDialog(Host &host, int pageCount, const QString &serverName = {})
    {
        // The slot must have created the dialog by the time it returns; only the loading of its
        // pages is waited for. An empty name asks for no particular account.
        host.manager.slotEditVacation(serverName);
        MultiImapVacationDialog *dialog = host.dialog();
        if (!dialog || !waitUntilSettled(dialog, pageCount)) {
            qWarning("the dialog did not settle");
            return nullptr;
        }
        return dialog;
    }

    // count is the total in the log, not the number of new reports: a second round over two
    // accounts waits for 4 unless the log was cleared in between.
    static bool waitForStatuses(const Host &host, int count)
    {
        const bool arrived = QTest::qWaitFor(
            [&] {
                return host.statuses.size() >= count;
            },
            30000);
        // The short extra wait lets a surplus report arrive. Without it, the test for an exact
        // count would pass as soon as the expected number was reached.
        QTest::qWait(200);
        return arrived && host.statuses.size() == count;
    }

private Q_SLOTS:
    // Two accounts with replies in force: both states reach the host, one question is asked,
    // and never again in the manager's life.
    void stillActiveIsOfferedOnce()
    {
        QVERIFY(prepare({Server::Plain, Server::Kep14}, {{QStringLiteral("vacation.siv"), reply(true)}}, QStringLiteral("vacation.siv")));
        Host host(&mHarness.provider());
        ZSieveTest::QuestionRecorder recorder;
        // The secondary action is the button labelled "Ignore", as checked further down.
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::SecondaryAction)));
        host.manager.checkVacation();
        QVERIFY(waitForStatuses(host, 2));
        // Two servers answer in no fixed order, so the log is sorted before it is compared. Both
        // entries are true, which leaves the account name to decide.
        Statuses sorted = host.statuses;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, (Statuses{{true, kep14Name}, {true, plainName}}));
        QCOMPARE(recorder.questions.size(), 1);
        const ZModalAnswerer::Question &question = recorder.questions.at(0);
        QCOMPARE(question.text, stillActive);
        QCOMPARE(question.title, QStringLiteral("Out-of-office reply still active"));
        QCOMPARE(question.details.value(QStringLiteral("acceptText")).toString(), QStringLiteral("Edit"));
        QCOMPARE(question.details.value(QStringLiteral("rejectText")).toString(), QStringLiteral("Ignore"));
        // Ignoring the question must not open the dialog.
        QVERIFY(!host.dialog());

        // The second round still reports both states, 2 + 2 = 4 in the log, while the number of
        // questions stays at one.
        host.manager.checkVacation();
        QVERIFY(waitForStatuses(host, 4));
        QCOMPARE(recorder.questions.size(), 1);
    }

    // "Edit" opens the dialog on that account's page.
    void editOpensTheAccountsPage()
    {
        QVERIFY(prepare({Server::Plain}, {{QStringLiteral("vacation.siv"), reply(true)}}, QStringLiteral("vacation.siv")));
        // This account is added without scripts, so the question can only concern the plain one.
        QVERIFY(addAccount(Server::Kep14));
        Host host(&mHarness.provider());
        ZSieveTest::QuestionRecorder recorder;
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::PrimaryAction)));
        host.manager.checkVacation();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return host.dialog() != nullptr;
            },
            30000));
        QVERIFY(waitUntilSettled(host.dialog(), 2));
        QVERIFY(host.dialog()->isVisible());
        // The plain account sits on the second tab, so landing on index 1 shows that the page was
        // chosen and is not just the first one.
        QCOMPARE(host.dialog()->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 1);
        // Asked again, the same dialog is raised.
        MultiImapVacationDialog *first = host.dialog();
        // Naming the other account moves the open dialog to tab 0 and creates no second one.
        host.manager.slotEditVacation(kep14Name);
        QCOMPARE(host.window.findChildren<MultiImapVacationDialog *>().size(), 1);
        QCOMPARE(host.dialog(), first);
        QCOMPARE(first->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 0);
    }

    // OK starts the uploads and closes the dialog; the host hears of the new state once it is
    // on the server.
    void okUploadsAndRelaysTheNewState()
    {
        QVERIFY(prepare({Server::Plain}));
        QVERIFY(addAccount(Server::Kep14, kep14Scripts(), QStringLiteral("USER")));
        Host host(&mHarness.provider());
        // The dialog is deleted after OK. A QPointer turns null at that moment, which is what the
        // wait below looks for; a raw pointer would dangle.
        QPointer<MultiImapVacationDialog> dialog = openDialog(host, 2);
        QVERIFY(dialog);
        // Opening the dialog already reports one state for each of the two accounts. They are
        // waited for and cleared, so that whatever is logged later comes from the upload.
        QVERIFY(waitForStatuses(host, 2));
        host.statuses.clear();
        // Just one of the two pages is edited, which lets the later checks show that OK leaves the
        // other account alone.
        switchReply(page(dialog, plainName), true);
        ZSieveTest::QuestionRecorder recorder;
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::Ok)));
        button(dialog, QDialogButtonBox::Ok)->click();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return dialog.isNull();
            },
            5000));
        // Exactly one report is allowed, so this also shows that the unedited account relays
        // nothing.
        QVERIFY(waitForStatuses(host, 1));
        QCOMPARE(host.statuses, (Statuses{{true, plainName}}));
        QCOMPARE(recorder.questions.size(), 1);
        QCOMPARE(recorder.questions.at(0).text, QStringLiteral("Sieve script installed successfully on the server '%1'.\nOut of Office reply is now active.").arg(plainName));
        QCOMPARE(mHarness.activeScript(Server::Plain), QStringLiteral("vacation.siv"));
        // The page not changed wrote nothing.
        QCOMPARE(mHarness.scriptNames(Server::Kep14), (QStringList{QStringLiteral("USER"), QStringLiteral("other")}));
    }

    // An upload that fails changes nothing on the server, so the host is told nothing new;
    // the user reads the failure in the job's box.
    void failedUploadRelaysNothing()
    {
        // A server that takes no script of this size refuses the upload.
        ZSieveTest::DovecotServer::Options options;
        // The limit is 100 bytes, less than the composed reply takes, so the account can be read
        // normally and just the upload is refused. The option is set before the server is
        // constructed from it.
        options.pluginSettings = {QStringLiteral("sieve_max_script_size = 100")};
        ZSieveTest::DovecotServer own(options);
        QVERIFY2(own.start(), qPrintable(own.errorString()));
        // This server brings its own certificate, which has to be trusted before the first
        // connection.
        ZSieveTest::trustCertificates(own.certificatePath());
        // With the other accounts removed, the dialog has a single page and pages(dialog).at(0) is
        // sure to be this one.
        mHarness.clearAccounts();
        mHarness.addAccount(QStringLiteral("Own Account"), &own);
        Host host(&mHarness.provider());
        QPointer<MultiImapVacationDialog> dialog = openDialog(host, 1);
        QVERIFY(dialog);
        QVERIFY(waitForStatuses(host, 1));
        host.statuses.clear();
        switchReply(pages(dialog).at(0), true);
        ZSieveTest::QuestionRecorder recorder;
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::Ok)));
        button(dialog, QDialogButtonBox::Ok)->click();
        // The message box marks the end of the job here, since no state report is expected that
        // could be waited for.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return recorder.questions.size() == 1;
            },
            30000));
        // A report that came after the box would be missed without this pause.
        QTest::qWait(200);
        const QString box = recorder.questions.at(0).text;
        QVERIFY2(box.startsWith(QStringLiteral("Impossible to install script on server 'Own Account'\nThe server responded:\n")), qPrintable(box));
        // The fixed part of the message is 75 characters long, so more than 80 means that at least
        // six characters of the server's own answer follow it.
        QVERIFY2(box.size() > 80, qPrintable(box));
        QVERIFY(host.statuses.isEmpty());
    }

    // Cancel closes and forgets the dialog; Escape only hides it, and it comes back with its
    // edits.
    void cancelAndEscape()
    {
        QVERIFY(prepare({Server::Plain}));
        Host host(&mHarness.provider());
        QPointer<MultiImapVacationDialog> dialog = openDialog(host, 1);
        QVERIFY(dialog);
        // The edit gives both ways out something to ask about and lets the test recognise the
        // dialog's content later.
        form(pages(dialog).at(0))->setSubject(QStringLiteral("Gone fishing"));
        ZSieveTest::QuestionRecorder recorder;
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::PrimaryAction)));
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The pointer stays valid after Escape and the dialog is just hidden, so the next
        // slotEditVacation() shows the same object.
        QVERIFY(!dialog.isNull());
        QVERIFY(!dialog->isVisible());
        host.manager.slotEditVacation();
        QCOMPARE(host.dialog(), dialog.data());
        QVERIFY(dialog->isVisible());
        QCOMPARE(form(pages(dialog).at(0))->subject(), QStringLiteral("Gone fishing"));

        // An answer is supplied for each way out; the count of two below covers Escape and Cancel
        // together.
        recorder.answer(ZModalAnswerer::Kind::MessageBox, QVariant(int(ZMessageBox::PrimaryAction)));
        button(dialog, QDialogButtonBox::Cancel)->click();
        QCOMPARE(recorder.questions.size(), 2);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return dialog.isNull();
            },
            5000));
        // Neither way out may have uploaded the edited reply.
        QCOMPARE(mHarness.scriptNames(Server::Plain), QStringList());
    }

    void withoutAccountsCloseEndsTheDialog()
    {
        QVERIFY(prepare({}));
        Host host(&mHarness.provider());
        // Zero pages is a settled state too: the dialog still opens and offers Close.
        QPointer<MultiImapVacationDialog> dialog = openDialog(host, 0);
        QVERIFY(dialog);
        button(dialog, QDialogButtonBox::Close)->click();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return dialog.isNull();
            },
            5000));
    }
};

ZSIEVE_TEST_GUI_MAIN(VacationManagerTest)

#include "tst_vacationmanager.moc"
