#pragma once

#include "zmanagesieve_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace ZManageSieve
{
// One line of a ManageSieve server, as the worker reads it: a quoted pair ("SIEVE" "..."),
// a status line (OK, NO, BYE, anything else), or a literal announcement ({N}). The byte
// arrays are raw; turning them into text is the consumer's choice.
class ZMANAGESIEVE_TESTS_EXPORT Response
{
public:
    enum ResponseKind {
        Empty = 0,
        QuotedPair = 1,
        StatusLine = 2,
        Literal = 3,
    };

    enum StatusResult {
        Ok = 0,
        No = 1,
        Bye = 2,
        Other = 3,
    };

    // line comes without its CRLF.
    bool parse(const QByteArray &line);
    void clear();

    // The size announced from the brace at braceIndex on ("{123}" or "{123+}"); ok tells
    // whether the digits make a number that fits in 32 bits.
    static quint32 parseLiteralSize(const QByteArray &line, qsizetype braceIndex, bool *ok = nullptr);

    // Appends input to output with every bare LF turned into CRLF.
    static void convertToCrLf(const QByteArray &input, QByteArray &output);

    StatusResult status() const;
    bool isOk() const;
    ResponseKind kind() const;
    quint32 literalSize() const;
    QByteArray key() const;
    QByteArray value() const;
    QByteArray remainder() const;

private:
    ResponseKind mKind = Empty;
    quint32 mLiteralSize = 0;
    QByteArray mKey;
    QByteArray mValue;
    QByteArray mRemainder;
};

// The script name a line of a listing gives: its quoted string, or the bytes of its literal.
ZMANAGESIEVE_TESTS_EXPORT QString listedScriptName(const Response &response, const QByteArray &data);
}

Q_DECLARE_METATYPE(ZManageSieve::Response)
