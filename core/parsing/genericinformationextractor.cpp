/*
 * Turns parser callbacks into events and moves a single position through the node table with them.
 * Most callbacks go straight to processEvent(), which asks matches() and follows the links of the
 * nodes. String lists take a detour: their start and first entry are held back until it is clear
 * whether a second entry follows. Position, block level and results last for the object's
 * lifetime, so each script needs a new extractor.
 */
#include "genericinformationextractor.h"
#include "zsievecore_debug.h"

namespace ZSieveCore
{
GenericInformationExtractor::GenericInformationExtractor(const QList<StateNode> &nodes)
    : mNodes(nodes)
{
}

QList<GenericInformationExtractor::StateNode> GenericInformationExtractor::nodes() const
{
    return mNodes;
}

QMap<QString, QString> GenericInformationExtractor::results() const
{
    return mResults;
}

unsigned GenericInformationExtractor::currentNode() const
{
    return mCurrentNode;
}

bool GenericInformationExtractor::matches(const StateNode &node, BuilderEvent event, const QString &content) const
{
    if (node.depth != -1 && node.depth != mLevel) {
        return false;
    }
    if (node.event != Any && node.event != event) {
        return false;
    }
    // Only the comparison ignores case; processEvent() stores the content as it was written.
    return !node.content || content.toLower() == QString::fromLatin1(node.content).toLower();
}

void GenericInformationExtractor::processEvent(BuilderEvent event, const QString &content)
{
    // Every retry goes to a node not yet tried for this event, so the loop ends within the
    // table's size.
    for (;;) {
        // A link that leaves the table sends the walk back to node 0 and drops the event. A
        // negative link ends up here too, as it becomes a huge unsigned number.
        if (mCurrentNode >= unsigned(mNodes.size())) {
            mCurrentNode = 0;
            break;
        }
        mVisited.insert(mCurrentNode);
        const StateNode &node = mNodes.at(mCurrentNode);
        const bool matched = matches(node, event, content);
        const unsigned previous = mCurrentNode;
        mCurrentNode = unsigned(matched ? node.nextIfMatch : node.nextIfNoMatch);
        qCDebug(ZSIEVECORE_LOG) << (matched ? "found:" : "not found:") << previous << "->" << mCurrentNode;
        if (matched) {
            if (node.storeAs) {
                // A later match under the same key replaces the earlier text.
                mResults.insert(QString::fromLatin1(node.storeAs), content);
            }
            break;
        }
        // The walk stays at the node it has come back to. A node that names itself as its
        // next-otherwise node, like node 3 of the date table, thus waits there until its event
        // comes.
        if (mVisited.count(mCurrentNode)) {
            break;
        }
    }
    mVisited.clear();
}

// Does nothing once the list has been released, so callers need not check first.
void GenericInformationExtractor::releaseHeldList()
{
    if (!mHoldingList) {
        return;
    }
    mHoldingList = false;
    processEvent(StringListArgumentStart);
    for (const QString &entry : std::as_const(mHeldEntries)) {
        processEvent(StringListEntry, entry);
    }
    mHeldEntries.clear();
}

void GenericInformationExtractor::taggedArgument(const QString &tag)
{
    processEvent(TaggedArgument, tag);
}

void GenericInformationExtractor::stringArgument(const QString &string, bool, const QString &)
{
    processEvent(StringArgument, string);
}

void GenericInformationExtractor::numberArgument(quint64 number, char)
{
    // The table sees only the number as decimal text; the quantifier is not passed on.
    processEvent(NumberArgument, QString::number(number));
}

void GenericInformationExtractor::stringListArgumentStart()
{
    mHoldingList = true;
    mHeldEntries.clear();
}

void GenericInformationExtractor::stringListEntry(const QString &string, bool, const QString &)
{
    // For a list of "a" and "b", "a" is held here; "b" then releases the list start and "a" before
    // it is processed itself. Further entries go straight through.
    if (mHoldingList && mHeldEntries.isEmpty()) {
        mHeldEntries.append(string);
        return;
    }
    releaseHeldList();
    processEvent(StringListEntry, string);
}

void GenericInformationExtractor::stringListArgumentEnd()
{
    // A list of just "a" arrives as the string argument "a", without start or end. An empty list
    // holds no entry and falls through, giving a start and an end.
    if (mHoldingList && mHeldEntries.size() == 1) {
        mHoldingList = false;
        processEvent(StringArgument, mHeldEntries.takeFirst());
        return;
    }
    releaseHeldList();
    processEvent(StringListArgumentEnd);
}

void GenericInformationExtractor::commandStart(const QString &identifier, int)
{
    processEvent(CommandStart, identifier);
}

void GenericInformationExtractor::commandEnd(int)
{
    processEvent(CommandEnd);
}

void GenericInformationExtractor::testStart(const QString &identifier)
{
    processEvent(TestStart, identifier);
}

void GenericInformationExtractor::testEnd()
{
    processEvent(TestEnd);
}

void GenericInformationExtractor::testListStart()
{
    processEvent(TestListStart);
}

void GenericInformationExtractor::testListEnd()
{
    processEvent(TestListEnd);
}

void GenericInformationExtractor::blockStart(int)
{
    processEvent(BlockStart);
    // Raised after the event, and lowered before it in blockEnd(), so both ends of an outermost
    // block have level 0 and the commands inside it level 1.
    ++mLevel;
}

void GenericInformationExtractor::blockEnd(int)
{
    --mLevel;
    processEvent(BlockEnd);
}

void GenericInformationExtractor::error(const ZSieve::Error &)
{
    // The walk starts over and a half-read list is dropped, but results stored before the error
    // stay readable.
    mCurrentNode = 0;
    mHoldingList = false;
    mHeldEntries.clear();
}
}
