#pragma once

#include "zsieveparser_export.h"

#include <QtGlobal>

#include <functional>

namespace ZSieve
{
// One lexical piece of a script, as offsets into the scanned bytes.
struct LexicalSpan {
    enum Kind : quint8 {
        Identifier,
        Tag, // with its ":"
        Number, // with its quantifier
        QuotedString, // with its quotation marks
        MultiLineString, // from "text:" up to and including the line break after its "."
        HashComment, // from "#" up to and including its line break
        BracketComment, // from "/*" to "*/"
        Punctuation,
        Invalid, // what the lexer refused
    };

    Kind kind = Invalid;
    qsizetype begin = 0;
    qsizetype end = 0;
    // A string or comment still open at the end of the bytes.
    bool unterminated = false;
};

// Runs the parser's own lexer over a piece of script text, so that whatever shows the pieces
// (a highlighter) sees them exactly as the parser reads them. Never stops early: what the
// lexer refuses is reported as Invalid and scanning resumes behind it; a string or comment that
// runs past the end is reported once with unterminated set, and is the last span.
class ZSIEVEPARSER_EXPORT TokenScanner
{
public:
    using Sink = std::function<void(const LexicalSpan &span)>;

    static void scan(const char *begin, const char *end, const Sink &sink);
};
}
