#include "definitions_p.h"

#include <zsievetokenscanner.h>

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstring>
#include <functional>

namespace ZSyntaxHighlighting
{
namespace
{
// What a line may end inside; the next line is scanned as if the opening were in front of it.
enum SieveState {
    Code = 0,
    InBracketComment,
    InQuotedString,
    InMultiLineString,
};

constexpr const char *openings[] = {"", "/*", "\"", "text:\n"};

bool isControlWord(QStringView word)
{
    static const QLatin1StringView words[] = {QLatin1StringView("if"),
                                              QLatin1StringView("elsif"),
                                              QLatin1StringView("else"),
                                              QLatin1StringView("require"),
                                              QLatin1StringView("stop")};
    for (const auto &control : words) {
        if (word.compare(control, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Appends the line as UTF-8 and returns how many bytes that took; ASCII is copied directly.
qsizetype appendUtf8(QByteArray &bytes, QStringView line)
{
    const qsizetype before = bytes.size();
    const bool ascii = std::all_of(line.begin(), line.end(), [](QChar c) {
        return c.unicode() < 0x80;
    });
    if (ascii) {
        bytes.resize(before + line.size());
        char *out = bytes.data() + before;
        for (QChar c : line) {
            *out++ = char(c.unicode());
        }
    } else {
        bytes.append(line.toUtf8());
    }
    return bytes.size() - before;
}

struct LineBuffers {
    QByteArray bytes;
    QList<qsizetype> positions;
};

class SieveRules : public DefinitionRules
{
public:
    QString name() const override
    {
        return QStringLiteral("Sieve");
    }

    int highlightLine(QStringView line, int state, const Emit &emit) const override
    {
        if (state < Code || state > InMultiLineString) {
            state = Code;
        }
        if (continuesUnclosed(line, state, emit)) {
            return state;
        }
        const char *opening = openings[state];
        const qsizetype openingSize = qsizetype(std::strlen(opening));
        // Buffers of each thread, found once a line: a highlighter runs this for every line.
        thread_local LineBuffers buffers;
        QByteArray &bytes = buffers.bytes;
        QList<qsizetype> &positions = buffers.positions;
        bytes.clear();
        bytes.append(opening);
        const qsizetype lineByteCount = appendUtf8(bytes, line);
        bytes.append('\n');
        const qsizetype lineEnd = bytes.size();
        // A multi-line string left open here ends on an extra line instead of running into an
        // error, whose message the lexer would build for nothing; it shows as ending past the
        // line. Only where one may be open: elsewhere the extra "." would be the error.
        if (mayLeaveTextOpen(line, state)) {
            bytes.append(".\n");
        }

        // Byte offsets of the line to QString positions; the identity for ASCII lines.
        positions.clear();
        if (lineByteCount != line.size()) {
            positions.reserve(lineByteCount + 1);
            for (qsizetype i = 0; i < line.size(); ++i) {
                const char16_t unit = line[i].unicode();
                int length = unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
                if (QChar::isHighSurrogate(unit) && i + 1 < line.size() && QChar::isLowSurrogate(line[i + 1].unicode())) {
                    for (int k = 0; k < 4; ++k) {
                        positions.append(i);
                    }
                    ++i;
                    continue;
                }
                for (int k = 0; k < length; ++k) {
                    positions.append(i);
                }
            }
            positions.append(line.size());
        }
        auto toPosition = [&](qsizetype byteOffset) {
            byteOffset = std::clamp<qsizetype>(byteOffset - openingSize, 0, lineByteCount);
            return positions.isEmpty() ? byteOffset : positions[byteOffset];
        };

        int endState = Code;
        const auto onSpan = [&](const ZSieve::LexicalSpan &span) {
            if (span.kind == ZSieve::LexicalSpan::MultiLineString && span.end > lineEnd) {
                endState = InMultiLineString;
            } else if (span.unterminated) {
                endState = span.kind == ZSieve::LexicalSpan::BracketComment ? InBracketComment
                    : span.kind == ZSieve::LexicalSpan::QuotedString        ? InQuotedString
                                                                            : InMultiLineString;
            }
            const qsizetype begin = toPosition(span.begin);
            const qsizetype end = toPosition(span.end);
            if (end <= begin) {
                return;
            }
            switch (span.kind) {
            case ZSieve::LexicalSpan::Identifier:
                emit(begin, end - begin, isControlWord(line.sliced(begin, end - begin)) ? Theme::ControlFlow : Theme::Keyword);
                break;
            case ZSieve::LexicalSpan::Tag:
                emit(begin, end - begin, Theme::Attribute);
                break;
            case ZSieve::LexicalSpan::Number:
                emit(begin, end - begin, Theme::DecVal);
                break;
            case ZSieve::LexicalSpan::QuotedString:
                emit(begin, end - begin, Theme::String);
                emitEscapes(line, begin, end, state == InQuotedString && span.begin == 0, emit);
                break;
            case ZSieve::LexicalSpan::MultiLineString:
                emit(begin, end - begin, Theme::String);
                break;
            case ZSieve::LexicalSpan::HashComment:
            case ZSieve::LexicalSpan::BracketComment:
                emit(begin, end - begin, Theme::Comment);
                break;
            // What the lexer refuses keeps the plain look: parse problems are the editor's
            // warnings to report, and texts that are not all Sieve (reports quoting scripts)
            // must not look broken.
            case ZSieve::LexicalSpan::Invalid:
            case ZSieve::LexicalSpan::Punctuation:
                break;
            }
        };
        // By reference: a sink holding all the captures itself would be allocated for every line.
        ZSieve::TokenScanner::scan(bytes.constData(), bytes.constData() + bytes.size(), std::cref(onSpan));
        return endState;
    }

private:
    // A line inside a construct that it does not close belongs to it as a whole: the lexer
    // would say so too, after building an error message for the unterminated piece. Only what
    // could close it goes to the lexer: "*/", a quotation mark, or a line starting with ".".
    // A comment line in code is read here as well.
    static bool continuesUnclosed(QStringView line, int state, const Emit &emit)
    {
        // The lexer refuses a NUL anywhere; let it say where.
        if (line.contains(QChar(0))) {
            return false;
        }
        switch (state) {
        case Code: {
            // A line that is a hash comment, the commonest kind of line in a script.
            const qsizetype hash = std::find_if(line.begin(), line.end(), [](QChar c) {
                                       return c != QLatin1Char(' ') && c != QLatin1Char('\t');
                                   })
                - line.begin();
            if (hash == line.size() || line[hash] != QLatin1Char('#')) {
                return false;
            }
            emit(hash, line.size() - hash, Theme::Comment);
            return true;
        }
        case InBracketComment:
            if (line.contains(QLatin1StringView("*/"))) {
                return false;
            }
            emitWhole(line, Theme::Comment, emit);
            return true;
        case InQuotedString:
            if (line.contains(QLatin1Char('"'))) {
                return false;
            }
            emitWhole(line, Theme::String, emit);
            emitEscapes(line, 0, line.size(), true, emit);
            return true;
        case InMultiLineString:
            if (line.startsWith(QLatin1Char('.'))) {
                return false;
            }
            emitWhole(line, Theme::String, emit);
            return true;
        default:
            return false;
        }
    }

    static bool mayLeaveTextOpen(QStringView line, int state)
    {
        if (state == InMultiLineString) {
            return line != QLatin1StringView(".") && line != QLatin1StringView(".\r");
        }
        if (state != Code) {
            return false;
        }
        // "text:" in any case; looked for by its colon, rarer than letters.
        for (qsizetype colon = line.indexOf(QLatin1Char(':'), 4); colon >= 0; colon = line.indexOf(QLatin1Char(':'), colon + 1)) {
            if (line.sliced(colon - 4, 4).compare(QLatin1StringView("text"), Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    }

    static void emitWhole(QStringView line, Theme::TextStyle style, const Emit &emit)
    {
        if (!line.isEmpty()) {
            emit(0, line.size(), style);
        }
    }

    // "\x" inside a quoted string stands for x: both characters get their own colour.
    static void emitEscapes(QStringView line, qsizetype begin, qsizetype end, bool continued, const Emit &emit)
    {
        // A string opened on an earlier line has no quotation mark of its own here.
        qsizetype i = continued ? begin : begin + 1;
        for (; i < end; ++i) {
            if (line[i] == QLatin1Char('\\')) {
                const qsizetype length = i + 1 < end ? 2 : 1;
                emit(i, length, Theme::SpecialChar);
                ++i;
            }
        }
    }
};
}

std::shared_ptr<const DefinitionRules> makeSieveRules()
{
    return std::make_shared<SieveRules>();
}
}
