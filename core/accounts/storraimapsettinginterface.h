#pragma once

#include "abstractstorraimapsettinginterface.h"
#include "zsievecore_export.h"

#include <memory>

class OrgZorvelmoskStorraImapSettingsInterface;

namespace ZSieveCore
{
// Asks the IMAP resource over D-Bus, one blocking call per getter and nothing cached. A call
// that fails (resource not running, D-Bus error, reply of the wrong type) gives the getter's
// default, never a value converted from the error.
class ZSIEVECORE_TESTS_EXPORT StorraImapSettingInterface : public AbstractStorraImapSettingInterface
{
public:
    // Takes ownership of the proxy.
    explicit StorraImapSettingInterface(OrgZorvelmoskStorraImapSettingsInterface *interface);
    ~StorraImapSettingInterface() override;

    bool sieveSupport() const override;
    bool sieveReuseConfig() const override;
    QString imapServer() const override;
    QString userName() const override;
    int sievePort() const override;
    QString sieveCustomUsername() const override;
    QString sieveCustomAuthentification() const override;
    QString sieveVacationFilename() const override;
    QString safety() const override;
    int alternateAuthentication() const override;
    int authentication() const override;
    QString sieveAlternateUrl() const override;
    int imapPort() const override;

private:
    std::unique_ptr<OrgZorvelmoskStorraImapSettingsInterface> mInterface;
};
}
