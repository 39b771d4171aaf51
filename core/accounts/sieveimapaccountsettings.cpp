#include "sieveimapaccountsettings.h"

#include <QDebug>

using namespace ZSieveCore;

SieveImapAccountSettings::SieveImapAccountSettings() = default;

QString SieveImapAccountSettings::serverName() const
{
    return mServerName;
}

void SieveImapAccountSettings::setServerName(const QString &serverName)
{
    mServerName = serverName;
}

QString SieveImapAccountSettings::userName() const
{
    return mUserName;
}

void SieveImapAccountSettings::setUserName(const QString &userName)
{
    mUserName = userName;
}

QString SieveImapAccountSettings::password() const
{
    return mPassword;
}

void SieveImapAccountSettings::setPassword(const QString &password)
{
    mPassword = password;
}

SieveImapAccountSettings::AuthenticationMode SieveImapAccountSettings::authenticationType() const
{
    return mAuthenticationType;
}

void SieveImapAccountSettings::setAuthenticationType(AuthenticationMode type)
{
    mAuthenticationType = type;
}

SieveImapAccountSettings::EncryptionMode SieveImapAccountSettings::encryptionMode() const
{
    return mEncryptionMode;
}

void SieveImapAccountSettings::setEncryptionMode(EncryptionMode mode)
{
    mEncryptionMode = mode;
}

int SieveImapAccountSettings::port() const
{
    return mPort;
}

void SieveImapAccountSettings::setPort(int port)
{
    mPort = port;
}

QString SieveImapAccountSettings::identifier() const
{
    return mUserName + QLatin1Char('_') + mServerName;
}

bool SieveImapAccountSettings::isValid() const
{
    return !mServerName.isEmpty() && !mPassword.isEmpty() && !mUserName.isEmpty() && mPort != -1;
}

bool SieveImapAccountSettings::operator==(const SieveImapAccountSettings &other) const
{
    return mServerName == other.mServerName && mUserName == other.mUserName && mPassword == other.mPassword
        && mAuthenticationType == other.mAuthenticationType && mEncryptionMode == other.mEncryptionMode && mPort == other.mPort;
}

QDebug operator<<(QDebug d, const SieveImapAccountSettings &settings)
{
    const QDebugStateSaver saver(d);
    // The mask is the same for every password, so it tells nothing about it.
    d.nospace() << "serverName " << settings.serverName() << " userName " << settings.userName() << " password " << QStringLiteral("********")
                << " authenticationType " << static_cast<int>(settings.authenticationType()) << " port " << settings.port() << " encryptionMode : "
                << static_cast<int>(settings.encryptionMode());
    return d;
}
