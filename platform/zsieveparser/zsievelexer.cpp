/*
 * Splits the bytes of a Sieve script into tokens, one for each call of next(). Blanks and comments
 * before a token are consumed on the way, and line feeds and comments go straight to the
 * ScriptBuilder. The cursor, the line start and the line number move together, because error
 * positions are computed from them. A failing read stores its error through fail() and returns
 * false up the call chain. In positions-only mode the same scanning and checks run, but texts stay
 * empty.
 */
#include "zsievelexer_p.h"
#include "zsievescriptbuilder.h"

#include <zlocalizedstring.h>

#include <cstring>
#include <limits>

namespace ZSieve
{
namespace
{
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifierCharacter(char c)
{
    return isIdentifierStart(c) || isDigit(c);
}

const char *skipIdentifier(const char *from, const char *end)
{
    while (from < end && isIdentifierCharacter(*from)) {
        ++from;
    }
    return from;
}

// Returns end, not null, when no line feed is left, so callers compare the result with the end of
// the script.
const char *findLineFeed(const char *from, const char *end)
{
    const void *found = std::memchr(from, '\n', end - from);
    return found ? static_cast<const char *>(found) : end;
}

// Length of the UTF-8 sequence a lead byte announces, 0 when it cannot lead one.
int sequenceLength(unsigned char lead)
{
    // 0xc0 and 0xc1 could only start overlong forms, and bytes above 0xf4 would lead beyond
    // U+10FFFF, so neither counts as a lead byte.
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    return 0;
}

// A character for an error text: itself when printable, else its byte value.
QString describeCharacter(const char *at, const char *end)
{
    const auto byte = static_cast<unsigned char>(*at);
    if (byte > 0x20 && byte < 0x7f) {
        return QLatin1Char('"') + QLatin1Char(*at) + QLatin1Char('"');
    }
    const int length = sequenceLength(byte);
    // The length check keeps the decoder inside the script when a sequence is cut off at its end.
    // Malformed sequences decode to the replacement character and fall through to the hexadecimal
    // form, for example 0xff.
    if (length > 0 && end - at >= length) {
        const QString character = QString::fromUtf8(at, length);
        if (!character.contains(QChar::ReplacementCharacter)) {
            return QLatin1Char('"') + character + QLatin1Char('"');
        }
    }
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}
}

// Returns a shared QString for short texts that recur, such as command and tag names. Each hash
// slot holds one text, and a different text with the same slot replaces it; strings returned
// earlier keep their own data. The bytes are read as Latin-1, so callers pass ASCII only.
QString AsciiCache::text(const char *begin, const char *end)
{
    const qsizetype size = end - begin;
    // Empty text has to leave here, since the hash below reads the last byte.
    if (size == 0 || size > longestCached) {
        return QString::fromLatin1(begin, size);
    }
    const auto byte = [begin](qsizetype i) {
        return static_cast<unsigned>(static_cast<unsigned char>(begin[i]));
    };
    // For "if" this is 2 * 131 + 105 * 31 + 102 * 7 + 102 = 4333, which selects slot 237.
    const unsigned hash = unsigned(size) * 131u + byte(0) * 31u + byte(size / 2) * 7u + byte(size - 1);
    QString &entry = mEntries[hash & 0xff];
    bool same = entry.size() == size;
    const QChar *cached = entry.constData();
    // The hash samples only the length and three bytes, so a full comparison decides whether the
    // slot really holds this text.
    for (qsizetype i = 0; same && i < size; ++i) {
        same = cached[i].unicode() == byte(i);
    }
    if (!same) {
        entry = QString::fromLatin1(begin, size);
    }
    return entry;
}

Lexer::Lexer(const char *begin, const char *end, ScriptBuilder *builder, const char **reported, bool positionsOnly)
    : mEnd(end)
    , mPositionsOnly(positionsOnly)
    , mCursor(begin)
    , mLineStart(begin)
    , mBuilder(builder)
    , mReported(reported)
{
}

QString Lexer::text(const char *begin, const char *end)
{
    if (mPositionsOnly) {
        return {};
    }
    // The cache is created on first use, so a positions-only lexer does not allocate one.
    if (!mCache) {
        mCache = std::make_unique<AsciiCache>();
    }
    return mCache->text(begin, end);
}

const Error &Lexer::error() const
{
    return mError;
}

const char *Lexer::errorAt() const
{
    return mErrorAt;
}

// Publishes the source range, end exclusive, that the next builder callback is about. It has to
// run before that callback.
void Lexer::report(const char *begin, const char *end)
{
    mReported[0] = begin;
    mReported[1] = end;
}

Error Lexer::makeError(const SourcePosition &position, Error::Type type, const QString &description) const
{
    // Decoding the line up to the error converts bytes to UTF-16 units: a two-byte "é" before it
    // counts as one column, a four-byte emoji as two.
    const auto column = QString::fromUtf8(position.lineStart, position.at - position.lineStart).size();
    return Error(type, description, position.line, static_cast<int>(column));
}

SourcePosition Lexer::here() const
{
    return {mCursor, mLineStart, mLine};
}

// Has to be called for each line feed the lexer passes; otherwise later errors name the wrong line
// and a column counted from an old line start.
void Lexer::newLine(const char *afterLineFeed)
{
    ++mLine;
    mLineStart = afterLineFeed;
}

// Always returns false, so that a reader can record the error and give up in one statement.
bool Lexer::fail(const SourcePosition &position, Error::Type type, const QString &description)
{
    mError = makeError(position, type, description);
    mErrorAt = position.at;
    return false;
}

bool Lexer::next(Token &token)
{
    if (!readToken(token)) {
        return false;
    }
    token.end = mCursor;
    return true;
}

bool Lexer::readToken(Token &token)
{
    if (!skipSpaceAndComments()) {
        return false;
    }
    // Taken after blanks and comments, so the position is that of the token's own first byte.
    token.position = here();
    if (mCursor == mEnd) {
        token.kind = Token::EndOfScript;
        return true;
    }

    const char c = *mCursor;
    if (isIdentifierStart(c)) {
        // The test for "text:" ignores case and must come before the identifier branch, which
        // would otherwise take "text" as a plain word and leave the colon behind.
        const char *identifierEnd = skipIdentifier(mCursor, mEnd);
        // "text:" without a blank before the colon opens a multi-line string.
        if (identifierEnd - mCursor == 4 && identifierEnd < mEnd && *identifierEnd == ':' && qstrnicmp(mCursor, "text", 4) == 0) {
            mCursor = identifierEnd + 1;
            return readMultiLineString(token);
        }
        token.kind = Token::Identifier;
        token.text = text(mCursor, identifierEnd);
        mCursor = identifierEnd;
        return true;
    }
    auto single = [&](Token::Kind kind) {
        token.kind = kind;
        ++mCursor;
        return true;
    };
    switch (c) {
    case ';':
        return single(Token::Semicolon);
    case ',':
        return single(Token::Comma);
    case '(':
        return single(Token::OpenParen);
    case ')':
        return single(Token::CloseParen);
    case '[':
        return single(Token::OpenBracket);
    case ']':
        return single(Token::CloseBracket);
    case '{':
        return single(Token::OpenBrace);
    case '}':
        return single(Token::CloseBrace);
    case '"':
        return readQuotedString(token);
    case ':': {
        // The name must touch the colon. The token text holds the name without the colon, while
        // the token's position still points at the colon.
        const char *name = mCursor + 1;
        if (name == mEnd || !isIdentifierStart(*name)) {
            return fail(here(), Error::MissingTagName, i18n("A tag needs a name right after \":\"."));
        }
        const char *nameEnd = skipIdentifier(name, mEnd);
        token.kind = Token::Tag;
        token.text = text(name, nameEnd);
        mCursor = nameEnd;
        return true;
    }
    case '\0':
        return failOnNul(mCursor);
    default:
        break;
    }

    if (isDigit(c)) {
        return readNumber(token);
    }
    return fail(here(), Error::UnexpectedCharacter, i18n("Unexpected character %1.", describeCharacter(mCursor, mEnd)));
}

bool Lexer::skipSpaceAndComments()
{
    while (mCursor < mEnd) {
        const char c = *mCursor;
        // The CR of a CRLF goes with its LF; a lone one counts as blank space.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++mCursor;
        } else if (c == '\n') {
            // For CRLF the reported range includes the CR that was skipped just before. Comparing
            // with mLineStart keeps the look back inside the current line.
            report(mCursor > mLineStart && mCursor[-1] == '\r' ? mCursor - 1 : mCursor, mCursor + 1);
            ++mCursor;
            newLine(mCursor);
            mBuilder->lineFeed();
        } else if (c == '#') {
            const char *commentStart = mCursor;
            QString text;
            // The comment takes its line break with it, so no lineFeed() callback follows for that
            // line.
            if (!readHashCommentText(text)) {
                return false;
            }
            report(commentStart, mCursor);
            mBuilder->hashComment(text);
        } else if (c == '/' && mCursor + 1 < mEnd && mCursor[1] == '*') {
            if (!readBracketComment()) {
                return false;
            }
        } else {
            break;
        }
    }
    return true;
}

// The position uses the current line, so callers must have counted the line feeds before at, and
// none after it.
bool Lexer::failOnNul(const char *at)
{
    return fail({at, mLineStart, mLine}, Error::NulCharacter, i18n("The script contains a NUL character."));
}

// The cursor stands on "#"; reads up to and including the line break, which belongs to the
// comment.
bool Lexer::readHashCommentText(QString &text)
{
    const char *textStart = mCursor + 1;
    const char *lineFeed = findLineFeed(textStart, mEnd);
    const char *textEnd = lineFeed;
    if (textEnd > textStart && textEnd[-1] == '\r') {
        --textEnd;
    }
    if (const void *nul = std::memchr(textStart, '\0', textEnd - textStart)) {
        return failOnNul(static_cast<const char *>(nul));
    }
    if (!mPositionsOnly) {
        text = QString::fromUtf8(textStart, textEnd - textStart);
    }
    if (lineFeed < mEnd) {
        mCursor = lineFeed + 1;
        newLine(mCursor);
    } else {
        // A comment on the last line may end with the script instead of a line feed.
        mCursor = mEnd;
    }
    return true;
}

bool Lexer::readBracketComment()
{
    const SourcePosition start = here();
    const char *textStart = mCursor + 2;
    const char *p = textStart;
    bool hasCarriageReturn = false;
    for (;;) {
        if (p >= mEnd) {
            mCursor = mEnd;
            return fail(here(),
                        Error::UnterminatedBracketComment,
                        i18n("The comment that starts at line %1 is not closed with \"*/\".", start.line + 1));
        }
        const char c = *p;
        if (c == '*' && p + 1 < mEnd && p[1] == '/') {
            break;
        }
        if (c == '\n') {
            // Line feeds inside the comment are counted at once, so an error further on gets the
            // right line; the builder gets no lineFeed() for them.
            newLine(p + 1);
        } else if (c == '\r') {
            hasCarriageReturn = true;
        } else if (c == '\0') {
            return failOnNul(p);
        }
        ++p;
    }
    mCursor = p + 2;
    report(start.at, mCursor);

    if (mPositionsOnly) {
        mBuilder->bracketComment(QString());
        return true;
    }
    if (!hasCarriageReturn) {
        mBuilder->bracketComment(QString::fromUtf8(textStart, p - textStart));
        return true;
    }
    mScratch.clear();
    for (const char *q = textStart; q < p; ++q) {
        // Drops a CR only where an LF follows within the comment, so CRLF becomes "\n" and a lone
        // CR stays.
        if (!(*q == '\r' && q + 1 < p && q[1] == '\n')) {
            mScratch.append(*q);
        }
    }
    mBuilder->bracketComment(QString::fromUtf8(mScratch));
    return true;
}

// Works in two passes: the first finds the closing quote, checks the bytes and counts lines, the
// second builds the value. A string without escapes or carriage returns needs no rewriting and is
// taken straight from the script.
bool Lexer::readQuotedString(Token &token)
{
    const SourcePosition start = here();
    const char *valueStart = mCursor + 1;
    const char *p = valueStart;
    bool plain = true;
    bool ascii = true;
    for (;;) {
        if (p >= mEnd) {
            mCursor = mEnd;
            return fail(here(),
                        Error::UnterminatedQuotedString,
                        i18n("The string that starts at line %1 is not closed with a quotation mark.", start.line + 1));
        }
        char c = *p;
        if (c == '"') {
            break;
        }
        // An escaped character is not tested here, which does no harm: an escape also clears
        // plain, and ascii is consulted only for plain strings.
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (c == '\\') {
            plain = false;
            if (++p >= mEnd) {
                // A backslash as the last byte of the script goes back to the top of the loop,
                // which reports the unclosed string.
                continue;
            }
            c = *p;
        }
        if (c == '\n') {
            newLine(p + 1);
        } else if (c == '\r') {
            if (p + 1 == mEnd || p[1] != '\n') {
                return fail({p, mLineStart, mLine},
                            Error::StrayCarriageReturn,
                            i18n("The string that starts at line %1 holds a carriage return that does not end a line.", start.line + 1));
            }
            // The string must be rewritten to lose this CR. The LF behind it is counted on the
            // next round.
            plain = false;
        } else if (c == '\0') {
            return failOnNul(p);
        }
        ++p;
    }
    const char *valueEnd = p;
    mCursor = p + 1;
    token.kind = Token::QuotedString;
    token.embeddedComment.clear();

    if (mPositionsOnly) {
        token.text.clear();
        return true;
    }
    if (plain) {
        // Only ASCII may use the cache, which decodes Latin-1; anything else is decoded as UTF-8.
        token.text = ascii ? text(valueStart, valueEnd) : QString::fromUtf8(valueStart, valueEnd - valueStart);
        return true;
    }
    // "\x" stands for x; line breaks, escaped or not, become "\n".
    mScratch.clear();
    // The extra steps cannot pass valueEnd, because the first pass made sure that a byte follows
    // each backslash and an LF each CR. A backslash before CRLF skips two bytes and appends "\n".
    for (const char *q = valueStart; q < valueEnd; ++q) {
        if (*q == '\\') {
            ++q;
        }
        if (*q == '\r') {
            ++q;
        }
        mScratch.append(*q);
    }
    token.text = QString::fromUtf8(mScratch);
    return true;
}

// The cursor stands behind "text:".
bool Lexer::readMultiLineString(Token &token)
{
    // The cursor is already past "text:", so the start comes from the token.
    const SourcePosition start = token.position;
    auto unterminated = [&] {
        mCursor = mEnd;
        return fail(here(),
                    Error::UnterminatedMultiLineString,
                    i18n("The multi-line string that starts at line %1 does not end with a line holding only \".\".", start.line + 1));
    };

    while (mCursor < mEnd && (*mCursor == ' ' || *mCursor == '\t')) {
        ++mCursor;
    }
    token.embeddedComment.clear();
    if (mCursor == mEnd) {
        return unterminated();
    }
    if (*mCursor == '#') {
        // This comment is kept in the token and not sent to the builder as a hash comment.
        if (!readHashCommentText(token.embeddedComment)) {
            return false;
        }
    } else if (*mCursor == '\n' || (*mCursor == '\r' && mCursor + 1 < mEnd && mCursor[1] == '\n')) {
        mCursor = findLineFeed(mCursor, mEnd) + 1;
        newLine(mCursor);
    } else {
        return fail(here(),
                    Error::InvalidMultiLineStart,
                    i18n("Only blanks and a comment may follow \"text:\" on its line, not %1.", describeCharacter(mCursor, mEnd)));
    }

    mScratch.clear();
    bool firstLine = true;
    for (;;) {
        const char *lineStart = mCursor;
        const char *lineFeed = findLineFeed(lineStart, mEnd);
        // The closing "." line needs its own line feed; a script that ends right after the dot is
        // reported as unterminated.
        if (lineFeed == mEnd) {
            return unterminated();
        }
        const char *contentEnd = lineFeed;
        if (contentEnd > lineStart && contentEnd[-1] == '\r') {
            --contentEnd;
        }
        // Checked before newLine() below, so that an error is placed on this line and not on the
        // next.
        for (const char *p = lineStart; p < contentEnd; ++p) {
            if (*p == '\r') {
                return fail({p, mLineStart, mLine},
                            Error::StrayCarriageReturn,
                            i18n("The multi-line string that starts at line %1 holds a carriage return that does not end a line.", start.line + 1));
            }
            if (*p == '\0') {
                return failOnNul(p);
            }
        }
        mCursor = lineFeed + 1;
        newLine(mCursor);
        if (contentEnd - lineStart == 1 && *lineStart == '.') {
            break;
        }
        // Dot-stuffing: a leading "." is dropped only when another "." follows it.
        const bool stuffed = contentEnd - lineStart >= 2 && lineStart[0] == '.' && lineStart[1] == '.';
        const char *content = stuffed ? lineStart + 1 : lineStart;
        if (mPositionsOnly) {
            continue;
        }
        // Line feeds go between lines and not after the last: the lines "a" and "b" give "a\nb". A
        // string with no lines and one with a single empty line both give empty text.
        if (!firstLine) {
            mScratch.append('\n');
        }
        firstLine = false;
        mScratch.append(content, contentEnd - content);
    }
    token.kind = Token::MultiLineString;
    token.text = mPositionsOnly ? QString() : QString::fromUtf8(mScratch);
    return true;
}

bool Lexer::readNumber(Token &token)
{
    constexpr quint64 maximum = std::numeric_limits<quint64>::max();
    const char *p = mCursor;
    quint64 value = 0;
    bool overflow = false;
    for (; p < mEnd && isDigit(*p); ++p) {
        const unsigned digit = *p - '0';
        // Tests whether value * 10 + digit would exceed the maximum without computing it. After
        // 1844674407370955161 a digit 5 still fits and a 6 overflows. The remaining digits are
        // still read.
        if (overflow || value > (maximum - digit) / 10) {
            overflow = true;
        } else {
            value = value * 10 + digit;
        }
    }

    char quantifier = 0;
    int shift = 0;
    if (p < mEnd) {
        switch (*p) {
        case 'k':
        case 'K':
            quantifier = 'K';
            shift = 10;
            break;
        case 'm':
        case 'M':
            quantifier = 'M';
            shift = 20;
            break;
        case 'g':
        case 'G':
            quantifier = 'G';
            shift = 30;
            break;
        default:
            break;
        }
    }
    // The quantifier is one letter, stored in upper case, and scales by a power of 1024: "2k"
    // gives 2048. In "10KB" the B is left for the next token.
    if (quantifier) {
        ++p;
        // Checked before shifting, which would silently lose the high bits.
        if (value > (maximum >> shift)) {
            overflow = true;
        } else {
            value <<= shift;
        }
    }
    if (overflow) {
        // The cursor has not moved yet, so the error points at the first digit.
        return fail(here(), Error::NumberOutOfRange, i18n("The number is larger than %1.", maximum));
    }
    mCursor = p;
    token.kind = Token::Number;
    token.number = value;
    token.quantifier = quantifier;
    return true;
}
}
