#pragma once

#include "emptyscriptbuilder.h"
#include "sievetesttree.h"
#include "zsievecore_export.h"

#include <QList>
#include <QStringList>

namespace ZSieveCore
{
/**
 * Gathers the condition under which the first vacation command of a script runs: the tests of
 * every if or elsif around it, with the tests of the earlier branches of each chain negated.
 * A block of any other command counts as a condition that cannot be read.
 */
class ZSIEVECORE_TESTS_EXPORT VacationConditionExtractor : public EmptyScriptBuilder
{
public:
    bool found() const;
    // "true" for a vacation command outside any block.
    SieveTest condition() const;

    // Whether the reply of script is sent at the moment now: judged as the server would, for
    // conditions on the date; a condition on the mail other than the composer's own guards
    // gives Unknown. Unknown too when the script does not parse or holds no reply.
    static SieveTests::Verdict judgeReply(const QString &script, const QDateTime &now);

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

private:
    struct OpenCommand {
        QString identifier;
        SieveTest test;
    };

    SieveTestReader mReader;
    QList<OpenCommand> mCommands;
    // The condition of each open block, outermost first.
    QList<SieveTest> mBlockConditions;
    // Per block level: the tests of the if and elsif branches of the chain seen so far.
    QList<QList<SieveTest>> mChains;
    bool mFound = false;
    SieveTest mCondition;
};
}
