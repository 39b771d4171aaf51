/*
 * Turns a script into ScriptBuilder callbacks in one forward pass, without building a tree. Parser
 * only forwards to Private, where parseScript() sets up the lexer and builder for one run and
 * parseCommands() drives the rest. The parse methods look at a token through peek(), report it and
 * consume() it. A false return means that mError and mReported are already set; it unwinds to
 * parseScript(), which alone calls error() or finished(). Lexer and parser both write mReported,
 * before the callback it describes.
 */
#include "zsieveparser.h"
#include "zsieveerror.h"
#include "zsievelexer_p.h"
#include "zsieveparser_debug.h"
#include "zsievescriptbuilder.h"
#include "zsievesilentbuilder_p.h"

#include <zlocalizedstring.h>

namespace ZSieve
{
namespace
{
// Names a token for the "found %1" part of an error message. Identifiers and tags are quoted,
// strings and numbers are named by kind only, without their value.
QString describeToken(const Token &token)
{
    switch (token.kind) {
    case Token::EndOfScript:
        return i18nc("@info what the parser found", "the end of the script");
    case Token::Identifier:
        return i18nc("@info what the parser found", "the identifier \"%1\"", token.text);
    case Token::Tag:
        return i18nc("@info what the parser found", "the tag \":%1\"", token.text);
    case Token::Number:
        return i18nc("@info what the parser found", "a number");
    case Token::QuotedString:
        return i18nc("@info what the parser found", "a string");
    case Token::MultiLineString:
        return i18nc("@info what the parser found", "a multi-line string");
    case Token::Semicolon:
        return QStringLiteral("\";\"");
    case Token::Comma:
        return QStringLiteral("\",\"");
    case Token::OpenParen:
        return QStringLiteral("\"(\"");
    case Token::CloseParen:
        return QStringLiteral("\")\"");
    case Token::OpenBracket:
        return QStringLiteral("\"[\"");
    case Token::CloseBracket:
        return QStringLiteral("\"]\"");
    case Token::OpenBrace:
        return QStringLiteral("\"{\"");
    case Token::CloseBrace:
        return QStringLiteral("\"}\"");
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // warn when a new kind is not handled.
    return {};
}

bool isString(const Token &token)
{
    return token.kind == Token::QuotedString || token.kind == Token::MultiLineString;
}
}

// Recursive descent over the RFC 5228 grammar with one token of look-ahead. A token is read
// only when the grammar needs it, so that comments and line breaks reach the builder at the
// right place; every recursion goes through a block or a test and is bounded by the depth cap.
class Parser::Private
{
public:
    Private(const char *begin, const char *end)
        : mBegin(begin)
        , mEnd(end)
    {
    }

    bool parseScript();
    SourceRange reportedRange() const;

    const char *const mBegin;
    const char *const mEnd;
    ScriptBuilder *mUserBuilder = nullptr;
    // Set only while parseScript() runs: this may point at its local silent builder, and mLexer
    // points at its local lexer, so both are cleared before it returns.
    ScriptBuilder *mBuilder = nullptr;
    Lexer *mLexer = nullptr;
    Error mError;

private:
    bool peek();
    void consume();
    // What the next callback reports: from begin to the end of the token looked at.
    void report(const char *begin);
    void reportToken();
    bool fail(Error::Type type, const QString &description);
    bool enterLevel();
    bool parseCommands(bool inBlock);
    bool parseCommand();
    bool parseArguments();
    bool parseStringList();
    bool parseTest();
    bool parseTestList();

    // Keeps its contents after consume(), so that report() can still use its end; mHaveToken tells
    // whether it is yet to be consumed.
    Token mToken;
    bool mHaveToken = false;
    // Blocks and tests open at this moment, counted together. Failing paths leave it raised;
    // parseScript() resets it to 0.
    int mDepth = 0;
    // End of the last token consumed, where a test ends.
    const char *mConsumedEnd = nullptr;
    // Shared with the lexer, which reports comments and line breaks itself.
    const char *mReported[2] = {nullptr, nullptr};
};

SourceRange Parser::Private::reportedRange() const
{
    // Null until something has been reported; the range is then 0 to 0.
    if (!mReported[0]) {
        return {};
    }
    return {mReported[0] - mBegin, mReported[1] - mBegin};
}

void Parser::Private::report(const char *begin)
{
    mReported[0] = begin;
    mReported[1] = mToken.end;
}

void Parser::Private::reportToken()
{
    report(mToken.position.at);
}

bool Parser::Private::parseScript()
{
    SilentBuilder silent;
    mBuilder = mUserBuilder ? mUserBuilder : &silent;
    Lexer lexer(mBegin, mEnd, mBuilder, mReported);
    mLexer = &lexer;
    mError = Error();
    mHaveToken = false;
    mDepth = 0;
    mConsumedEnd = mBegin;

    const bool ok = parseCommands(false);
    if (ok) {
        // An empty range at the end: a script of 40 bytes reports 40 to 40.
        mReported[0] = mReported[1] = mEnd;
        mBuilder->finished();
    } else {
        qCDebug(ZSIEVEPARSER_LOG) << "parse error:" << mError.asString();
        mBuilder->error(mError);
    }
    mLexer = nullptr;
    mBuilder = nullptr;
    return ok;
}

// Makes mToken the next unconsumed token, reading only if none is held, so repeated calls cost
// nothing. A call that does read may first deliver comments and line breaks to the builder.
bool Parser::Private::peek()
{
    if (!mHaveToken) {
        if (!mLexer->next(mToken)) {
            mError = mLexer->error();
            // After a failed read mToken does not tell where the error is, so the place comes from
            // the lexer and not through fail().
            mReported[0] = mReported[1] = mLexer->errorAt();
            return false;
        }
        mHaveToken = true;
    }
    return true;
}

void Parser::Private::consume()
{
    mHaveToken = false;
    mConsumedEnd = mToken.end;
}

// The error stands at the token looked at.
bool Parser::Private::fail(Error::Type type, const QString &description)
{
    mError = mLexer->makeError(mToken.position, type, description);
    mReported[0] = mReported[1] = mToken.position.at;
    return false;
}

// Must be called while mToken is still the "{" or the test's name, since a refusal is reported
// there. Levels 1 to 128 pass, the 129th fails. In "if true { if not true {" the first test goes
// to 1 and back to 0, the block to 1, "not" to 2 and the inner "true" to 3.
bool Parser::Private::enterLevel()
{
    if (++mDepth > maximumNestingDepth) {
        return fail(Error::NestingTooDeep, i18n("Blocks and tests are nested more than %1 levels deep.", maximumNestingDepth));
    }
    return true;
}

// Reads commands up to the end of the script or, in a block, up to its "}", which stays unconsumed
// so that parseCommand() can report it.
bool Parser::Private::parseCommands(bool inBlock)
{
    for (;;) {
        if (!peek()) {
            return false;
        }
        switch (mToken.kind) {
        case Token::Identifier:
            if (!parseCommand()) {
                return false;
            }
            break;
        case Token::EndOfScript:
            if (inBlock) {
                return fail(Error::ExpectedBlockEnd, i18n("Expected \"}\" to close the block, found %1.", describeToken(mToken)));
            }
            return true;
        case Token::CloseBrace:
            if (inBlock) {
                return true;
            }
            return fail(Error::UnbalancedBlockEnd, i18n("Found \"}\" without a block to close."));
        default:
            return fail(Error::ExpectedCommand, i18n("Expected a command, found %1.", describeToken(mToken)));
        }
    }
}

bool Parser::Private::parseCommand()
{
    // Kept because reading the arguments overwrites mToken; commandEnd() reports from here.
    const char *commandBegin = mToken.position.at;
    reportToken();
    mBuilder->commandStart(mToken.text, mToken.position.line);
    consume();
    // The extra peek() matters after a test list or string list, whose closing token was consumed.
    // Where a token is already held it does nothing.
    if (!parseArguments() || !peek()) {
        return false;
    }
    if (mToken.kind == Token::Semicolon) {
        const int line = mToken.position.line;
        consume();
        // No peek() comes between consuming ";" and the callback, so in "keep; # x" the comment
        // arrives after commandEnd().
        report(commandBegin);
        mBuilder->commandEnd(line);
        return true;
    }
    if (mToken.kind != Token::OpenBrace) {
        return fail(Error::ExpectedCommandEnd, i18n("Expected \";\" or a block after the command's arguments, found %1.", describeToken(mToken)));
    }

    if (!enterLevel()) {
        return false;
    }
    const char *blockBegin = mToken.position.at;
    reportToken();
    mBuilder->blockStart(mToken.position.line);
    consume();
    if (!parseCommands(true)) {
        return false;
    }
    // mToken is the "}" that stopped parseCommands() and survives consume(), so both reports below
    // end behind it. In "if true { stop; }" the block covers 8 to 17 and the command 0 to 17.
    const int line = mToken.position.line;
    consume();
    --mDepth;
    report(blockBegin);
    mBuilder->blockEnd(line);
    report(commandBegin);
    mBuilder->commandEnd(line);
    return true;
}

// arguments = *argument [ test / test-list ]
bool Parser::Private::parseArguments()
{
    for (;;) {
        if (!peek()) {
            return false;
        }
        switch (mToken.kind) {
        case Token::Tag:
            reportToken();
            mBuilder->taggedArgument(mToken.text);
            consume();
            break;
        case Token::Number:
            reportToken();
            mBuilder->numberArgument(mToken.number, mToken.quantifier);
            consume();
            break;
        case Token::QuotedString:
        case Token::MultiLineString:
            reportToken();
            mBuilder->stringArgument(mToken.text, mToken.kind == Token::MultiLineString, mToken.embeddedComment);
            consume();
            break;
        case Token::OpenBracket:
            if (!parseStringList()) {
                return false;
            }
            break;
        // A test takes the remaining arguments itself and a test list must come last, so neither
        // case loops back.
        case Token::Identifier:
            return parseTest();
        case Token::OpenParen:
            return parseTestList();
        // Any other token ends the arguments and stays unconsumed. The caller decides whether it
        // fits, such as ";" after a command or "," after a test in a list.
        default:
            return true;
        }
    }
}

bool Parser::Private::parseStringList()
{
    const char *listBegin = mToken.position.at;
    reportToken();
    mBuilder->stringListArgumentStart();
    consume();
    for (;;) {
        if (!peek()) {
            return false;
        }
        // Checked at the start of each round, so "[]" and a trailing comma are both refused: the
        // list needs a string first and another after each comma.
        if (!isString(mToken)) {
            return fail(Error::ExpectedString, i18n("Expected a string in the string list, found %1.", describeToken(mToken)));
        }
        reportToken();
        mBuilder->stringListEntry(mToken.text, mToken.kind == Token::MultiLineString, mToken.embeddedComment);
        consume();
        if (!peek()) {
            return false;
        }
        if (mToken.kind == Token::CloseBracket) {
            consume();
            report(listBegin);
            mBuilder->stringListArgumentEnd();
            return true;
        }
        if (mToken.kind != Token::Comma) {
            return fail(Error::ExpectedStringListEnd, i18n("Expected \",\" or \"]\" in the string list, found %1.", describeToken(mToken)));
        }
        consume();
    }
}

// Expects the test's name in mToken and, on success, returns with the token behind the test held.
// Nested tests, as in "not true", come back here through parseArguments().
bool Parser::Private::parseTest()
{
    if (!enterLevel()) {
        return false;
    }
    const char *testBegin = mToken.position.at;
    reportToken();
    mBuilder->testStart(mToken.text);
    consume();
    // The look-ahead past the last argument comes before testEnd, so that a comment behind
    // the test belongs to it.
    if (!parseArguments() || !peek()) {
        return false;
    }
    --mDepth;
    // mToken is already the token behind the test, so report() would reach too far. For "true ;"
    // the test covers 0 to 4, where report() would give 0 to 6.
    mReported[0] = testBegin;
    mReported[1] = mConsumedEnd;
    mBuilder->testEnd();
    return true;
}

bool Parser::Private::parseTestList()
{
    // The parentheses do not count as a level, but each test inside them does.
    const char *listBegin = mToken.position.at;
    reportToken();
    mBuilder->testListStart();
    consume();
    for (;;) {
        if (!peek()) {
            return false;
        }
        if (mToken.kind != Token::Identifier) {
            return fail(Error::ExpectedTest, i18n("Expected a test in the test list, found %1.", describeToken(mToken)));
        }
        if (!parseTest()) {
            return false;
        }
        // No peek() is needed here, because parseTest() succeeds only with the following token
        // held.
        if (mToken.kind == Token::CloseParen) {
            consume();
            report(listBegin);
            mBuilder->testListEnd();
            return true;
        }
        if (mToken.kind != Token::Comma) {
            return fail(Error::ExpectedTestListEnd, i18n("Expected \",\" or \")\" in the test list, found %1.", describeToken(mToken)));
        }
        consume();
    }
}

// An end before begin is taken as an empty script.
Parser::Parser(const char *begin, const char *end, int options)
    : d(std::make_unique<Private>(begin, end < begin ? begin : end))
{
    Q_UNUSED(options)
}

Parser::~Parser() = default;

void Parser::setScriptBuilder(ScriptBuilder *builder)
{
    // Read once when parse() starts, so a change made from inside a callback takes effect at the
    // next parse().
    d->mUserBuilder = builder;
}

ScriptBuilder *Parser::scriptBuilder() const
{
    return d->mUserBuilder;
}

bool Parser::parse()
{
    return d->parseScript();
}

const Error &Parser::error() const
{
    return d->mError;
}

SourceRange Parser::reportedRange() const
{
    return d->reportedRange();
}
}
