/*
 * Turns one line from a ManageSieve server into a kind and raw fields, and converts script text to
 * CRLF line ends. parse() decides by the first byte: a double quote starts a quoted pair, an
 * opening brace a literal announcement, and anything else is a status line kept whole in mKey.
 * status() and isOk() classify that stored line on demand, so they depend on an earlier parse(). A
 * status line can also end in an announcement; literalSize() is then set while the kind stays
 * StatusLine.
 */
#include "response.h"
#include "zmanagesieve_debug.h"

namespace ZManageSieve
{
namespace
{
// Index of the double quote that closes the quoted string opened at openIndex, or -1.
qsizetype closingQuote(const QByteArray &line, qsizetype openIndex)
{
    for (qsizetype i = openIndex + 1; i < line.size(); ++i) {
        if (line.at(i) == '\\') {
            // Steps over the escaped character: in "a\"b" the quote at index 3 is passed and 5 is
            // returned. A backslash that ends the line moves i past the end, which gives -1.
            ++i;
        } else if (line.at(i) == '"') {
            return i;
        }
    }
    return -1;
}

// The content between two quotes with its escapes removed.
QByteArray unquote(const QByteArray &line, qsizetype openIndex, qsizetype closeIndex)
{
    QByteArray text;
    text.reserve(closeIndex - openIndex - 1);
    for (qsizetype i = openIndex + 1; i < closeIndex; ++i) {
        if (line.at(i) == '\\' && i + 1 < closeIndex) {
            ++i;
        }
        text += line.at(i);
    }
    return text;
}

// Where a literal announcement that ends the line starts ("{N}" or "{N+}"), or -1.
qsizetype trailingLiteralBrace(const QByteArray &line)
{
    if (!line.endsWith('}')) {
        return -1;
    }
    // In NO {12+} end moves from 7 to 6 for the plus, the digits begin at 4, and 3 is returned.
    qsizetype end = line.size() - 1;
    if (end > 0 && line.at(end - 1) == '+') {
        --end;
    }
    qsizetype start = end;
    while (start > 0 && line.at(start - 1) >= '0' && line.at(start - 1) <= '9') {
        --start;
    }
    if (start == end || start == 0 || line.at(start - 1) != '{') {
        return -1;
    }
    return start - 1;
}
}

void Response::clear()
{
    *this = Response();
}

bool Response::parse(const QByteArray &line)
{
    // A size left over from an earlier line would announce a literal that this line does not have.
    clear();
    if (line.isEmpty()) {
        return false;
    }
    if (line.at(0) == '"') {
        mKind = QuotedPair;
        const qsizetype keyEnd = closingQuote(line, 0);
        if (keyEnd < 0) {
            // An unterminated key still counts as parsed; the whole line, opening quote included,
            // becomes the key.
            mKey = line;
            qCDebug(ZMANAGESIEVE_LOG) << "Invalid protocol in:" << line;
            return true;
        }
        mKey = unquote(line, 0, keyEnd);
        const qsizetype valueStart = line.indexOf('"', keyEnd + 1);
        if (valueStart >= 0) {
            const qsizetype valueEnd = closingQuote(line, valueStart);
            if (valueEnd < 0) {
                mValue = line.mid(valueStart);
                qCDebug(ZMANAGESIEVE_LOG) << "Invalid protocol in:" << line;
            } else {
                mValue = unquote(line, valueStart, valueEnd);
            }
        } else if (line.size() - keyEnd - 2 > 0) {
            // Leaves out the closing quote and one separator. The line "name" ACTIVE has 13 bytes
            // and its key closes at 5, so the last 6 bytes, ACTIVE, are kept.
            mRemainder = line.right(line.size() - keyEnd - 2);
        }
        return true;
    }
    if (line.at(0) == '{') {
        mKind = Literal;
        bool ok = false;
        mLiteralSize = parseLiteralSize(line, 0, &ok);
        // The kind stays Literal on failure too, by which ResponseReader::feed() tells this case
        // from an unreadable status line.
        return ok;
    }
    mKind = StatusLine;
    mKey = line;
    // Only an announcement that ends the line counts: quoted text of a status line may hold
    // braces and digits (a script name "a{5}"), and taking those for a literal would make the
    // reader wait for bytes that never come.
    const qsizetype brace = trailingLiteralBrace(line);
    if (brace > 0) {
        // Digits that make no 32-bit size still announce a literal: the line cannot be read.
        bool ok = false;
        mLiteralSize = parseLiteralSize(line, brace, &ok);
        return ok;
    }
    return true;
}

quint32 Response::parseLiteralSize(const QByteArray &line, qsizetype braceIndex, bool *ok)
{
    if (ok) {
        *ok = false;
    }
    if (braceIndex < 0 || braceIndex >= line.size()) {
        return 0;
    }
    const qsizetype start = braceIndex + 1;
    // The form with a plus is tried first, because a plus left among the digits would fail the
    // check below.
    qsizetype end = line.indexOf("+}", start);
    if (end < 0) {
        end = line.indexOf('}', start);
    }
    if (end < 0) {
        end = line.size();
    }
    if (end == start) {
        return 0;
    }
    quint64 size = 0;
    for (qsizetype i = start; i < end; ++i) {
        const char c = line.at(i);
        if (c < '0' || c > '9') {
            return 0;
        }
        size = size * 10 + quint64(c - '0');
        // Tested after each digit, so size fits in 32 bits before the next multiplication and the
        // 64-bit sum cannot wrap. 4294967295 passes, 4294967296 gives 0 with ok false.
        if (size > 0xffffffffULL) {
            return 0;
        }
    }
    if (ok) {
        *ok = true;
    }
    return quint32(size);
}

void Response::convertToCrLf(const QByteArray &input, QByteArray &output)
{
    if (input.isEmpty()) {
        return;
    }
    const qsizetype start = output.size();
    // Room for the worst case, in which every byte is a bare LF; the last resize cuts what was not
    // used. For "a\nb", 6 bytes are added and 4 kept.
    output.resize(start + 2 * input.size());
    char *out = output.data() + start;
    const char *in = input.constData();
    char previous = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const char c = in[i];
        if (c == '\n' && previous != '\r') {
            *out++ = '\r';
        }
        *out++ = c;
        previous = c;
    }
    output.resize(out - output.constData());
}

Response::StatusResult Response::status() const
{
    // Only a status line has a status: a quoted pair whose key happens to be OK gives Other.
    if (mKind != StatusLine || mKey.size() < 2) {
        return Other;
    }
    if (mKey.startsWith("OK")) {
        return Ok;
    }
    if (mKey.startsWith("NO")) {
        return No;
    }
    if (mKey.startsWith("BY")) {
        return Bye;
    }
    return Other;
}

bool Response::isOk() const
{
    return status() == Ok;
}

Response::ResponseKind Response::kind() const
{
    return mKind;
}

quint32 Response::literalSize() const
{
    return mLiteralSize;
}

QByteArray Response::key() const
{
    return mKey;
}

QByteArray Response::value() const
{
    return mValue;
}

QByteArray Response::remainder() const
{
    return mRemainder;
}

QString listedScriptName(const Response &response, const QByteArray &data)
{
    return QString::fromUtf8(response.kind() == Response::Literal ? data : response.key());
}
}
