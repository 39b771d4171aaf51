#pragma once

#include "zsieveparser_export.h"

#include <QString>
#include <QtGlobal>

namespace ZSieve
{
class Error;

/**
 * Receives a script from ZSieve::Parser as a stream of calls, in document order.
 *
 * After commandStart come the command's arguments, then its test or test list, then its block,
 * then commandEnd. A test's arguments and nested tests come between testStart and testEnd.
 *
 * Comments and line breaks are reported as the parser passes them on its way to the next
 * token: commandEnd comes as soon as ";" or the block's "}" is read, so what follows belongs to
 * the enclosing block or script; testEnd comes only after the look-ahead past the test's last
 * argument, so a comment behind a test belongs to the test. The line break that ends a hash
 * comment is part of the comment; every other line break outside a token is one lineFeed().
 *
 * Line numbers count from 0 and count every LF, also those inside strings and comments.
 * A successful parse ends with finished(); a failed one with error() and nothing after it.
 */
class ZSIEVEPARSER_EXPORT ScriptBuilder
{
public:
    virtual ~ScriptBuilder();

    // The tag's name without its colon.
    virtual void taggedArgument(const QString &tag) = 0;
    // The value with its escapes resolved. A "text:" string has its lines joined by "\n", its
    // dots unstuffed and no final line break; embeddedHashComment is the comment after "text:".
    virtual void stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment) = 0;
    // The value with the quantifier applied (100K arrives as 102400); quantifier is 'K', 'M',
    // 'G' (upper case, however it was written) or 0.
    virtual void numberArgument(quint64 number, char quantifier) = 0;
    virtual void stringListArgumentStart() = 0;
    virtual void stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment) = 0;
    virtual void stringListArgumentEnd() = 0;
    virtual void commandStart(const QString &identifier, int lineNumber) = 0;
    virtual void commandEnd(int lineNumber) = 0;
    virtual void testStart(const QString &identifier) = 0;
    virtual void testEnd() = 0;
    virtual void testListStart() = 0;
    virtual void testListEnd() = 0;
    virtual void blockStart(int lineNumber) = 0;
    virtual void blockEnd(int lineNumber) = 0;
    // What follows "#" up to the end of the line, without CR or LF.
    virtual void hashComment(const QString &comment) = 0;
    // What stands between "/*" and "*/", line breaks as "\n".
    virtual void bracketComment(const QString &comment) = 0;
    virtual void lineFeed() = 0;
    virtual void error(const Error &error) = 0;
    virtual void finished() = 0;
};
}
