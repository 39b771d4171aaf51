/*
 * Describes, as a table of parser events, an if whose negated header test guards a vacation
 * command, and leaves the matching to GenericInformationExtractor. The last column of the table
 * names the keys under which matched values are kept. A value written as a single string and one
 * written as a list entry share a key, so found() need not know which form the script used.
 */
#include "spamdataextractor.h"

namespace ZSieveCore
{
namespace
{
using E = GenericInformationExtractor::BuilderEvent;

// A negated header test with the contains tag over the X-Spam-Flag header and the value YES,
// followed by a block holding the vacation command.
const QList<GenericInformationExtractor::StateNode> table = {
    {0, E::CommandStart, "if", 1, 0, nullptr}, // 0
    {0, E::TestStart, "allof", 2, 3, nullptr}, // 1
    {0, E::TestListStart, nullptr, 3, 0, nullptr}, // 2
    {0, E::TestStart, "not", 4, 3, nullptr}, // 3
    {0, E::TestStart, "header", 5, 3, nullptr}, // 4
    {0, E::TaggedArgument, "contains", 6, 0, nullptr}, // 5
    {0, E::StringArgument, "x-spam-flag", 12, 7, "x-spam-flag"}, // 6
    {0, E::StringListArgumentStart, nullptr, 8, 0, nullptr}, // 7
    {0, E::StringListEntry, "x-spam-flag", 9, 10, "x-spam-flag"}, // 8
    {0, E::StringListEntry, nullptr, 9, 11, nullptr}, // 9
    {0, E::StringListArgumentEnd, nullptr, 0, 8, nullptr}, // 10
    {0, E::StringListArgumentEnd, nullptr, 12, 0, nullptr}, // 11
    {0, E::StringArgument, "yes", 18, 13, "spam-flag-yes"}, // 12
    {0, E::StringListArgumentStart, nullptr, 14, 0, nullptr}, // 13
    {0, E::StringListEntry, "yes", 15, 16, "spam-flag-yes"}, // 14
    {0, E::StringListEntry, nullptr, 15, 17, nullptr}, // 15
    {0, E::StringListArgumentEnd, nullptr, 0, 14, nullptr}, // 16
    {0, E::StringListArgumentEnd, nullptr, 18, 0, nullptr}, // 17
    {0, E::TestEnd, nullptr, 21, 20, nullptr}, // 18
    {0, E::Any, nullptr, 21, 0, nullptr}, // 19
    {0, E::TestListEnd, nullptr, 21, 19, nullptr}, // 20
    {0, E::BlockStart, nullptr, 22, 18, nullptr}, // 21
    {1, E::CommandStart, "vacation", 24, 22, "vacation"}, // 22
    {1, E::Any, nullptr, 24, 0, nullptr}, // 23
    {0, E::BlockEnd, nullptr, 25, 23, nullptr}, // 24
    {-1, E::Any, nullptr, 25, 25, nullptr}, // 25
};
}

// The table is filled during static initialisation of this file, so no extractor may be built from
// a static initialiser elsewhere, which could run first.
SpamDataExtractor::SpamDataExtractor()
    : GenericInformationExtractor(table)
{
}

bool SpamDataExtractor::found() const
{
    const QMap<QString, QString> stored = results();
    // The keys must match the last column of the table letter for letter. All three are needed:
    // header name and value alone would not show that the block holds a vacation command.
    return stored.contains(QStringLiteral("x-spam-flag")) && stored.contains(QStringLiteral("spam-flag-yes")) && stored.contains(QStringLiteral("vacation"));
}
}
