/*
 * Finds the sender domain that guards a vacation command, using a table for the generic walk. The
 * walk stores the header, the domain and the command as it meets them, and domainName() answers
 * from these stored values once the script has been parsed.
 */
#include "domainrestrictiondataextractor.h"

namespace ZSieveCore
{
namespace
{
using E = GenericInformationExtractor::BuilderEvent;

// An address test with the domain and contains tags, in either order, over the from header;
// stores the domain.
const QList<GenericInformationExtractor::StateNode> table = {
    {0, E::CommandStart, "if", 1, 0, nullptr}, // 0
    {0, E::TestStart, "allof", 2, 3, nullptr}, // 1
    {0, E::TestListStart, nullptr, 3, 0, nullptr}, // 2
    {0, E::TestStart, "address", 4, 3, nullptr}, // 3
    {0, E::TaggedArgument, "domain", 5, 6, nullptr}, // 4
    {0, E::TaggedArgument, "contains", 8, 0, nullptr}, // 5
    {0, E::TaggedArgument, "contains", 7, 0, nullptr}, // 6
    {0, E::TaggedArgument, "domain", 8, 0, nullptr}, // 7
    {0, E::StringArgument, "from", 14, 9, "from"}, // 8
    {0, E::StringListArgumentStart, nullptr, 10, 0, nullptr}, // 9
    {0, E::StringListEntry, "from", 11, 12, "from"}, // 10
    {0, E::StringListEntry, nullptr, 11, 13, nullptr}, // 11
    {0, E::StringListArgumentEnd, nullptr, 0, 10, nullptr}, // 12
    {0, E::StringListArgumentEnd, nullptr, 14, 0, nullptr}, // 13
    {0, E::StringArgument, nullptr, 18, 15, "domainName"}, // 14
    {0, E::StringListArgumentStart, nullptr, 16, 0, nullptr}, // 15
    {0, E::StringListEntry, nullptr, 16, 17, "domainName"}, // 16
    {0, E::StringListArgumentEnd, nullptr, 18, 0, nullptr}, // 17
    {0, E::TestEnd, nullptr, 18, 20, nullptr}, // 18
    {0, E::Any, nullptr, 18, 0, nullptr}, // 19
    {0, E::BlockStart, nullptr, 21, 19, nullptr}, // 20
    {1, E::CommandStart, "vacation", 23, 21, "vacation"}, // 21
    {1, E::Any, nullptr, 23, 0, nullptr}, // 22
    {0, E::BlockEnd, nullptr, 24, 22, nullptr}, // 23
    {-1, E::Any, nullptr, 24, 24, nullptr}, // 24
};
}

// A bare address test skips the allof: node 1 fails and node 3 takes the same event. With :domain
// first the walk goes 4, 5, 8; with :contains first, node 4 fails and it goes 6, 7, 8. After the
// domain, nodes 18 to 20 pass over the remaining events until the block starts.
DomainRestrictionDataExtractor::DomainRestrictionDataExtractor()
    : GenericInformationExtractor(table)
{
}

QString DomainRestrictionDataExtractor::domainName() const
{
    // The domain is stored as soon as it is read, before the block is known. An if that holds only
    // a keep therefore leaves a domainName without "vacation", and the check below turns that into
    // an empty result.
    const QMap<QString, QString> stored = results();
    if (!stored.contains(QStringLiteral("vacation")) || !stored.contains(QStringLiteral("from"))) {
        return {};
    }
    return stored.value(QStringLiteral("domainName"));
}
}
