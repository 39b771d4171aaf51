#include "sieveimapinstanceinterfacemanager.h"
#include "sieveimapinstanceinterface.h"
#include "zsievecore_debug.h"

using namespace ZSieveCore;

Q_GLOBAL_STATIC(SieveImapInstanceInterfaceManager, s_sieveImapInstanceInterfaceManager)

SieveImapInstanceInterfaceManager::SieveImapInstanceInterfaceManager(QObject *parent)
    : QObject(parent)
{
}

SieveImapInstanceInterfaceManager::~SieveImapInstanceInterfaceManager()
{
    delete mInterface;
}

SieveImapInstanceInterfaceManager *SieveImapInstanceInterfaceManager::self()
{
    return s_sieveImapInstanceInterfaceManager();
}

void SieveImapInstanceInterfaceManager::setSieveImapInstanceInterface(SieveImapInstanceInterface *interface)
{
    mInterface = interface;
}

SieveImapInstanceInterface *SieveImapInstanceInterfaceManager::sieveImapInstanceInterface() const
{
    return mInterface;
}

QList<SieveImapInstance> SieveImapInstanceInterfaceManager::sieveImapInstanceList() const
{
    if (!mInterface) {
        qCWarning(ZSIEVECORE_LOG) << " mInterface not defined";
        return {};
    }
    return mInterface->sieveImapInstances();
}
