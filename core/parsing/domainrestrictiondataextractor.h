#pragma once

#include "genericinformationextractor.h"
#include "zsievecore_export.h"

namespace ZSieveCore
{
// Recognises the guard "address :domain :contains "from" "domain"" of an if whose block holds
// the vacation command: the reply goes only to senders of that domain.
class ZSIEVECORE_TESTS_EXPORT DomainRestrictionDataExtractor : public GenericInformationExtractor
{
public:
    DomainRestrictionDataExtractor();

    // The domain of the guard; empty when there is none before a vacation command.
    QString domainName() const;
};
}
