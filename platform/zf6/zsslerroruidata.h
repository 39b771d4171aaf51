#pragma once

#include "zf6_export.h"

#include <QList>
#include <QMetaType>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

class QSslSocket;

// What a TLS socket's handshake left behind, copied out of the socket so that it can cross
// threads and be shown later: the peer, its certificate chain, the errors, the cipher.
class ZF6_EXPORT ZSslErrorUiData
{
public:
    ZSslErrorUiData() = default;
    // The errors are the socket's handshake errors.
    explicit ZSslErrorUiData(const QSslSocket *socket);
    // For callers that collected the errors themselves.
    ZSslErrorUiData(const QSslSocket *socket, const QList<QSslError> &errors);

    QString host() const;
    QString ipAddress() const;
    QList<QSslCertificate> certificateChain() const;
    QList<QSslError> errors() const;
    QString cipher() const;
    QString protocol() const;
    int usedBits() const;
    int supportedBits() const;
    bool isEncrypted() const;

private:
    QString mHost;
    QString mIpAddress;
    QList<QSslCertificate> mCertificateChain;
    QList<QSslError> mErrors;
    QString mCipher;
    QString mProtocol;
    int mUsedBits = 0;
    int mSupportedBits = 0;
    bool mEncrypted = false;
};

Q_DECLARE_METATYPE(ZSslErrorUiData)
