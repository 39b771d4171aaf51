#pragma once

#include "accountsharness.h"
#include "custommanagesievewidget.h"
#include "treehelpers.h"

#include "networkmanager.h"

#include <QIcon>
#include <QObject>
#include <QTest>

#include <memory>

using Server = ZSieveTest::AccountsHarness::Server;

// What the manager tree's tests share: the servers and accounts of the harness, and a tree
// over them that has settled.
class ManagerTestBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const QString reason = ZSieveTest::AccountsHarness::unavailableReason();
        if (!reason.isEmpty()) {
            QSKIP(qPrintable(reason));
        }
        QVERIFY2(startHarness(), qPrintable(mHarness.errorString()));
    }

protected:
    bool startHarness()
    {
        ZSieveTest::AccountsHarness::prepareDesktop();
        return mHarness.start();
    }

    // A tree over the accounts, once serverCount servers have settled; null when not in time.
    std::unique_ptr<ZSieveUi::CustomManageSieveWidget> openTree(int serverCount)
    {
        auto widget = std::make_unique<ZSieveUi::CustomManageSieveWidget>(&mHarness.provider());
        widget->resize(400, 300);
        widget->show();
        if (!ZSieveTest::waitUntilSettled(widget.get(), serverCount)) {
            qWarning() << "tree did not settle:" << ZSieveTest::serverTexts(widget.get());
            return nullptr;
        }
        return widget;
    }

    // A tree over one account of alice on server, whose scripts are exactly scripts (the
    // first one named in active made active; "USER" texts as given).
    std::unique_ptr<ZSieveUi::CustomManageSieveWidget> openOneServer(Server server, const QMap<QString, QByteArray> &scripts, const QString &active = {})
    {
        return prepareOneServer(server, scripts, active) ? openTree(1) : nullptr;
    }

    // The same account and scripts, for a test that opens its own tree.
    bool prepareOneServer(Server server, const QMap<QString, QByteArray> &scripts, const QString &active = {})
    {
        mHarness.clearAccounts();
        if (!mHarness.setScripts(server, scripts, active)) {
            return false;
        }
        mHarness.addAccount(ZSieveTest::AccountsHarness::accountName(server), server);
        return true;
    }

    QTreeWidgetItem *onlyServer(const ZSieveUi::ManageSieveWidget *widget) const
    {
        return widget->treeView()->topLevelItem(0);
    }

    static QTreeWidgetItem *child(QTreeWidgetItem *server, const QString &name)
    {
        for (int i = 0; server && i < server->childCount(); ++i) {
            if (server->child(i)->text(0) == name) {
                return server->child(i);
            }
        }
        return nullptr;
    }

    static QByteArray userScript(const QStringList &names)
    {
        QByteArray text = "require [\"include\"];\n";
        for (const QString &name : names) {
            text += "include :personal \"" + name.toUtf8() + "\";\n";
        }
        return text;
    }

    ZSieveTest::AccountsHarness mHarness;
};
