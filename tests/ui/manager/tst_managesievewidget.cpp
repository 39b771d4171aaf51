// The manager tree over the host's accounts on real servers: what it shows after a fill,
// how failing listings look, which actions each item offers, and the network state.

#include "managertestbase.h"

#include "sieveimapaccountsettings.h"
#include "zguiitem.h"
#include "ztestmain.h"

#include <QSignalSpy>

using namespace ZSieveUi;
using ZSieveTest::AccountsHarness;
using ZSieveTest::HarnessPasswordProvider;
using ZSieveTest::ModalScript;
using Kind = ZModalAnswerer::Kind;

// The tests share mHarness with its servers, accounts and password provider, so whatever one test
// leaves there reaches the next. Each test therefore sets up its accounts and scripts before it
// opens a widget, and then waits for the tree to settle, because the fill runs through the event
// loop. The network override is shared as well and has to be back online when a test ends.
class ManageSieveWidgetTest : public ManagerTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void fillShowsEveryUsableAccount()
    {
        mHarness.clearAccounts();
        // Scripts stay on the servers between tests, so the three servers used here are emptied
        // first.
        for (Server server : {Server::Kep14, Server::Plain, Server::NoVacation}) {
            QVERIFY(mHarness.resetScripts(server));
        }
        ZSieveTest::DovecotServer *plain = mHarness.server(Server::Plain);
        // Only "alpha" of these appears in the tree. The other four are left out there, whatever
        // their case or ending, but remain in ScriptListRole, as the checks below show.
        for (const char *name : {"alpha", "USER", "user.siv", "Master.sieve", "MANAGEMENT"}) {
            QVERIFY(plain->putScript(QStringLiteral("alice"), QString::fromLatin1(name), "keep;\n"));
        }
        // The last argument makes the script the active one, which is why "beta" ends up checked.
        QVERIFY(plain->putScript(QStringLiteral("alice"), QStringLiteral("beta"), "keep;\n", true));
        QVERIFY(mHarness.server(Server::NoVacation)->putScript(QStringLiteral("alice"), QStringLiteral("gamma"), "keep;\n", true));
        mHarness.addStandardAccounts();
        // Two instances of one name: the one listed later is looked up.
        mHarness.addAccountOnPort(AccountsHarness::accountName(Server::Plain), 1);
        // It has to be added after the entry on port 1, as the later one wins. The tree then has a
        // single Plain Account, with the scripts of the running server.
        mHarness.addAccount(AccountsHarness::accountName(Server::Plain), Server::Plain);

        // Both lambdas write to one list, so the order between two different signals can be
        // checked. It is declared before the widget and so outlives it, as the lambdas hold a
        // reference to it.
        QStringList order;
        auto widget = std::make_unique<CustomManageSieveWidget>(&mHarness.provider());
        connect(widget.get(), &ManageSieveWidget::updateButtons, this, [&order] {
            order << QStringLiteral("updateButtons");
        });
        // The bool is formatted as a number, so true is recorded as "serverSieveFound:1".
        connect(widget.get(), &ManageSieveWidget::serverSieveFound, this, [&order](bool found) {
            order << QStringLiteral("serverSieveFound:%1").arg(found);
        });
        // The first fill waits for the event loop.
        QCOMPARE(widget->treeView()->topLevelItemCount(), 0);
        widget->show();
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 4));
        // Only the first two entries are compared, since updateButtons may follow again later.
        QCOMPARE(order.mid(0, 2), QStringList({QStringLiteral("updateButtons"), QStringLiteral("serverSieveFound:1")}));

        // The servers are sorted by their text. The account without Sieve shows its bare name, the
        // others add the user.
        QCOMPARE(ZSieveTest::serverTexts(widget.get()),
                 QStringList({QStringLiteral("Kep14 Account (alice)"), QStringLiteral("No Sieve Account"), QStringLiteral("No Vacation Account (alice)"),
                              QStringLiteral("Plain Account (alice)")}));

        QTreeWidgetItem *noSieve = ZSieveTest::serverItem(widget.get(), AccountsHarness::noSieveName());
        QCOMPARE(ZSieveTest::childTexts(noSieve), QStringList{QStringLiteral("No Sieve URL configured")});
        // The message is a child item like a script, and being disabled keeps a user from picking
        // it as one.
        QVERIFY(!(noSieve->child(0)->flags() & Qt::ItemIsEnabled));

        QTreeWidgetItem *plainItem = ZSieveTest::serverItem(widget.get(), QStringLiteral("Plain Account"));
        QCOMPARE(ZSieveTest::childTexts(plainItem), QStringList({QStringLiteral("alpha"), QStringLiteral("beta")}));
        QCOMPARE(ZSieveTest::checkedTexts(plainItem), QStringList{QStringLiteral("beta")});
        // The flags are compared as a whole, so an extra one such as Qt::ItemIsEditable would fail
        // here too.
        QCOMPARE(plainItem->child(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // The role holds what the server listed, hidden names included. It is sorted on a copy
        // because the server's order is not part of the check; the sort is case sensitive, so
        // "USER" comes before "alpha" and "user.siv" last.
        QStringList listed = plainItem->data(0, ManageSieveWidget::ScriptListRole).toStringList();
        listed.sort();
        QCOMPARE(listed,
                 QStringList({QStringLiteral("MANAGEMENT"), QStringLiteral("Master.sieve"), QStringLiteral("USER"), QStringLiteral("alpha"), QStringLiteral("beta"),
                              QStringLiteral("user.siv")}));
        QCOMPARE(plainItem->data(0, ManageSieveWidget::Kep14ModeRole).toInt(), 0);
        QCOMPARE(plainItem->data(0, ManageSieveWidget::ServerErrorRole).toBool(), false);
        const QStringList capabilities = plainItem->data(0, ManageSieveWidget::CapabilitiesRole).toStringList();
        // This server lacks "include", which is why its mode above is 0, while the Kep14 server
        // below gets 1.
        QVERIFY(!capabilities.isEmpty() && !capabilities.contains(QStringLiteral("include")));
        QVERIFY(std::is_sorted(capabilities.cbegin(), capabilities.cend()));
        const auto settings = plainItem->data(0, ManageSieveWidget::AccountSettingsRole).value<ZSieveCore::SieveImapAccountSettings>();
        QCOMPARE(settings.userName(), QStringLiteral("alice"));
        QCOMPARE(settings.serverName(), QStringLiteral("127.0.0.1"));

        // "include" is enough for KEP:14 mode; without an active USER nothing is read.
        QTreeWidgetItem *kep14 = ZSieveTest::serverItem(widget.get(), QStringLiteral("Kep14 Account"));
        QCOMPARE(kep14->data(0, ManageSieveWidget::Kep14ModeRole).toInt(), 1);
        QCOMPARE(kep14->childCount(), 0);
        QTreeWidgetItem *noVacation = ZSieveTest::serverItem(widget.get(), QStringLiteral("No Vacation Account"));
        // Outside KEP:14 mode the check follows the server's active script, here "gamma".
        QCOMPARE(ZSieveTest::checkedTexts(noVacation), QStringList{QStringLiteral("gamma")});
        QVERIFY(!noVacation->data(0, ManageSieveWidget::CapabilitiesRole).toStringList().contains(QStringLiteral("vacation")));
        QVERIFY(!widget->treeView()->isShowingDefaultText());
    }

    // In KEP:14 mode the checks come from the includes in USER, not from the server's active flag:
    // USER itself is the active script here, and yet A and B are checked.
    void userScriptDecidesTheChecks()
    {
        // USER includes B then A; C is not included.
        auto widget = openOneServer(Server::Kep14,
                                    {{QStringLiteral("A"), "keep;\n"},
                                     {QStringLiteral("B"), "keep;\n"},
                                     {QStringLiteral("C"), "keep;\n"},
                                     {QStringLiteral("USER"), userScript({QStringLiteral("B"), QStringLiteral("A")})}},
                                    QStringLiteral("USER"));
        // Stops the test if the tree could not be opened, before the pointer is used.
        QVERIFY(widget);
        QTreeWidgetItem *server = onlyServer(widget.get());
        QCOMPARE(server->data(0, ManageSieveWidget::Kep14ModeRole).toInt(), 1);
        // USER is hidden, and the children are sorted by name, not in the order of the includes.
        QCOMPARE(ZSieveTest::childTexts(server), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(child(server, QStringLiteral("A"))->checkState(0), Qt::Checked);
        QCOMPARE(child(server, QStringLiteral("B"))->checkState(0), Qt::Checked);
        QCOMPARE(child(server, QStringLiteral("C"))->checkState(0), Qt::Unchecked);
    }

    void failingListing_data()
    {
        // The word selects a branch in failingListing(). "silent" is not named there and takes the
        // last one.
        QTest::addColumn<QString>("failure");
        QTest::newRow("wrong password") << QStringLiteral("password");
        QTest::newRow("server stopped") << QStringLiteral("stopped");
        QTest::newRow("server never greets, listing cancelled") << QStringLiteral("silent");
        QTest::newRow("listing cancelled on a working server") << QStringLiteral("cancelled");
    }

    // Four ways to fail lead to the same end state, which is checked once for all rows after the
    // tree has settled. The branches only prepare the account, and two rows also cancel the
    // listing through the context menu while it runs.
    void failingListing()
    {
        QFETCH(QString, failure);

        mHarness.clearAccounts();
        // Both helpers are declared before the widget and so outlive it. The silent server is
        // built for each row, but only the last branch points an account at it.
        ZSieveTest::SilentServer silent;
        ModalScript modal;
        if (failure == QLatin1String("password")) {
            const QString identifier = mHarness.addAccount(QStringLiteral("Failing"), Server::Plain);
            mHarness.provider().setAnswer(identifier, HarnessPasswordProvider::Answer::Wrong);
        } else if (failure == QLatin1String("stopped")) {
            // Port 0 lets the system choose a free port. Once the socket is closed nothing listens
            // there, so a connection to it is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            const quint16 port = closed.serverPort();
            closed.close();
            mHarness.addAccountOnPort(QStringLiteral("Failing"), port);
        } else if (failure == QLatin1String("cancelled")) {
            QVERIFY(mHarness.resetScripts(Server::Plain));
            // "A" is active from the start, so the end of the test can tell whether anything but
            // the listing changed the server.
            QVERIFY(mHarness.server(Server::Plain)->putScript(QStringLiteral("alice"), QStringLiteral("A"), "keep;\n", true));
            mHarness.addAccount(QStringLiteral("Failing"), Server::Plain);
        } else {
            mHarness.addAccountOnPort(QStringLiteral("Failing"), silent.serverPort());
        }

        auto widget = std::make_unique<CustomManageSieveWidget>(&mHarness.provider());
        if (failure == QLatin1String("cancelled")) {
            // The server item gets its name once its listing has started: cancel it there.
            connect(widget->treeView(), &QTreeWidget::itemChanged, this, [&](QTreeWidgetItem *item) {
                // itemChanged comes for any change to an item, a new icon included. The check for
                // earlier questions limits the cancelling to the first time.
                if (!item->parent() && item->text(0).endsWith(QLatin1String("(alice)")) && modal.questions.isEmpty()) {
                    widget->treeView()->setCurrentItem(item);
                    // The answer is queued before the menu opens, because an open modal menu holds
                    // up the test until something closes it.
                    modal.add(Kind::Dialog, ZStandardGuiItem::cancel().text());
                    ZSieveTest::openContextMenu(widget.get(), item);
                }
            });
        }
        widget->show();
        if (failure == QLatin1String("silent")) {
            // Once the server has a connection, the listing is under way and stays so, as no
            // greeting ever arrives.
            QTRY_COMPARE_WITH_TIMEOUT(silent.connectionCount(), 1, 20000);
            QTreeWidgetItem *busy = onlyServer(widget.get());
            widget->treeView()->setCurrentItem(busy);
            // The flags start as true, so a call that left them untouched would be noticed.
            bool canCreate = true, canEdit = true, canDelete = true, canDeactivate = true;
            widget->enableDisableActions(canCreate, canEdit, canDelete, canDeactivate);
            QVERIFY(!canCreate);
            // A listing that still runs offers only Cancel.
            modal.add(Kind::Dialog, ZStandardGuiItem::cancel().text());
            ZSieveTest::openContextMenu(widget.get(), busy);
            QCOMPARE(modal.lastMenuEntries(), QStringList{ZStandardGuiItem::cancel().text()});
        }
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 1));
        QTreeWidgetItem *server = onlyServer(widget.get());
        // The item carries account and user name although its listing failed.
        QCOMPARE(server->text(0), QStringLiteral("Failing (alice)"));
        QVERIFY(server->data(0, ManageSieveWidget::ServerErrorRole).toBool());
        QCOMPARE(ZSieveTest::childTexts(server), QStringList{QStringLiteral("Failed to fetch the list of scripts")});
        // The error is a disabled child, like the message of an account without Sieve.
        QVERIFY(!(server->child(0)->flags() & Qt::ItemIsEnabled));

        widget->treeView()->setCurrentItem(server);
        bool canCreate = true, canEdit = true, canDelete = true, canDeactivate = true;
        widget->enableDisableActions(canCreate, canEdit, canDelete, canDeactivate);
        QVERIFY(!canCreate && !canEdit && !canDelete && !canDeactivate);
        // Two rows have already opened a menu by now, so the count is compared before and after.
        // An unchanged count means that a failed server opens no menu at all.
        const int asked = int(modal.questions.size());
        ZSieveTest::openContextMenu(widget.get(), server);
        QCOMPARE(int(modal.questions.size()), asked);
        if (failure == QLatin1String("cancelled")) {
            // These are still the entries of the menu opened during the listing, because the
            // attempt above opened none.
            QCOMPARE(modal.lastMenuEntries(), QStringList{ZStandardGuiItem::cancel().text()});
            // Nothing but the listing reached the server.
            QTest::qWait(300);
            // After the pause, "A" is still active, so cancelling had no late effect on the
            // server.
            QCOMPARE(mHarness.activeScript(Server::Plain), QStringLiteral("A"));
        }
    }

    // Checks the action flags and the context menu side by side, row by row, as both must offer
    // the same things for the current item.
    void actionsOfferedPerItem()
    {
        auto widget = openOneServer(Server::Plain, {{QStringLiteral("A"), "keep;\n"}, {QStringLiteral("B"), "keep;\n"}}, QStringLiteral("A"));
        QVERIFY(widget);
        QTreeWidgetItem *server = onlyServer(widget.get());

        struct Expected {
            QTreeWidgetItem *item;
            QList<bool> flags; // create, edit, delete, deactivate
            QStringList menu;
        };
        // A server only offers a new script. "A" is active and can be deactivated, while "B"
        // differs from it in just this one action.
        const QList<Expected> rows = {
            {server, {true, false, false, false}, {QStringLiteral("New Script…")}},
            {child(server, QStringLiteral("A")),
             {false, true, true, true},
             {QStringLiteral("Edit Script…"), QStringLiteral("Rename Script…"), QStringLiteral("Delete Script"), QStringLiteral("Deactivate Script")}},
            {child(server, QStringLiteral("B")), {false, true, true, false}, {QStringLiteral("Edit Script…"), QStringLiteral("Rename Script…"), QStringLiteral("Delete Script")}},
        };
        ModalScript modal;
        for (const Expected &row : rows) {
            widget->treeView()->setCurrentItem(row.item);
            // Starting from false shows that the call switches the offered actions on. The case
            // without a current item starts from true and shows that it switches them off.
            bool canCreate = false, canEdit = false, canDelete = false, canDeactivate = false;
            widget->enableDisableActions(canCreate, canEdit, canDelete, canDeactivate);
            QCOMPARE(QList<bool>({canCreate, canEdit, canDelete, canDeactivate}), row.flags);
            // No entry is named here: the menu is opened to read its entries, and the scripts stay
            // as they are for the next row.
            modal.add(Kind::Dialog, std::nullopt);
            ZSieveTest::openContextMenu(widget.get(), row.item);
            QCOMPARE(modal.lastMenuEntries(), row.menu);
        }
        // Without a current item no action is offered.
        widget->treeView()->setCurrentItem(nullptr);
        bool canCreate = true, canEdit = true, canDelete = true, canDeactivate = true;
        widget->enableDisableActions(canCreate, canEdit, canDelete, canDeactivate);
        QVERIFY(!canCreate && !canEdit && !canDelete && !canDeactivate);

        // Double-click edits a script and does nothing on a server.
        QSignalSpy edited(widget.get(), &ManageSieveWidget::editScript);
        // The signal is emitted by hand, which tests the reaction without simulating mouse events.
        Q_EMIT widget->treeView()->itemDoubleClicked(server, 0);
        QCOMPARE(edited.count(), 0);
        // Emitting the signal does not select anything, so the item is made current first, as a
        // real double-click would do.
        widget->treeView()->setCurrentItem(child(server, QStringLiteral("B")));
        Q_EMIT widget->treeView()->itemDoubleClicked(child(server, QStringLiteral("B")), 0);
        QCOMPARE(edited.count(), 1);
        // The spy stores each argument as a QVariant, and the script's details are taken out of
        // the first one.
        const auto info = edited.at(0).at(0).value<ManageSieveWidget::ScriptInfo>();
        QCOMPARE(info.url.fileName(), QStringLiteral("B"));
        QCOMPARE(info.url.userName(), QStringLiteral("alice"));
        // The cast is needed because QCOMPARE wants the same type on both sides, and QUrl::port()
        // returns an int.
        QCOMPARE(info.url.port(), int(mHarness.server(Server::Plain)->port()));
        QCOMPARE(info.capabilities, server->data(0, ManageSieveWidget::CapabilitiesRole).toStringList());
        QCOMPARE(info.accountSettings.userName(), QStringLiteral("alice"));
        QStringList listed = info.scriptList;
        listed.sort();
        QCOMPARE(listed, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }

    void networkDownAndBack()
    {
        mHarness.clearAccounts();
        // With no accounts the tree settles at zero servers. The placeholder comes from the end of
        // the empty fill, so it is polled below.
        auto widget = openTree(0);
        QVERIFY(widget);
        ManageSieveTreeView *view = widget->treeView();
        QTRY_VERIFY(view->isShowingDefaultText());
        QCOMPARE(view->defaultText(), QStringLiteral("No IMAP server configured…"));

        // The tree reacts within this call: the checks that follow do not run the event loop in
        // between.
        MoskCommon::NetworkManager::self()->setOnlineOverride(false);
        QVERIFY(!view->isEnabled());
        QVERIFY(view->isShowingDefaultText());
        QCOMPARE(view->defaultText(), QStringLiteral("Network down."));

        // Back online: the tree refills, and says again why it is empty.
        QSignalSpy found(widget.get(), &ManageSieveWidget::serverSieveFound);
        // The view is enabled at once, but the refill comes later through the event loop. The spy
        // was created before this call so that it cannot miss the signal.
        MoskCommon::NetworkManager::self()->setOnlineOverride(true);
        QVERIFY(view->isEnabled());
        QTRY_COMPARE(found.count(), 1);
        QCOMPARE(found.at(0).at(0).toBool(), false);
        QCOMPARE(view->defaultText(), QStringLiteral("No IMAP server configured…"));
        QVERIFY(view->isShowingDefaultText());

        // An account added meanwhile shows at the next refresh; offline keeps its items.
        QVERIFY(mHarness.resetScripts(Server::Plain));
        QVERIFY(mHarness.server(Server::Plain)->putScript(QStringLiteral("alice"), QStringLiteral("A"), "keep;\n"));
        mHarness.addAccount(QStringLiteral("Added"), Server::Plain);
        // The refresh is passed in as a function, so the helper can start it itself and then wait
        // for one server.
        QVERIFY(ZSieveTest::waitForRefresh(
            widget.get(),
            [&] {
                widget->slotRefresh();
            },
            1));
        QVERIFY(!view->isShowingDefaultText());
        MoskCommon::NetworkManager::self()->setOnlineOverride(false);
        // Going offline does not clear the tree: the script from the last fill is still there, in
        // a disabled view and without a placeholder.
        QCOMPARE(ZSieveTest::childTexts(onlyServer(widget.get())), QStringList{QStringLiteral("A")});
        QVERIFY(!view->isEnabled());
        QVERIFY(!view->isShowingDefaultText());
        // The override would otherwise stay in force for the tests that follow. Coming back starts
        // another fill, which is waited for before the widget goes away.
        MoskCommon::NetworkManager::self()->setOnlineOverride(true);
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 1));
    }

    void refreshDuringFill()
    {
        mHarness.clearAccounts();
        QVERIFY(mHarness.resetScripts(Server::Plain));
        QStringList names;
        // These names are already in alphabetical order, so the order of adding matches the sorted
        // order of the tree.
        for (const QString &name : {QStringLiteral("One"), QStringLiteral("Three"), QStringLiteral("Two")}) {
            const QString identifier = mHarness.addAccount(name, Server::Plain);
            // The late answer leaves time to refresh while a lookup is still open.
            mHarness.provider().setAnswer(identifier, HarnessPasswordProvider::Answer::Late);
            names << name + QStringLiteral(" (alice)");
        }
        auto widget = std::make_unique<CustomManageSieveWidget>(&mHarness.provider());
        widget->show();
        // One item means that the first lookup has begun and the other two still wait.
        QTRY_COMPARE(widget->treeView()->topLevelItemCount(), 1);
        // Twice while the first lookup waits for its password.
        widget->slotRefresh();
        widget->slotRefresh();
        // Two servers are expected, not three: the refreshes drop "One", whose lookup was open,
        // and the fill goes on with "Three" and "Two". The second refresh drops nothing more.
        QVERIFY(ZSieveTest::waitUntilSettled(widget.get(), 2));
        QCOMPARE(ZSieveTest::serverTexts(widget.get()), names.mid(1));
        // The next refresh fills everything again.
        QVERIFY(ZSieveTest::waitForRefresh(
            widget.get(),
            [&] {
                widget->slotRefresh();
            },
            3));
        // Outside a fill, a refresh starts from the beginning, so "One" is back.
        QCOMPARE(ZSieveTest::serverTexts(widget.get()), names);
    }

    // Last: the provider holds a request nobody answers until the end.
    void lookupWaitingForeverEndsWithTheTree()
    {
        mHarness.clearAccounts();
        const QString waiting = mHarness.addAccount(QStringLiteral("A waiting"), Server::Plain);
        // The password request stays open until answerNext() is called at the end of the test.
        mHarness.provider().setAnswer(waiting, HarnessPasswordProvider::Answer::Never);
        mHarness.addAccount(QStringLiteral("B next"), Server::Plain);
        auto widget = std::make_unique<CustomManageSieveWidget>(&mHarness.provider());
        widget->show();
        QTRY_COMPARE(mHarness.provider().unansweredCount(), 1);
        // Gives the second account time to appear, should its lookup not wait for the first.
        QTest::qWait(200);
        // One lookup at a time: the next account waits behind the one that never ends.
        QCOMPARE(widget->treeView()->topLevelItemCount(), 1);
        // The item exists before its lookup is done, but has no name yet.
        QCOMPARE(onlyServer(widget.get())->text(0), QString());
        // The tree has to go while the request is still open, so this comes before the answer.
        widget.reset();
        // The answer that comes after all goes nowhere.
        QVERIFY(mHarness.provider().answerNext());
        // Runs the event loop, so that anything still queued for the destroyed widget would be
        // delivered within this test.
        QTest::qWait(100);
    }
};

ZSIEVE_TEST_GUI_MAIN(ManageSieveWidgetTest)

#include "tst_managesievewidget.moc"
