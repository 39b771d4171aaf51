/*
 * Holds the host's description of one resource instance as plain values: setters store what they
 * get without checking it, and a status never set reads 0, which is not Unusable.
 */
#include "sieveimapinstance.h"

using namespace ZSieveCore;

SieveImapInstance::SieveImapInstance() = default;

QStringList SieveImapInstance::mimeTypes() const
{
    return mMimeTypes;
}

void SieveImapInstance::setMimeTypes(const QStringList &mimeTypes)
{
    mMimeTypes = mimeTypes;
}

QStringList SieveImapInstance::capabilities() const
{
    return mCapabilities;
}

void SieveImapInstance::setCapabilities(const QStringList &capabilities)
{
    mCapabilities = capabilities;
}

QString SieveImapInstance::name() const
{
    return mName;
}

void SieveImapInstance::setName(const QString &name)
{
    mName = name;
}

QString SieveImapInstance::identifier() const
{
    return mIdentifier;
}

void SieveImapInstance::setIdentifier(const QString &identifier)
{
    mIdentifier = identifier;
}

SieveImapInstance::Status SieveImapInstance::status() const
{
    return mStatus;
}

void SieveImapInstance::setStatus(Status status)
{
    mStatus = status;
}

// The two lists compare element by element and in order, so the same MIME types listed in another
// order make two instances unequal.
bool SieveImapInstance::operator==(const SieveImapInstance &other) const
{
    return mName == other.mName && mIdentifier == other.mIdentifier && mStatus == other.mStatus && mMimeTypes == other.mMimeTypes
        && mCapabilities == other.mCapabilities;
}
