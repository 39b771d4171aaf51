#pragma once

#include "managesievewidget.h"

#include <QList>
#include <QString>

namespace ZSieveCore
{
class SieveImapPasswordProvider;
}

namespace ZSieveUi
{
class SieveTreeWidgetItem;
}

// The host's own server tree: a mail program that knows its accounts fills the library's
// tree itself. Every account is looked up at once, in the order the host keeps them.
class HostManageSieveWidget : public ZSieveUi::ManageSieveWidget
{
    Q_OBJECT
public:
    struct Account {
        QString name;
        QString identifier;
    };

    // provider: not owned; asked for the passwords of every account looked up.
    HostManageSieveWidget(const QList<Account> &accounts, ZSieveCore::SieveImapPasswordProvider *provider, QWidget *parent = nullptr);

protected:
    bool reloadServerTree() override;
    void updateSieveSettings() override;

private:
    void accountFound(int fill, int index, const QUrl &url, const QVariant &accountSettings);

    const QList<Account> mAccounts;
    ZSieveCore::SieveImapPasswordProvider *const mProvider;
    // The items of the current fill, in account order; a refresh clears the tree and so
    // starts a new fill, and the lookups of an older one find nothing to fill.
    QList<ZSieveUi::SieveTreeWidgetItem *> mItems;
    int mFill = 0;
};
