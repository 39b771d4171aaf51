#pragma once

#include "zsievecore_export.h"

#include <QString>

namespace ZSieveCore
{
// Read access to the Sieve settings of an IMAP resource. Every getter answers its default
// here; the D-Bus implementation asks the resource, and a caller may supply fixed values.
class ZSIEVECORE_TESTS_EXPORT AbstractStorraImapSettingInterface
{
public:
    AbstractStorraImapSettingInterface();
    virtual ~AbstractStorraImapSettingInterface();

    virtual bool sieveSupport() const;
    virtual bool sieveReuseConfig() const;
    // A host name, optionally followed by ":" and a port.
    virtual QString imapServer() const;
    virtual QString userName() const;
    virtual int sievePort() const;
    virtual QString sieveCustomUsername() const;
    // "CustomUserPassword" or "ImapUserPassword". Spelt as the resource's D-Bus method is.
    virtual QString sieveCustomAuthentification() const;
    virtual QString sieveVacationFilename() const;
    // "SSL", "STARTTLS" or "None".
    virtual QString safety() const;
    virtual int alternateAuthentication() const;
    virtual int authentication() const;
    // Host name of a separate Sieve server.
    virtual QString sieveAlternateUrl() const;
    virtual int imapPort() const;

private:
    Q_DISABLE_COPY(AbstractStorraImapSettingInterface)
};
}
