#pragma once

#include "zsieveui_export.h"

#include <QString>
#include <QUrl>

namespace ZSieveUi
{
// Help on a Sieve keyword: the topic it belongs to, and the RFC page that defines the topic.
// The values are internal; nothing stores them.
enum class SieveHelpTopic {
    NoTopic = 0,
    Address,
    Body,
    CurrentDate,
    Date,
    Envelope,
    Environment,
    Exists,
    False,
    HasFlag,
    Header,
    Ihave,
    MailboxExists,
    MetadataExists,
    Metadata,
    ServerMetadataExists,
    ServerMetadata,
    Size,
    SpamTest,
    True,
    VirusTest,
    Not,
    AnyOf,
    AllOf,
    Break,
    Convert,
    Discard,
    Enclose,
    ExtractText,
    FileInto,
    Keep,
    Notify,
    Redirect,
    Reject,
    Replace,
    Return,
    Set,
    Stop,
    Vacation,
    GlobalVariable,
    Include,
    ForEveryPart,
    Copy,
    MBoxMetaData,
    SubAddress,
    EReject,
    ImapFlags,
    EditHeader,
};

// Exact, case-sensitive: "Header" has no topic.
ZSIEVEUI_EXPORT SieveHelpTopic helpTopicForKeyword(const QString &keyword);
// Empty for no topic and for topics without a page.
ZSIEVEUI_EXPORT QUrl helpUrlForTopic(SieveHelpTopic topic);
}
