/*
 * Cuts a script into spans for its tokens and comments and carries on after lexical errors. scan()
 * runs a positions-only lexer and passes tokens to the sink, while CommentCollector passes the
 * comments met between them, so spans come in script order. Both advance a shared consumed
 * pointer, from which scan() finds where a refused piece starts. It emits that piece and starts a
 * new lexer behind it, unless an unterminated construct has taken the rest.
 */
#include "zsievetokenscanner.h"
#include "zsievelexer_p.h"
#include "zsievesilentbuilder_p.h"

#include <algorithm>

namespace ZSieve
{
namespace
{
// Records the comments the lexer passes on its way to the next token.
class CommentCollector : public SilentBuilder
{
public:
    // base is the start of the whole script, not of the current round, so offsets stay comparable
    // after a restart. The sink is held by reference and must outlive the collector.
    CommentCollector(const char *base, const char **reported, const TokenScanner::Sink &sink, const char **consumed)
        : mBase(base)
        , mReported(reported)
        , mSink(sink)
        , mConsumed(consumed)
    {
    }

    void hashComment(const QString &) override
    {
        emitSpan(LexicalSpan::HashComment);
    }
    void bracketComment(const QString &) override
    {
        emitSpan(LexicalSpan::BracketComment);
    }
    void lineFeed() override
    {
        *mConsumed = mReported[1];
    }

private:
    void emitSpan(LexicalSpan::Kind kind)
    {
        mSink({kind, mReported[0] - mBase, mReported[1] - mBase, false});
        *mConsumed = mReported[1];
    }

    const char *const mBase;
    const char **const mReported;
    const TokenScanner::Sink &mSink;
    const char **const mConsumed;
};

LexicalSpan::Kind spanKind(Token::Kind kind)
{
    switch (kind) {
    case Token::Identifier:
        return LexicalSpan::Identifier;
    case Token::Tag:
        return LexicalSpan::Tag;
    case Token::Number:
        return LexicalSpan::Number;
    case Token::QuotedString:
        return LexicalSpan::QuotedString;
    case Token::MultiLineString:
        return LexicalSpan::MultiLineString;
    // The separators and brackets of every sort. EndOfScript does not get here, since scan()
    // returns on it first.
    default:
        return LexicalSpan::Punctuation;
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}

void TokenScanner::scan(const char *begin, const char *end, const Sink &sink)
{
    const char *from = begin;
    // Each round either reaches the end or resumes at least one byte further on.
    while (from < end) {
        const char *reported[2] = {from, from};
        const char *consumed = from;
        CommentCollector collector(begin, reported, sink, &consumed);
        Lexer lexer(from, end, &collector, reported, true);
        Token token;
        while (lexer.next(token)) {
            if (token.kind == Token::EndOfScript) {
                return;
            }
            sink({spanKind(token.kind), token.position.at - begin, token.end - begin, false});
            consumed = token.end;
        }

        // The refused piece starts where the lexer went on from what it had read.
        const char *start = consumed;
        // Plain spaces cause no callback, so consumed may still stand in front of some.
        while (start < end && isBlank(*start)) {
            ++start;
        }
        const char *errorAt = lexer.errorAt() ? lexer.errorAt() : start;
        const char *resume = errorAt + 1;
        switch (lexer.error().type()) {
        // The three unterminated kinds take everything up to end, so there is nothing left to
        // resume on.
        case Error::UnterminatedBracketComment:
            sink({LexicalSpan::BracketComment, start - begin, end - begin, true});
            return;
        case Error::UnterminatedQuotedString:
            sink({LexicalSpan::QuotedString, start - begin, end - begin, true});
            return;
        case Error::UnterminatedMultiLineString:
            sink({LexicalSpan::MultiLineString, start - begin, end - begin, true});
            return;
        case Error::NumberOutOfRange: {
            // Takes the whole run of digits, so that its tail is not scanned again as a smaller
            // number.
            const char *digitsEnd = start;
            while (digitsEnd < end && *digitsEnd >= '0' && *digitsEnd <= '9') {
                ++digitsEnd;
            }
            resume = digitsEnd;
            break;
        }
        default:
            break;
        }
        start = std::min(start, errorAt);
        // At least one byte past start, but not beyond end. If the lexer refuses the "$" in "a $
        // b" at offset 2, consumed is 1, start is 2 and the span is 2 to 3; the next round begins
        // at 3.
        resume = std::min(std::max(resume, start + 1), end);
        sink({LexicalSpan::Invalid, start - begin, resume - begin, false});
        from = resume;
    }
}
}
