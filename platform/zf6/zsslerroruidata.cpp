/*
 * Takes a snapshot of a TLS socket in the constructor; the getters read only the copied members
 * and never go back to the socket. Its data feeds the certificate question in ZSslUi.
 */
#include "zsslerroruidata.h"

#include <QSslCipher>
#include <QSslSocket>

// A null socket is allowed and yields an empty error list.
ZSslErrorUiData::ZSslErrorUiData(const QSslSocket *socket)
    : ZSslErrorUiData(socket, socket ? socket->sslHandshakeErrors() : QList<QSslError>())
{
}

ZSslErrorUiData::ZSslErrorUiData(const QSslSocket *socket, const QList<QSslError> &errors)
    : mErrors(errors)
{
    // Without a socket the given errors are kept, while the other members stay at their defaults,
    // so the connection counts as not encrypted.
    if (!socket) {
        return;
    }
    // A verify name set on the socket is the name the certificate was checked against, so it takes
    // precedence over the name connected to.
    mHost = socket->peerVerifyName().isEmpty() ? socket->peerName() : socket->peerVerifyName();
    mIpAddress = socket->peerAddress().toString();
    mCertificateChain = socket->peerCertificateChain();
    const QSslCipher cipher = socket->sessionCipher();
    mCipher = cipher.name();
    mProtocol = cipher.protocolString();
    mUsedBits = cipher.usedBits();
    mSupportedBits = cipher.supportedBits();
    mEncrypted = socket->isEncrypted();
}

QString ZSslErrorUiData::host() const
{
    return mHost;
}

QString ZSslErrorUiData::ipAddress() const
{
    return mIpAddress;
}

QList<QSslCertificate> ZSslErrorUiData::certificateChain() const
{
    return mCertificateChain;
}

QList<QSslError> ZSslErrorUiData::errors() const
{
    return mErrors;
}

QString ZSslErrorUiData::cipher() const
{
    return mCipher;
}

QString ZSslErrorUiData::protocol() const
{
    return mProtocol;
}

int ZSslErrorUiData::usedBits() const
{
    return mUsedBits;
}

int ZSslErrorUiData::supportedBits() const
{
    return mSupportedBits;
}

bool ZSslErrorUiData::isEncrypted() const
{
    return mEncrypted;
}
