#pragma once

#include "zsievecore_export.h"

#include <QMetaType>
#include <QString>

class QDebug;

namespace ZSieveCore
{
// The IMAP side of an account: where the server is and how to log in to it.
class ZSIEVECORE_EXPORT SieveImapAccountSettings
{
public:
    // The IMAP resource's own numbering of authentication methods, kept unchanged.
    enum AuthenticationMode : int {
        Login = 0,
        Plain = 1,
        CramMD5 = 2,
        DigestMD5 = 3,
        GSSAPI = 4,
        Anonymous = 8,
    };

    enum EncryptionMode : int {
        NoEncryption = 0,
        Ssl = 1,
        StartTls = 2,
    };

    SieveImapAccountSettings();

    QString serverName() const;
    void setServerName(const QString &serverName);

    QString userName() const;
    void setUserName(const QString &userName);

    QString password() const;
    void setPassword(const QString &password);

    AuthenticationMode authenticationType() const;
    void setAuthenticationType(AuthenticationMode type);

    EncryptionMode encryptionMode() const;
    void setEncryptionMode(EncryptionMode mode);

    // -1 when not set.
    int port() const;
    void setPort(int port);

    // "<user name>_<server name>".
    QString identifier() const;
    bool isValid() const;

    bool operator==(const SieveImapAccountSettings &other) const;

private:
    QString mServerName;
    QString mUserName;
    QString mPassword;
    AuthenticationMode mAuthenticationType = CramMD5;
    EncryptionMode mEncryptionMode = NoEncryption;
    int mPort = -1;
};
}

// Never shows the password.
ZSIEVECORE_EXPORT QDebug operator<<(QDebug d, const ZSieveCore::SieveImapAccountSettings &settings);

Q_DECLARE_METATYPE(ZSieveCore::SieveImapAccountSettings)
