/*
 * Listens to the parser's callbacks and records the first require command, moving from
 * BeforeRequire through InRequire to RequireDone. A second, independent pair of flags follows the
 * unbroken run of requires at the start of the script. Nothing resets the state, so a new script
 * needs a new extractor.
 */
#include "requireextractor.h"
#include "extractorlog_p.h"

namespace ZSieveCore
{
void RequireExtractor::setParser(const ZSieve::Parser *parser)
{
    mParser = parser;
}

RequireExtractor::State RequireExtractor::state() const
{
    return mState;
}

bool RequireExtractor::found() const
{
    return mState == RequireDone;
}

QStringList RequireExtractor::requirements() const
{
    return mRequirements;
}

int RequireExtractor::firstLine() const
{
    return mFirstLine;
}

int RequireExtractor::lastLine() const
{
    return mLastLine;
}

ZSieve::SourceRange RequireExtractor::range() const
{
    return mRange;
}

ZSieve::SourceRange RequireExtractor::leadingRequiresRange() const
{
    return mLeadingRange;
}

void RequireExtractor::commandStart(const QString &identifier, int lineNumber)
{
    // Identifiers are case-insensitive: "REQUIRE" is a require command too.
    const bool require = identifier.compare(QLatin1String("require"), Qt::CaseInsensitive) == 0;
    // For require "a"; require "b"; keep; the requirements hold just a, while the leading range
    // ends up on the second command; keep then closes the run for good.
    if (!mLeadingRunOver) {
        mInLeadingRequire = require;
        mLeadingRunOver = !mInLeadingRequire;
    }
    if (mState == BeforeRequire && require) {
        mState = InRequire;
        mFirstLine = lineNumber;
    }
}

void RequireExtractor::commandEnd(int lineNumber)
{
    if (mInLeadingRequire) {
        mInLeadingRequire = false;
        if (mParser) {
            // Overwritten at each leading require, so the last one wins. The range must be fetched
            // now, while the parser still reports on this command.
            mLeadingRange = mParser->reportedRange();
        }
    }
    if (mState == InRequire) {
        mState = RequireDone;
        mLastLine = lineNumber;
        if (mParser) {
            mRange = mParser->reportedRange();
        }
    }
}

void RequireExtractor::stringArgument(const QString &string, bool, const QString &)
{
    if (mState == InRequire) {
        mRequirements.append(string);
    }
}

void RequireExtractor::stringListEntry(const QString &string, bool, const QString &)
{
    if (mState == InRequire) {
        mRequirements.append(string);
    }
}

void RequireExtractor::error(const ZSieve::Error &error)
{
    logParseError(error);
}
}
