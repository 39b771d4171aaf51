/*
 * Keeps a pointer to the host's instance list in one process-wide object behind self() and
 * forwards lookups to it, so the host has to register before a lookup runs.
 */
#include "sieveimapinstanceinterfacemanager.h"
#include "sieveimapinstanceinterface.h"
#include "zsievecore_debug.h"

using namespace ZSieveCore;

Q_GLOBAL_STATIC(SieveImapInstanceInterfaceManager, s_sieveImapInstanceInterfaceManager)

class ZSieveCore::SieveImapInstanceInterfaceManagerPrivate
{
public:
    SieveImapInstanceInterface *mInterface = nullptr;
};

SieveImapInstanceInterfaceManager::SieveImapInstanceInterfaceManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SieveImapInstanceInterfaceManagerPrivate>())
{
}

SieveImapInstanceInterfaceManager::~SieveImapInstanceInterfaceManager()
{
    delete d->mInterface;
}

SieveImapInstanceInterfaceManager *SieveImapInstanceInterfaceManager::self()
{
    // Built on the first call; Q_GLOBAL_STATIC gives null once the object has been destroyed at
    // exit.
    return s_sieveImapInstanceInterfaceManager();
}

void SieveImapInstanceInterfaceManager::setSieveImapInstanceInterface(SieveImapInstanceInterface *interface)
{
    d->mInterface = interface;
}

SieveImapInstanceInterface *SieveImapInstanceInterfaceManager::sieveImapInstanceInterface() const
{
    return d->mInterface;
}

QList<SieveImapInstance> SieveImapInstanceInterfaceManager::sieveImapInstanceList() const
{
    if (!d->mInterface) {
        // Callers get the same empty list as from a host without instances; only this warning
        // tells the two apart.
        qCWarning(ZSIEVECORE_LOG) << " mInterface not defined";
        return {};
    }
    return d->mInterface->sieveImapInstances();
}
