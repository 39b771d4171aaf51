#pragma once

#include "emptyscriptbuilder.h"
#include "zsievecore_export.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <set>

namespace ZSieveCore
{
/**
 * Walks a table of nodes along the parser's callbacks and stores the contents of the events
 * that match marked nodes: a pattern matcher over the stream of a parse, without a tree.
 *
 * Each callback becomes one event with a content text. The walk stands at one node; a node
 * matches an event when its level is -1 or the block level, its event is Any or the event,
 * and its content is none or equal to the event's, both in lower case. The walk then moves to
 * the node's next-if-matched node (storing the event's content under the node's key, when it
 * has one) or to its next-otherwise node, where the same event is tried again unless that node
 * was already tried for it.
 *
 * A string list of one entry means the same as the string alone, so it reaches the table as a
 * string argument.
 */
class ZSIEVECORE_TESTS_EXPORT GenericInformationExtractor : public EmptyScriptBuilder
{
public:
    enum BuilderEvent {
        Any = 0,
        TaggedArgument = 1,
        StringArgument = 2,
        NumberArgument = 3,
        CommandStart = 4,
        CommandEnd = 5,
        TestStart = 6,
        TestEnd = 7,
        TestListStart = 8,
        TestListEnd = 9,
        BlockStart = 10,
        BlockEnd = 11,
        StringListArgumentStart = 12,
        StringListEntry = 13,
        StringListArgumentEnd = 14,
    };

    struct StateNode {
        // The block level the node applies to, -1 for any.
        int depth;
        BuilderEvent event;
        // Null matches any content.
        const char *content;
        int nextIfMatch;
        int nextIfNoMatch;
        // Null stores nothing.
        const char *storeAs;
    };

    explicit GenericInformationExtractor(const QList<StateNode> &nodes);

    QList<StateNode> nodes() const;
    // What the walk stored, by key.
    QMap<QString, QString> results() const;
    unsigned currentNode() const;

    void taggedArgument(const QString &tag) override;
    void stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment) override;
    void numberArgument(quint64 number, char quantifier) override;
    void stringListArgumentStart() override;
    void stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment) override;
    void stringListArgumentEnd() override;
    void commandStart(const QString &identifier, int lineNumber) override;
    void commandEnd(int lineNumber) override;
    void testStart(const QString &identifier) override;
    void testEnd() override;
    void testListStart() override;
    void testListEnd() override;
    void blockStart(int lineNumber) override;
    void blockEnd(int lineNumber) override;
    void error(const ZSieve::Error &error) override;

private:
    void processEvent(BuilderEvent event, const QString &content = QString());
    bool matches(const StateNode &node, BuilderEvent event, const QString &content) const;
    // Passes on what a string list held back while it could still turn out to be one string.
    void releaseHeldList();

    QList<StateNode> mNodes;
    QMap<QString, QString> mResults;
    std::set<unsigned> mVisited;
    unsigned mCurrentNode = 0;
    int mLevel = 0;

    bool mHoldingList = false;
    QStringList mHeldEntries;
};
}
