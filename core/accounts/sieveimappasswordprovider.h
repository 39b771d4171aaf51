#pragma once

#include "zsievecore_export.h"

#include <QObject>
#include <QString>

namespace ZSieveCore
{
// The host's source of an account's passwords. requestPasswords() must, at once or later,
// make this object emit passwordsRequested() exactly once. The provider sees one request at
// a time: the next comes only after the previous one was answered, so every answer belongs
// to the request made last. While a request is out, the dynamic property "server" names the
// account's server.
class ZSIEVECORE_EXPORT SieveImapPasswordProvider : public QObject
{
    Q_OBJECT
public:
    explicit SieveImapPasswordProvider(QObject *parent = nullptr);
    ~SieveImapPasswordProvider() override;

    // identifier: the resource identifier of the account.
    virtual void requestPasswords(const QString &identifier) = 0;

Q_SIGNALS:
    // sievePassword goes with the IMAP user name; sieveCustomPassword with the separate Sieve
    // credentials and may be empty.
    void passwordsRequested(const QString &sievePassword, const QString &sieveCustomPassword);
};
}
