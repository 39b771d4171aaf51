#pragma once

#include "zsieveui_export.h"

#include <customtreeview.h>

#include <memory>

namespace ZSieveUi
{
class ManageSieveTreeViewPrivate;

// The one-column tree of servers and their scripts. While the tree is empty it says why:
// no server was found, or the network is down.
class ZSIEVEUI_EXPORT ManageSieveTreeView : public MoskCommon::CustomTreeView
{
    Q_OBJECT
public:
    explicit ManageSieveTreeView(QWidget *parent = nullptr);
    ~ManageSieveTreeView() override;

    // value: no server was found.
    void setNoImapFound(bool value);
    // false: the network is down; true: it is up again.
    void setNetworkDown(bool value);

private:
    void updatePlaceholder();

    std::unique_ptr<ManageSieveTreeViewPrivate> const d;
};
}
