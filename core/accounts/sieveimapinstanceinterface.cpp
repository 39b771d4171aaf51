/*
 * Gives a host's list class its fallback: without an override, a lookup logs a warning and returns
 * no instances.
 */
#include "sieveimapinstanceinterface.h"
#include "zsievecore_debug.h"

using namespace ZSieveCore;

SieveImapInstanceInterface::SieveImapInstanceInterface() = default;

SieveImapInstanceInterface::~SieveImapInstanceInterface() = default;

QList<SieveImapInstance> SieveImapInstanceInterface::sieveImapInstances()
{
    qCWarning(ZSIEVECORE_LOG) << "Need to reimplement in subclass";
    return {};
}
