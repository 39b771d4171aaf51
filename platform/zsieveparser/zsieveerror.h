#pragma once

#include "zsieveparser_export.h"

#include <QString>

namespace ZSieve
{
/**
 * A syntax error found by ZSieve::Parser.
 *
 * Position base: line() and column() both count from 0. line() counts every LF before the
 * error (also those inside strings and comments), as the builder callbacks do; column() counts
 * UTF-16 code units (QString positions) from the start of that line, a tab being one unit. So
 * the pair indexes the script decoded with QString::fromUtf8 and split at "\n". asString() is
 * meant for people and names the position the way editors show it, counting from 1.
 *
 * Errors at the end of the script (an unclosed string, comment or block) stand at the end of
 * the script; the description says where the unclosed part began.
 */
class ZSIEVEPARSER_EXPORT Error
{
public:
    enum Type {
        NoError,
        UnexpectedCharacter,
        NulCharacter,
        StrayCarriageReturn,
        MissingTagName,
        NumberOutOfRange,
        UnterminatedQuotedString,
        InvalidMultiLineStart,
        UnterminatedMultiLineString,
        UnterminatedBracketComment,
        ExpectedCommand,
        UnbalancedBlockEnd,
        ExpectedCommandEnd,
        ExpectedBlockEnd,
        ExpectedTest,
        ExpectedTestListEnd,
        ExpectedString,
        ExpectedStringListEnd,
        NestingTooDeep,
    };

    Error() = default;
    Error(Type type, const QString &description, int line, int column);

    Type type() const;
    bool isError() const;
    int line() const;
    int column() const;
    // What went wrong, without the position.
    QString description() const;
    // "Line L, column C: description", with L and C counted from 1.
    QString asString() const;

private:
    QString mDescription;
    Type mType = NoError;
    int mLine = 0;
    int mColumn = 0;
};
}
