#pragma once

#include "zsievecore_export.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace ZSieveCore
{
// One resource instance of the host, as the host describes it.
class ZSIEVECORE_EXPORT SieveImapInstance
{
public:
    // The host assigns the values; the libraries look only at Unusable.
    enum Status : quint8 {
        Unusable = 2,
    };

    SieveImapInstance();

    QStringList mimeTypes() const;
    void setMimeTypes(const QStringList &mimeTypes);

    QStringList capabilities() const;
    void setCapabilities(const QStringList &capabilities);

    QString name() const;
    void setName(const QString &name);

    // The key for D-Bus and for password requests.
    QString identifier() const;
    void setIdentifier(const QString &identifier);

    Status status() const;
    void setStatus(Status status);

    bool operator==(const SieveImapInstance &other) const;

private:
    QStringList mMimeTypes;
    QStringList mCapabilities;
    QString mName;
    QString mIdentifier;
    Status mStatus = Status(0);
};
}

Q_DECLARE_METATYPE(ZSieveCore::SieveImapInstance)
