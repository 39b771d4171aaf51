#pragma once

#include "sieveimapinstance.h"
#include "zsievecore_export.h"

#include <QList>
#include <QObject>

#include <memory>

namespace ZSieveCore
{
class SieveImapInstanceInterface;
class SieveImapInstanceInterfaceManagerPrivate;

// Where the host registers its list of resource instances, once, before any account lookup.
class ZSIEVECORE_EXPORT SieveImapInstanceInterfaceManager : public QObject
{
    Q_OBJECT
public:
    explicit SieveImapInstanceInterfaceManager(QObject *parent = nullptr);
    ~SieveImapInstanceInterfaceManager() override;

    static SieveImapInstanceInterfaceManager *self();

    // Takes ownership. A later call replaces the pointer; only the last one registered is deleted here.
    void setSieveImapInstanceInterface(SieveImapInstanceInterface *interface);
    SieveImapInstanceInterface *sieveImapInstanceInterface() const;

    QList<SieveImapInstance> sieveImapInstanceList() const;

private:
    std::unique_ptr<SieveImapInstanceInterfaceManagerPrivate> const d;
};
}
