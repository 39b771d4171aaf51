#pragma once

#include "emptyscriptbuilder.h"
#include "sievetesttree.h"
#include "vacationutils.h"
#include "zsievecore_export.h"

#include <zsieveparser.h>

#include <QStringList>

namespace ZSieveCore
{
/**
 * Finds the vacation command of a script: its arguments, the redirect or discard that goes
 * with it, the "if" that guards it and the block that holds both.
 *
 * The block is the guarding if command from "if" to its closing brace, or the vacation command
 * alone. Its lines come from the parser's line numbers; with the parser set, blockRange() gives
 * its bytes. An if counts as the reply's own only when it is of the kind the composer writes:
 * its test true, false or made of the composer's guards, its block holding only the reply and
 * the redirect or discard right after it, and no elsif or else after it. Otherwise the block's
 * bytes are the vacation command alone, with a redirect or discard command that directly
 * follows it: the command the reader took as the reply's mail action.
 */
class ZSIEVECORE_TESTS_EXPORT VacationDataExtractor : public EmptyScriptBuilder
{
public:
    enum State {
        Searching = 0,
        InVacation = 1,
        AwaitDays = 2,
        AwaitAddresses = 3,
        AwaitSubject = 4,
        VacationDone = 5,
        InIfTest = 6,
        // Only as the value of actionContext().
        InRedirect = 7,
    };

    // The parser that reports to this builder, for the block's bytes; may stay null.
    void setParser(const ZSieve::Parser *parser);

    State state() const;
    bool found() const;
    int notificationInterval() const;
    QString messageText() const;
    QString subject() const;
    QStringList aliases() const;
    // False while the reply lies under an if whose test is false.
    bool active() const;
    bool inIfBlock() const;
    bool foundInBlock() const;
    int blockLevel() const;
    // Hash comments after an if whose test is true or false: where an inactive reply keeps its
    // conditions.
    QString ifComment() const;
    int firstLine() const;
    int lastLine() const;
    ZSieve::SourceRange blockRange() const;
    // The block's bytes are those of a guarding if.
    bool guardedByIf() const;
    // The reply stands, not as its own, in an if whose test is false, where it is never sent:
    // that if's bytes; an empty range otherwise.
    ZSieve::SourceRange switchedOffRule() const;
    VacationUtils::MailAction mailAction() const;
    int actionContext() const;
    QString mailActionRecipient() const;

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
    void blockStart(int lineNumber) override;
    void blockEnd(int lineNumber) override;
    void hashComment(const QString &comment) override;
    void error(const ZSieve::Error &error) override;

private:
    void startVacation();
    bool vacationInScope() const;
    ZSieve::SourceRange reported() const;

    const ZSieve::Parser *mParser = nullptr;
    State mState = Searching;
    int mNotificationInterval = 0;
    QString mMessageText;
    QString mSubject;
    QStringList mAliases;
    bool mActive = true;
    bool mInIfBlock = false;
    bool mFoundInBlock = false;
    int mBlockLevel = 0;
    QString mIfComment;
    int mFirstLine = 0;
    int mLastLine = 0;
    VacationUtils::MailAction mMailAction = VacationUtils::Keep;
    int mActionContext = 0;
    QString mMailActionRecipient;

    // The block level of the watched if, and of the vacation command.
    int mIfLevel = 0;
    int mVacationLevel = 0;
    // The block holding the vacation command has closed: later commands are no longer its own.
    bool mVacationBlockClosed = false;
    // The vacation command stood alone and has just ended: the next command may be its action.
    bool mActionMayFollow = false;
    // That action is being read: its end widens the block.
    bool mInFollowingAction = false;
    // The vacation command with the action that directly follows it, and the watched if.
    ZSieve::SourceRange mVacationRange;
    ZSieve::SourceRange mIfRange;
    // The watched if's test is being read, and what it is.
    bool mReadingIfTest = false;
    SieveTestReader mIfTest;
    bool mIfTestIsGuard = false;
    bool mIfTestIsFalse = false;
    // Its block held nothing but the reply and its action; the action has been seen.
    bool mIfBodyIsGuard = true;
    bool mFollowingActionSeen = false;
    // The watched if held the reply, and is the reply's own.
    bool mIfHoldsReply = false;
    bool mIfIsGuard = false;
    // That if has just closed: an elsif or else may still follow it.
    bool mAwaitingChain = false;
};
}
