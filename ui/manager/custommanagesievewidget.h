#pragma once

#include "managesievewidget.h"

#include "sieveimapinstance.h"
#include "util.h"

#include <memory>

namespace ZSieveCore
{
class SieveImapPasswordProvider;
}

namespace ZSieveUi
{
class CustomManageSieveWidgetPrivate;

// The tree of the host's IMAP accounts: one server item per usable instance, looked up one
// after another, each listed as soon as its server is known.
class ZSIEVEUI_TESTS_EXPORT CustomManageSieveWidget : public ManageSieveWidget
{
    Q_OBJECT
public:
    // provider: not owned; asked for the passwords of every account looked up.
    explicit CustomManageSieveWidget(ZSieveCore::SieveImapPasswordProvider *provider, QWidget *parent = nullptr);
    ~CustomManageSieveWidget() override;

protected:
    bool reloadServerTree() override;
    void updateSieveSettings() override;

private:
    void searchSieveScript();
    void slotFindAccountInfoFinished(const ZSieveCore::Util::AccountInfo &info);

    std::unique_ptr<CustomManageSieveWidgetPrivate> const d;
};
}
