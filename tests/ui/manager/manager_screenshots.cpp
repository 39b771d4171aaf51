// Pictures of the server tree for people to look at: a filled tree, a server whose listing
// failed, a server still being listed, and the two placeholders; the scripts dialog and the
// diagnostics report over the same accounts. Runs offscreen against the
// test servers and accounts on the session bus (start it under dbus-run-session).
//   zsieve-manager-screenshots [output folder]   (default: screenshots/ in the build folder)

#include "accountsharness.h"
#include "screenshots.h"
#include "custommanagesievewidget.h"
#include "managesievescriptsdialog.h"
#include "managesievetreeview.h"
#include "sievedebugdialog.h"
#include "treehelpers.h"
#include "ztestmain.h"

#include "networkmanager.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using Server = ZSieveTest::AccountsHarness::Server;
using ZSieveTest::AccountsHarness;
using ZSieveTest::saveScreenshot;

namespace
{
// Opens a tree and waits until that many servers have settled. Zero is for the placeholder
// pictures, and a negative count skips the wait for a server that never answers. A timeout only
// warns, so a picture is still taken.
std::unique_ptr<ZSieveUi::CustomManageSieveWidget> tree(AccountsHarness &harness, int servers)
{
    auto widget = std::make_unique<ZSieveUi::CustomManageSieveWidget>(&harness.provider());
    widget->resize(420, 320);
    widget->show();
    if (servers >= 0 && !ZSieveTest::waitUntilSettled(widget.get(), servers)) {
        qWarning("the tree did not settle");
    }
    return widget;
}

// The report once lastLine is in it and the piece after it has come.
bool saveReport(AccountsHarness &harness, const QString &folder, const QString &name, const QString &lastLine, bool fromTop = false)
{
    ZSieveUi::SieveDebugDialog dialog(&harness.provider());
    dialog.show();
    // The wait keeps the event loop running, which the report needs in order to grow. After 20
    // seconds it gives up with a warning, and whatever text is there gets pictured.
    if (!QTest::qWaitFor(
            [&] {
                const QString text = dialog.reportText();
                return text.contains(lastLine) && text.endsWith(QLatin1String("\n\n"));
            },
            20000)) {
        qWarning("the report did not end");
    }
    if (fromTop) {
        // The view follows the report to its end; the first account is what this picture shows.
        if (auto view = dialog.findChild<QPlainTextEdit *>()) {
            view->verticalScrollBar()->setValue(0);
        }
    }
    return saveScreenshot(&dialog, folder, name);
}
}

int main(int argc, char **argv)
{
    ZSieveTest::TestEnvironment environment;
    // Qt reads this while QApplication is being constructed, so it has to be set before the next
    // line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = AccountsHarness::prepareScreenshots(argc, argv);
    if (folder.isEmpty()) {
        return 1;
    }

    AccountsHarness harness;
    if (!harness.start({Server::Kep14, Server::Plain})) {
        qWarning("%s", qPrintable(harness.errorString()));
        return 1;
    }
    ZSieveTest::DovecotServer *kep14 = harness.server(Server::Kep14);
    ZSieveTest::DovecotServer *plain = harness.server(Server::Plain);
    const QString alice = QStringLiteral("alice");
    // The chain stops at the first upload that fails. USER includes two of the three other
    // scripts, so old-rules is there to show an unchecked entry beside two checked ones. The
    // trailing true makes a script the active one.
    bool ok = kep14->putScript(alice, QStringLiteral("spam-filter"), "keep;\n") && kep14->putScript(alice, QStringLiteral("mailing-lists"), "keep;\n")
        && kep14->putScript(alice, QStringLiteral("old-rules"), "keep;\n")
        && kep14->putScript(alice,
                            QStringLiteral("USER"),
                            "require [\"include\"];\ninclude :personal \"spam-filter\";\ninclude :personal \"mailing-lists\";\n",
                            true)
        && plain->putScript(alice, QStringLiteral("work"), "keep;\n", true) && plain->putScript(alice, QStringLiteral("holidays"), "keep;\n");
    if (!ok) {
        return 1;
    }

    harness.addAccount(QStringLiteral("Office"), Server::Kep14);
    harness.addAccount(QStringLiteral("Home"), Server::Plain);
    // This account counts as the third server in the waits below, and its line about missing Sieve
    // support is what the first report is waited for.
    harness.addAccountWithoutSieve(QStringLiteral("Archive"));
    {
        auto widget = tree(harness, 3);
        // The picture is taken before ok is looked at, so one failure does not stop the later
        // pictures but still ends in exit code 1.
        ok = saveScreenshot(widget.get(), folder, QStringLiteral("manager_tree_filled")) && ok;
    }
    {
        ZSieveUi::ManageSieveScriptsDialog dialog(&harness.provider());
        // The dialog lives on the stack. Deleting itself on close would destroy it a second time
        // at the end of the block.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.resize(480, 360);
        dialog.show();
        auto widget = dialog.findChild<ZSieveUi::ManageSieveWidget *>();
        if (!ZSieveTest::waitUntilSettled(widget, 3)) {
            qWarning("the scripts dialog's tree did not settle");
        }
        // An active script chosen, its buttons enabled.
        QTreeWidgetItem *active = nullptr;
        for (int i = 0; !active && i < widget->treeView()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *server = widget->treeView()->topLevelItem(i);
            for (int j = 0; !active && j < server->childCount(); ++j) {
                // The flag is tested too, so that a child that cannot be switched is never taken
                // for a script. Both loops end at the first match because they test active.
                if ((server->child(j)->flags() & Qt::ItemIsUserCheckable) && server->child(j)->checkState(0) == Qt::Checked) {
                    active = server->child(j);
                }
            }
        }
        widget->treeView()->setCurrentItem(active);
        ok = saveScreenshot(&dialog, folder, QStringLiteral("scripts_dialog")) && ok;
    }
    ok = saveReport(harness, folder, QStringLiteral("diagnostics_report"), QStringLiteral("(Account does not support Sieve)")) && ok;

    harness.clearAccounts();
    const QString failing = harness.addAccount(QStringLiteral("Office"), Server::Kep14);
    // Only Office gets the wrong password. Home still lists its scripts, so the picture shows a
    // failed server beside a working one, and both count towards the two that must settle.
    harness.provider().setAnswer(failing, ZSieveTest::HarnessPasswordProvider::Answer::Wrong);
    harness.addAccount(QStringLiteral("Home"), Server::Plain);
    {
        auto widget = tree(harness, 2);
        ok = saveScreenshot(widget.get(), folder, QStringLiteral("manager_tree_failing_server")) && ok;
    }
    // The script 'work' belongs to the second account, so waiting for it means that the failed
    // login is already in the report. The view is then scrolled back to the top to show that
    // failure.
    ok = saveReport(harness, folder, QStringLiteral("diagnostics_report_failing_login"), QStringLiteral("Contents of script 'work':"), true) && ok;

    harness.clearAccounts();
    // Declared outside the block below so that it outlives the tree connected to it.
    ZSieveTest::SilentServer silent;
    harness.addAccountOnPort(QStringLiteral("Hanging Server"), silent.serverPort());
    {
        auto widget = tree(harness, -1);
        // A few frames of the busy animation.
        ok = QTest::qWaitFor(
                 [&] {
                     return silent.connectionCount() > 0;
                 },
                 10000)
            && ok;
        QTest::qWait(700);
        ok = saveScreenshot(widget.get(), folder, QStringLiteral("manager_tree_listing")) && ok;
    }

    harness.clearAccounts();
    {
        auto widget = tree(harness, 0);
        ok = saveScreenshot(widget.get(), folder, QStringLiteral("manager_tree_no_server")) && ok;
        // The override sits on a shared object and not on the widget, so it is taken back after
        // the picture. The open tree has to change its placeholder by itself.
        MoskCommon::NetworkManager::self()->setOnlineOverride(false);
        ok = saveScreenshot(widget.get(), folder, QStringLiteral("manager_tree_network_down")) && ok;
        MoskCommon::NetworkManager::self()->setOnlineOverride(true);
    }
    return ok ? 0 : 1;
}
