/*
 * Supplies only construction and destruction; answering a password request is the subclass's part.
 */
#include "sieveimappasswordprovider.h"

using namespace ZSieveCore;

SieveImapPasswordProvider::SieveImapPasswordProvider(QObject *parent)
    : QObject(parent)
{
}

SieveImapPasswordProvider::~SieveImapPasswordProvider() = default;
