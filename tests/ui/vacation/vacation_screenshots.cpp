// Pictures of the out-of-office dialog for people to look at: two accounts (one with a reply
// in force, one without a reply yet), a server without out-of-office support, the warning over
// a reply the form cannot read back, and the dialog without any account. Runs offscreen
// against the test servers and accounts on the session bus (start it under dbus-run-session).
//   zsieve-vacation-screenshots [output folder]   (default: screenshots/ in the build folder)

#include "accountsharness.h"
#include "screenshots.h"
#include "multiimapvacationdialog.h"
#include "vacationpagewidget.h"
#include "ztestmain.h"

#include "multiimapvacationmanager.h"
#include "vacationutils.h"

#include <identitymanager.h>
#include <networkmanager.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using Server = ZSieveTest::AccountsHarness::Server;
using ZSieveTest::AccountsHarness;
using ZSieveTest::saveScreenshot;

namespace
{
// The dialog over the accounts now listed, once every page has its answer; the tab of
// serverName current.
bool saveDialog(AccountsHarness &harness, int pageCount, const QString &serverName, const QString &folder, const QString &name)
{
    ZSieveCore::MultiImapVacationManager manager(&harness.provider());
    ZSieveUi::MultiImapVacationDialog dialog(&manager);
    dialog.resize(640, 560);
    dialog.show();
    dialog.switchToServerNamePage(serverName);
    const bool settled = QTest::qWaitFor(
        [&] {
            const auto tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            if (tabs->count() != pageCount || dialog.findChild<QDialogButtonBox *>(QStringLiteral("mButtonBox"))->buttons().isEmpty()) {
                return false;
            }
            for (int i = 0; i < tabs->count(); ++i) {
                const auto page = tabs->widget(i);
                if (!page->findChild<QWidget *>(QStringLiteral("mVacationEditWidget"))->isEnabled()
                    && page->findChild<QStackedWidget *>(QStringLiteral("mStackWidget"))->currentIndex() != 1) {
                    return false;
                }
            }
            return true;
        },
        30000);
    if (!settled) {
        qWarning("the dialog did not settle");
    }
    return saveScreenshot(&dialog, folder, name) && settled;
}

QByteArray reply()
{
    ZSieveCore::VacationUtils::Vacation vacation;
    vacation.valid = true;
    vacation.active = true;
    vacation.subject = QStringLiteral("Out of office until 12 January");
    vacation.messageText = QStringLiteral("I am away until 12 January and read no mail.\nFor urgent matters please write to office@work.example.");
    vacation.notificationInterval = 3;
    vacation.aliases = {{QStringLiteral("alice"), QStringLiteral("work.example")}};
    vacation.sendForSpam = false;
    vacation.startDate = QDate::currentDate();
    vacation.endDate = QDate::currentDate().addDays(12);
    return ZSieveCore::VacationUtils::composeScript(vacation).toUtf8();
}
}

int main(int argc, char **argv)
{
    ZSieveTest::TestEnvironment environment;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = AccountsHarness::prepareScreenshots(argc, argv);
    if (folder.isEmpty()) {
        return 1;
    }
    ZIdentityManagementCore::IdentityManager::self()->setIdentities(
        {ZIdentityManagementCore::Identity(QStringLiteral("alice@work.example"), {QStringLiteral("a.smith@work.example")})});

    AccountsHarness harness;
    if (!harness.start()) {
        qWarning("%s", qPrintable(harness.errorString()));
        return 1;
    }
    const QString alice = QStringLiteral("alice");
    ZSieveTest::DovecotServer *kep14 = harness.server(Server::Kep14);
    bool ok = kep14->putScript(alice, QStringLiteral("mailing-lists"), "keep;\n")
        && kep14->putScript(alice, QStringLiteral("vacation.siv"), reply())
        && kep14->putScript(alice, QStringLiteral("USER"), "require [\"include\"];\ninclude :personal \"vacation.siv\";\ninclude :personal \"mailing-lists\";\n", true);
    if (!ok) {
        return 1;
    }

    harness.addAccount(QStringLiteral("Office"), Server::Kep14);
    harness.addAccount(QStringLiteral("Home"), Server::Plain);
    ok = saveDialog(harness, 2, QStringLiteral("Office"), folder, QStringLiteral("vacation_dialog_two_accounts")) && ok;
    ok = saveDialog(harness, 2, QStringLiteral("Home"), folder, QStringLiteral("vacation_dialog_first_reply")) && ok;

    harness.clearAccounts();
    harness.addAccount(QStringLiteral("Old Server"), Server::NoVacation);
    ok = saveDialog(harness, 1, QString(), folder, QStringLiteral("vacation_not_supported")) && ok;

    // A script the form cannot read back as a reply.
    ok = harness.server(Server::Plain)
             ->putScript(alice,
                         QStringLiteral("vacation.siv"),
                         "require [\"fileinto\"];\nif header :contains \"subject\" \"invoice\" {\n  fileinto \"Invoices\";\n}\n",
                         true)
        && ok;
    harness.clearAccounts();
    harness.addAccount(QStringLiteral("Home"), Server::Plain);
    ok = saveDialog(harness, 1, QString(), folder, QStringLiteral("vacation_warning")) && ok;

    harness.clearAccounts();
    ok = saveDialog(harness, 0, QString(), folder, QStringLiteral("vacation_no_account")) && ok;
    harness.resetScripts(Server::Plain);
    return ok ? 0 : 1;
}
