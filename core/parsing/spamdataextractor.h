#pragma once

#include "genericinformationextractor.h"
#include "zsievecore_export.h"

namespace ZSieveCore
{
// Recognises the guard "not header :contains "X-Spam-Flag" "YES"" of an if whose block holds
// the vacation command: the reply is not sent for mail flagged as spam.
class ZSIEVECORE_TESTS_EXPORT SpamDataExtractor : public GenericInformationExtractor
{
public:
    SpamDataExtractor();

    // The guard was found, with the vacation command in its block.
    bool found() const;
};
}
