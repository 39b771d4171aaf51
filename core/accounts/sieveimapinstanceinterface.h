#pragma once

#include "sieveimapinstance.h"
#include "zsievecore_export.h"

#include <QList>

namespace ZSieveCore
{
// The host's list of resource instances; the host derives from it and registers it with
// SieveImapInstanceInterfaceManager.
class ZSIEVECORE_EXPORT SieveImapInstanceInterface
{
public:
    SieveImapInstanceInterface();
    virtual ~SieveImapInstanceInterface();

    virtual QList<SieveImapInstance> sieveImapInstances();

private:
    Q_DISABLE_COPY(SieveImapInstanceInterface)
};
}
