#pragma once

#include "zsieveerror.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace ZSieve
{
class ScriptBuilder;

struct SourcePosition {
    const char *at = nullptr;
    const char *lineStart = nullptr;
    int line = 0;
};

struct Token {
    enum Kind : quint8 {
        EndOfScript,
        Identifier,
        Tag,
        Number,
        QuotedString,
        MultiLineString,
        Semicolon,
        Comma,
        OpenParen,
        CloseParen,
        OpenBracket,
        CloseBracket,
        OpenBrace,
        CloseBrace,
    };

    Kind kind = EndOfScript;
    SourcePosition position;
    // One past the token's last byte.
    const char *end = nullptr;
    // The identifier, the tag's name without ":", or the string's value.
    QString text;
    // The hash comment behind "text:".
    QString embeddedComment;
    quint64 number = 0;
    char quantifier = 0;
};

// Scripts repeat the same names and short strings over and over (if, header, "subject"):
// handing out one shared QString for each saves an allocation per token.
class AsciiCache
{
public:
    // The text of [begin, end), which must be ASCII.
    QString text(const char *begin, const char *end);

private:
    static constexpr qsizetype longestCached = 32;
    QString mEntries[256];
};

// Splits a script into tokens. On its way to the next token it reports the comments and line
// breaks it passes to the builder, so that they arrive exactly between the surrounding tokens.
class Lexer
{
public:
    // Before each callback the lexer makes writes the bytes it reports into *reported, as
    // pointers into the script. With positionsOnly the tokens and comments carry no text, only
    // where they stand: for callers that show the pieces, not read them.
    Lexer(const char *begin, const char *end, ScriptBuilder *builder, const char **reported, bool positionsOnly = false);

    // False on a lexical error, which error() then describes.
    bool next(Token &token);
    const Error &error() const;
    // Where the last error stands.
    const char *errorAt() const;

    Error makeError(const SourcePosition &position, Error::Type type, const QString &description) const;

private:
    bool readToken(Token &token);
    SourcePosition here() const;
    void newLine(const char *afterLineFeed);
    bool skipSpaceAndComments();
    bool readHashCommentText(QString &text);
    bool readBracketComment();
    bool readQuotedString(Token &token);
    bool readMultiLineString(Token &token);
    bool readNumber(Token &token);
    bool failOnNul(const char *at);
    bool fail(const SourcePosition &position, Error::Type type, const QString &description);
    void report(const char *begin, const char *end);

    QString text(const char *begin, const char *end);

    const char *const mEnd;
    const bool mPositionsOnly;
    const char *mCursor;
    const char *mLineStart;
    int mLine = 0;
    ScriptBuilder *mBuilder;
    const char **mReported;
    const char *mErrorAt = nullptr;
    QByteArray mScratch;
    // Made on first use: a lexer that only reports positions never needs it.
    std::unique_ptr<AsciiCache> mCache;
    Error mError;
};
}
