/*
 * Follows the parser's callbacks through a small state machine to collect a script's vacation
 * command, its mail action and the if around it. An if met while Searching becomes the watched if;
 * its test is read up to its block, and commandStart() checks what the block holds. blockEnd()
 * then decides whether that if belongs to the reply, which selects the range blockRange() returns.
 * A later vacation command replaces an earlier one.
 */
#include "vacationdataextractor.h"
#include "extractorlog_p.h"

#include <limits>

namespace ZSieveCore
{
void VacationDataExtractor::setParser(const ZSieve::Parser *parser)
{
    mParser = parser;
}

ZSieve::SourceRange VacationDataExtractor::reported() const
{
    // Without a parser the ranges stay default ones, while the line numbers are still collected.
    return mParser ? mParser->reportedRange() : ZSieve::SourceRange();
}

VacationDataExtractor::State VacationDataExtractor::state() const
{
    return mState;
}

bool VacationDataExtractor::found() const
{
    // Stays false for a vacation command that was started but whose end was not reported.
    return mState == VacationDone;
}

int VacationDataExtractor::notificationInterval() const
{
    return mNotificationInterval;
}

QString VacationDataExtractor::messageText() const
{
    return mMessageText;
}

QString VacationDataExtractor::subject() const
{
    return mSubject;
}

QStringList VacationDataExtractor::aliases() const
{
    return mAliases;
}

bool VacationDataExtractor::active() const
{
    return mActive;
}

bool VacationDataExtractor::inIfBlock() const
{
    // Goes back to false when the watched if closes, even if it held the reply; foundInBlock()
    // keeps its value.
    return mInIfBlock;
}

bool VacationDataExtractor::foundInBlock() const
{
    return mFoundInBlock;
}

int VacationDataExtractor::blockLevel() const
{
    return mBlockLevel;
}

QString VacationDataExtractor::ifComment() const
{
    return mIfComment;
}

int VacationDataExtractor::firstLine() const
{
    return mFirstLine;
}

int VacationDataExtractor::lastLine() const
{
    return mLastLine;
}

VacationUtils::MailAction VacationDataExtractor::mailAction() const
{
    return mMailAction;
}

int VacationDataExtractor::actionContext() const
{
    return mActionContext;
}

QString VacationDataExtractor::mailActionRecipient() const
{
    return mMailActionRecipient;
}

namespace
{
// Sieve identifiers and tags are case-insensitive: the server takes "VACATION" and "If".
bool is(const QString &identifier, QLatin1StringView name)
{
    return identifier.compare(name, Qt::CaseInsensitive) == 0;
}
}

ZSieve::SourceRange VacationDataExtractor::blockRange() const
{
    return mIfHoldsReply && mIfIsGuard ? mIfRange : mVacationRange;
}

bool VacationDataExtractor::guardedByIf() const
{
    return mIfHoldsReply && mIfIsGuard;
}

ZSieve::SourceRange VacationDataExtractor::switchedOffRule() const
{
    // In "if false { vacation; keep; }" the keep makes the if more than a guard, so this gives the
    // range of the if and blockRange() that of the vacation command.
    return mIfHoldsReply && !mIfIsGuard && mIfTestIsFalse ? mIfRange : ZSieve::SourceRange();
}

// A command after the reply is the reply's own action while it stands in the block that
// holds the reply; after a reply at the top level, anywhere.
bool VacationDataExtractor::vacationInScope() const
{
    return !mFoundInBlock || (mBlockLevel > 0 && !mVacationBlockClosed);
}

// Runs for each vacation command that is taken up, so that a later one does not inherit the text,
// aliases or recipient of the one before.
void VacationDataExtractor::startVacation()
{
    mState = Searching;
    mMailAction = VacationUtils::Keep;
    mMailActionRecipient.clear();
    mMessageText.clear();
    mAliases.clear();
    mNotificationInterval = 0;

    mState = InVacation;
    mFoundInBlock = mBlockLevel > 0;
    // commandEnd() compares against this level to tell the end of the vacation command from that
    // of a command nested in it.
    mVacationLevel = mBlockLevel;
    mVacationBlockClosed = false;
    mActionMayFollow = false;
    mInFollowingAction = false;
    mVacationRange.begin = reported().begin;
}

void VacationDataExtractor::commandStart(const QString &identifier, int lineNumber)
{
    // Read before the flag is cleared on the next line: any command uses the chance up. In
    // "vacation; keep; redirect" the redirect still becomes the mail action, but it does not widen
    // mVacationRange.
    const bool mayBeFollowingAction = mActionMayFollow && mBlockLevel == mVacationLevel;
    mActionMayFollow = false;

    // An if followed by elsif or else is never taken out of its chain.
    if (mAwaitingChain) {
        // Only the very next command can continue the chain, so the flag is dropped whatever that
        // command is.
        mAwaitingChain = false;
        if (mBlockLevel == mIfLevel && (is(identifier, QLatin1String("elsif")) || is(identifier, QLatin1String("else")))) {
            mIfIsGuard = false;
        }
    }
    // The watched if is the reply's own only while its block holds nothing but the reply and
    // the redirect or discard right after it.
    if (mInIfBlock && mBlockLevel > mIfLevel) {
        // The reply must stand directly in the block of the if, one level below it. A nested if is
        // neither reply nor action, so it makes the body no guard.
        const bool reply = is(identifier, QLatin1String("vacation")) && mState != VacationDone && mBlockLevel == mIfLevel + 1;
        const bool action = (is(identifier, QLatin1String("redirect")) || is(identifier, QLatin1String("discard"))) && mayBeFollowingAction && !mFollowingActionSeen;
        if (action) {
            mFollowingActionSeen = true;
        } else if (!reply) {
            mIfBodyIsGuard = false;
        }
    }

    // An if nested in the watched one, or one that follows a finished reply, is not watched,
    // because the state is then no longer Searching.
    if (is(identifier, QLatin1String("if")) && mState == Searching) {
        mState = InIfTest;
        mFirstLine = lineNumber;
        mInIfBlock = true;
        mIfLevel = mBlockLevel;
        mIfRange.begin = reported().begin;
        mReadingIfTest = true;
        mIfTest.clear();
        mIfBodyIsGuard = true;
        mFollowingActionSeen = false;
    }
    if (mState == VacationDone && vacationInScope()) {
        if (is(identifier, QLatin1String("redirect"))) {
            // taggedArgument() turns this into CopyTo if a copy tag follows, and stringArgument()
            // takes the recipient while mActionContext is set.
            mMailAction = VacationUtils::Redirect;
            mActionContext = InRedirect;
            mInFollowingAction = mayBeFollowingAction;
        } else if (is(identifier, QLatin1String("discard"))) {
            mMailAction = VacationUtils::Discard;
            mInFollowingAction = mayBeFollowingAction;
        } else if (is(identifier, QLatin1String("vacation"))) {
            // A second reply in the watched if's block: the block still starts at the if.
            if (!mInIfBlock) {
                mFirstLine = lineNumber;
                mIfHoldsReply = false;
            }
            startVacation();
        }
    } else if (is(identifier, QLatin1String("vacation"))) {
        // Reached with no finished reply, or with one whose block has closed. In the state
        // InIfTest the first line stays that of the if.
        if (mState != InIfTest) {
            mFirstLine = lineNumber;
            mIfHoldsReply = false;
        }
        startVacation();
    }
}

void VacationDataExtractor::commandEnd(int lineNumber)
{
    switch (mState) {
    // The waiting states count as well, so a vacation command that ends right after a tag without
    // its value is still completed.
    case InVacation:
    case AwaitDays:
    case AwaitAddresses:
    case AwaitSubject:
        // The end of a command in a block the vacation command (wrongly) has is not its own.
        if (mBlockLevel != mVacationLevel) {
            break;
        }
        mState = VacationDone;
        mLastLine = lineNumber;
        mVacationRange.end = reported().end;
        mActionMayFollow = true;
        break;
    default:
        // Widens the range to the end of a redirect or discard that came directly after the reply;
        // the level check skips commands nested in it.
        if (mInFollowingAction && mBlockLevel == mVacationLevel) {
            mVacationRange.end = reported().end;
            mInFollowingAction = false;
        }
        break;
    }
    mActionContext = 0;
}

void VacationDataExtractor::taggedArgument(const QString &tag)
{
    if (mReadingIfTest) {
        mIfTest.tag(tag);
    }
    if (mActionContext == InRedirect && is(tag, QLatin1String("copy"))) {
        mMailAction = VacationUtils::CopyTo;
    }
    if (mState == InVacation) {
        // Each of these tags makes the next value go to its own field; once that value is read,
        // the state returns to InVacation.
        if (is(tag, QLatin1String("addresses"))) {
            mState = AwaitAddresses;
        } else if (is(tag, QLatin1String("subject"))) {
            mState = AwaitSubject;
        } else if (is(tag, QLatin1String("days"))) {
            mState = AwaitDays;
        }
    }
}

void VacationDataExtractor::stringArgument(const QString &string, bool, const QString &)
{
    if (mReadingIfTest) {
        mIfTest.string(string);
    }
    switch (mState) {
    case InVacation:
        // The last plain string wins. The value of a tag not handled in taggedArgument() lands
        // here too, and is overwritten by the reply text after it.
        mMessageText = string;
        break;
    case AwaitAddresses:
        mAliases.append(string);
        mState = InVacation;
        break;
    case AwaitSubject:
        mSubject = string;
        mState = InVacation;
        break;
    default:
        break;
    }
    if (mActionContext == InRedirect) {
        mMailActionRecipient = string;
    }
}

void VacationDataExtractor::numberArgument(quint64 number, char)
{
    if (mReadingIfTest) {
        mIfTest.number(number);
    }
    if (mState == AwaitDays) {
        constexpr quint64 largest = std::numeric_limits<int>::max();
        // Clamped before the cast, which would otherwise change the value: 5000000000 days becomes
        // 2147483647.
        mNotificationInterval = static_cast<int>(std::min(number, largest));
        mState = InVacation;
    }
}

void VacationDataExtractor::stringListArgumentStart()
{
    if (mReadingIfTest) {
        mIfTest.listStart();
    }
}

void VacationDataExtractor::stringListEntry(const QString &string, bool, const QString &)
{
    if (mReadingIfTest) {
        mIfTest.listEntry(string);
    }
    if (mState == AwaitAddresses) {
        // The state stays AwaitAddresses until the list ends, so that every entry is taken, not
        // just the first.
        mAliases.append(string);
    }
}

void VacationDataExtractor::stringListArgumentEnd()
{
    if (mReadingIfTest) {
        mIfTest.listEnd();
    }
    if (mState == AwaitAddresses) {
        mState = InVacation;
    }
}

void VacationDataExtractor::testStart(const QString &identifier)
{
    if (mReadingIfTest) {
        mIfTest.testStart(identifier);
    }
    if (mState != InIfTest) {
        return;
    }
    // Other tests leave mActive as it is. Clearing the comment drops what was collected before the
    // test, so only comments after it remain.
    if (is(identifier, QLatin1String("true"))) {
        mActive = true;
        mIfComment.clear();
    } else if (is(identifier, QLatin1String("false"))) {
        mActive = false;
        mIfComment.clear();
    }
}

void VacationDataExtractor::testEnd()
{
    if (mReadingIfTest) {
        mIfTest.testEnd();
    }
}

void VacationDataExtractor::hashComment(const QString &comment)
{
    if (mState == InIfTest) {
        // Several comments are joined in order, with no separator added here.
        mIfComment += comment;
    }
}

void VacationDataExtractor::blockStart(int)
{
    // The block of the if opens at the if's own level, so this comparison must come before the
    // increment. The test is complete here, and later arguments belong to the body.
    if (mReadingIfTest && mBlockLevel == mIfLevel) {
        mReadingIfTest = false;
        mIfTestIsGuard = SieveTests::isReplyGuard(mIfTest.test());
        mIfTestIsFalse = mIfTest.test().identifier == QLatin1String("false");
    }
    ++mBlockLevel;
}

void VacationDataExtractor::blockEnd(int lineNumber)
{
    // Lowered first, so that the level is that of the command owning the block. With an if at
    // level 0 and the reply at level 1, closing gives 0: below mVacationLevel and equal to
    // mIfLevel.
    --mBlockLevel;
    // An enclosing block that closes also rules out an elsif or else for an if inside it.
    mAwaitingChain = false;
    if (mState == VacationDone && mBlockLevel < mVacationLevel) {
        mVacationBlockClosed = true;
    }
    // The watched if ends with its own block, at whatever level the if stands.
    if (!mInIfBlock || mBlockLevel != mIfLevel) {
        return;
    }
    if (mState != VacationDone) {
        // That if held no vacation command.
        mActive = true;
        mIfComment.clear();
        // Lets the next if of the script be watched in turn.
        mState = Searching;
        mInIfBlock = false;
    } else if (mInIfBlock) {
        mLastLine = lineNumber;
        mIfRange.end = reported().end;
        mInIfBlock = false;
        mIfHoldsReply = true;
        // Combines the verdict on the test from blockStart() with that on the body from
        // commandStart(). An elsif or else coming next can still withdraw it.
        mIfIsGuard = mIfTestIsGuard && mIfBodyIsGuard;
        mAwaitingChain = mIfIsGuard;
    }
}

void VacationDataExtractor::error(const ZSieve::Error &error)
{
    // Only logs: what was gathered stays, so found() can be true for a script that fails to parse
    // after its vacation command.
    logParseError(error);
}
}
