/*
 * Works out the condition under which the first vacation command of a script runs, from the
 * parser's callbacks. Arguments and tests go to mReader; when a block opens, the test read there
 * joins the negated tests of earlier branches and is pushed on mBlockConditions. The vacation
 * command takes the conjunction of that stack, and blockEnd() pops it.
 */
#include "vacationconditionextractor.h"
#include "parsingutil.h"

#include <zsieveparser.h>

namespace ZSieveCore
{
bool VacationConditionExtractor::found() const
{
    return mFound;
}

SieveTest VacationConditionExtractor::condition() const
{
    return mCondition;
}

SieveTests::Verdict VacationConditionExtractor::judgeReply(const QString &script, const QDateTime &now)
{
    VacationConditionExtractor extractor;
    // A script that fails to parse gives Unknown even if a vacation command was read before the
    // failure.
    if (!ParsingUtil::parseInto(script.toUtf8(), &extractor) || !extractor.found()) {
        return SieveTests::Verdict::Unknown;
    }
    return SieveTests::judge(extractor.condition(), now);
}

void VacationConditionExtractor::taggedArgument(const QString &tag)
{
    mReader.tag(tag);
}

void VacationConditionExtractor::stringArgument(const QString &string, bool, const QString &)
{
    mReader.string(string);
}

void VacationConditionExtractor::numberArgument(quint64 number, char)
{
    mReader.number(number);
}

void VacationConditionExtractor::stringListArgumentStart()
{
    mReader.listStart();
}

void VacationConditionExtractor::stringListEntry(const QString &string, bool, const QString &)
{
    mReader.listEntry(string);
}

void VacationConditionExtractor::stringListArgumentEnd()
{
    mReader.listEnd();
}

void VacationConditionExtractor::commandStart(const QString &identifier, int)
{
    const QString id = identifier.toLower();
    const qsizetype level = mBlockConditions.size();
    // commandEnd() and blockStart() index mChains by block level without a check, so the entry
    // must exist from here on.
    while (mChains.size() <= level) {
        mChains.append(QList<SieveTest>());
    }
    // elsif and else continue the chain of the if before them; anything else ends it.
    if (id != QLatin1String("elsif") && id != QLatin1String("else")) {
        // Without this, a second if at the same level would inherit the negated tests of the
        // first.
        mChains[level].clear();
    }
    mCommands.append(OpenCommand{id, {}});
    // Drops what the previous command left, so that blockStart() reads this command's test only.
    mReader.clear();
    if (id == QLatin1String("vacation") && !mFound) {
        mFound = true;
        mCondition = SieveTest::allOf(mBlockConditions);
    }
}

void VacationConditionExtractor::commandEnd(int)
{
    if (mCommands.isEmpty()) {
        return;
    }
    // Nested commands have been pushed and popped by now, so the last entry is the command that
    // ends.
    const OpenCommand command = mCommands.takeLast();
    if (command.identifier == QLatin1String("if") || command.identifier == QLatin1String("elsif")) {
        mChains[mBlockConditions.size()].append(command.test);
    }
}

void VacationConditionExtractor::testStart(const QString &identifier)
{
    mReader.testStart(identifier);
}

void VacationConditionExtractor::testEnd()
{
    mReader.testEnd();
}

void VacationConditionExtractor::blockStart(int)
{
    SieveTest condition;
    if (!mCommands.isEmpty()) {
        OpenCommand &command = mCommands.last();
        const bool ifOrElsif = command.identifier == QLatin1String("if") || command.identifier == QLatin1String("elsif");
        if (ifOrElsif || command.identifier == QLatin1String("else")) {
            // A branch runs when every earlier branch of its chain was not taken.
            QList<SieveTest> parts;
            // For "if A, elsif B, else" the list holds A and B when the else block opens, which
            // gives "not A and not B".
            for (const SieveTest &earlier : std::as_const(mChains[mBlockConditions.size()])) {
                parts.append(SieveTest::negated(earlier));
            }
            if (ifOrElsif) {
                // Kept with the command until commandEnd() adds it to the chain for later
                // branches.
                command.test = mReader.test();
                parts.append(command.test);
            }
            condition = SieveTest::allOf(parts);
        }
    }
    // Appended for blocks of other commands too, so that each blockEnd() removes the entry of its
    // own block.
    mBlockConditions.append(condition);
}

void VacationConditionExtractor::blockEnd(int)
{
    if (!mBlockConditions.isEmpty()) {
        mBlockConditions.removeLast();
    }
}
}
