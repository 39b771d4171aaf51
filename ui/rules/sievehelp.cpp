/*
 * Maps Sieve keywords to help topics and topics to web pages, both from one constant table. A
 * caller with a keyword first asks for its topic and then for that topic's URL. Each step is a
 * linear search that stops at the first match, and a failed search gives NoTopic or an empty URL
 * instead of an error.
 */
#include "sievehelp.h"

#include <iterator>

namespace ZSieveUi
{
namespace
{
// One row of the table. The fragment is looked at first, then the page, so a row with a fragment
// leaves the page at 0.
struct HelpEntry {
    QStringView keyword;
    SieveHelpTopic topic;
    const char *rfc; // nullptr: the topic has no page
    int page; // 0: the RFC as a whole
    const char *fragment; // a section in place of a page
};

// Keywords and topics each occur once, and keywords are compared whole, so the order of rows does
// not matter: "metadataexists" cannot be taken for "metadata". A new topic needs a row here, or
// its keyword is not found and its URL stays empty.
constexpr HelpEntry kHelp[] = {
    {u"address", SieveHelpTopic::Address, "5228", 16, nullptr},
    {u"body", SieveHelpTopic::Body, "5173", 0, nullptr},
    {u"currentdate", SieveHelpTopic::CurrentDate, "5260", 6, nullptr},
    {u"date", SieveHelpTopic::Date, "5260", 4, nullptr},
    {u"envelope", SieveHelpTopic::Envelope, "3028", 24, nullptr},
    {u"environment", SieveHelpTopic::Environment, "5183", 0, nullptr},
    {u"exists", SieveHelpTopic::Exists, "3028", 25, nullptr},
    {u"false", SieveHelpTopic::False, "3028", 25, nullptr},
    {u"hasflag", SieveHelpTopic::HasFlag, "5232", 5, nullptr},
    {u"header", SieveHelpTopic::Header, "5228", 9, nullptr},
    {u"ihave", SieveHelpTopic::Ihave, "5463", 0, nullptr},
    {u"mailboxexists", SieveHelpTopic::MailboxExists, "5490", 2, nullptr},
    {u"metadataexists", SieveHelpTopic::MetadataExists, "5490", 6, nullptr},
    {u"metadata", SieveHelpTopic::Metadata, "5490", 5, nullptr},
    {u"servermetadataexists", SieveHelpTopic::ServerMetadataExists, "5490", 4, nullptr},
    {u"servermetadata", SieveHelpTopic::ServerMetadata, "5490", 5, nullptr},
    {u"size", SieveHelpTopic::Size, "3028", 26, nullptr},
    {u"spamtest", SieveHelpTopic::SpamTest, "3685", 3, nullptr},
    {u"true", SieveHelpTopic::True, "3028", 26, nullptr},
    {u"virustest", SieveHelpTopic::VirusTest, "3685", 4, nullptr},
    {u"not", SieveHelpTopic::Not, "3028", 26, nullptr},
    {u"anyof", SieveHelpTopic::AnyOf, "3028", 24, nullptr},
    {u"allof", SieveHelpTopic::AllOf, "3028", 23, nullptr},
    {u"break", SieveHelpTopic::Break, "5703", 3, nullptr},
    {u"convert", SieveHelpTopic::Convert, nullptr, 0, nullptr},
    {u"discard", SieveHelpTopic::Discard, "3028", 22, nullptr},
    {u"enclose", SieveHelpTopic::Enclose, "5703", 10, nullptr},
    {u"extracttext", SieveHelpTopic::ExtractText, "5703", 11, nullptr},
    {u"fileinto", SieveHelpTopic::FileInto, "3028", 20, nullptr},
    {u"keep", SieveHelpTopic::Keep, "3028", 21, nullptr},
    {u"notify", SieveHelpTopic::Notify, "5435", 3, nullptr},
    {u"redirect", SieveHelpTopic::Redirect, "3028", 20, nullptr},
    {u"reject", SieveHelpTopic::Reject, "3028", 20, nullptr},
    {u"replace", SieveHelpTopic::Replace, "5703", 8, nullptr},
    {u"return", SieveHelpTopic::Return, "6609", 7, nullptr},
    {u"set", SieveHelpTopic::Set, "5229", 0, nullptr},
    {u"stop", SieveHelpTopic::Stop, "3028", 19, nullptr},
    {u"vacation", SieveHelpTopic::Vacation, "5230", 3, nullptr},
    {u"globalvariable", SieveHelpTopic::GlobalVariable, "5229", 0, nullptr},
    {u"include", SieveHelpTopic::Include, "6609", 4, nullptr},
    {u"foreverypart", SieveHelpTopic::ForEveryPart, "5703", 3, nullptr},
    {u"copy", SieveHelpTopic::Copy, "3894", 0, nullptr},
    {u"mboxmetadata", SieveHelpTopic::MBoxMetaData, "5490", 2, nullptr},
    {u"subaddress", SieveHelpTopic::SubAddress, "5233", 0, nullptr},
    {u"ereject", SieveHelpTopic::EReject, "5429", 0, "section-2.1"},
    {u"imapflags", SieveHelpTopic::ImapFlags, "5232", 0, nullptr},
    {u"editheader", SieveHelpTopic::EditHeader, "5293", 0, nullptr},
};

// Ends in "rfc" without a separator, because the number from the table is appended directly.
const char kRfcSite[] = "https://datatracker.ietf.org/doc/html/rfc";
}

SieveHelpTopic helpTopicForKeyword(const QString &keyword)
{
    for (const HelpEntry &entry : kHelp) {
        if (entry.keyword == keyword) {
            return entry.topic;
        }
    }
    // Reached for an empty keyword too, since no row has one.
    return SieveHelpTopic::NoTopic;
}

QUrl helpUrlForTopic(SieveHelpTopic topic)
{
    for (const HelpEntry &entry : kHelp) {
        // A row without an RFC is passed over, so "convert" has a topic but ends at the empty URL
        // below. NoTopic matches no row and ends there as well.
        if (entry.topic != topic || !entry.rfc) {
            continue;
        }
        QUrl url(QLatin1String(kRfcSite) + QLatin1String(entry.rfc));
        // For "ereject" the URL ends in rfc5429#section-2.1, for "size" in rfc3028#page-26. "body"
        // has neither fragment nor page, so its URL ends in rfc5173 and opens the document at its
        // start.
        if (entry.fragment) {
            url.setFragment(QLatin1String(entry.fragment));
        } else if (entry.page > 0) {
            url.setFragment(QStringLiteral("page-%1").arg(entry.page));
        }
        return url;
    }
    return {};
}
}
