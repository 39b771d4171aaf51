#pragma once

#include "response.h"
#include "zmanagesieve_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace ZManageSieve
{
// Cuts what a server sends into lines and literals. A line that announces a literal is
// handed out once, together with the literal's bytes, when the last of them has arrived.
// Lines and literals are bounded so that a broken or hostile server cannot exhaust memory;
// past a bound, and after a BYE, the reader stops until reset() (a new connection).
class ZMANAGESIEVE_TESTS_EXPORT ResponseReader
{
public:
    struct Event {
        enum Type {
            ResponseEvent, // response and, for a literal, its bytes in data
            ByeEvent, // the server ends the connection; response is the BYE line
            ProtocolError, // the connection cannot go on; problem says why
        };
        // What a ProtocolError is about; the caller words it.
        enum Problem {
            NoProblem,
            LineTooLong, // no line end within MaximumLineLength
            LiteralTooLarge, // announcedSize is above MaximumLiteralSize
            NotManageSieve, // data holds the line that cannot be read
        };
        Type type = ResponseEvent;
        Problem problem = NoProblem;
        Response response;
        QByteArray data;
        qint64 announcedSize = 0;
    };

    // Far above the largest script a server keeps (about 1 MiB) and the longest line it sends.
    static constexpr qsizetype MaximumLineLength = 64 * 1024;
    static constexpr qint64 MaximumLiteralSize = 32 * 1024 * 1024;

    QList<Event> feed(const QByteArray &bytes);
    void reset();
    bool isStopped() const;
    // How many bytes the search for line ends has looked at since construction: each byte
    // once, however the stream is cut into reads.
    qint64 scannedBytes() const;

    // While a SASL exchange runs, the logged lines leave out their content.
    void setHideContent(bool hide);

private:
    void takeLiteralBytes(QList<Event> &events);
    void stop(QList<Event> &events, Event::Problem problem, const QByteArray &line = {}, qint64 announcedSize = 0);
    void logReceived(QByteArrayView bytes) const;

    QByteArray mInput;
    qsizetype mOffset = 0;
    // Where the search for the next line feed goes on; the bytes before it hold none.
    qsizetype mScanned = 0;
    qint64 mScannedBytes = 0;
    QByteArray mBuffer;
    Response mLastResponse;
    qint64 mPendingLiteral = -1;
    bool mStopped = false;
    bool mHideContent = false;
};
}
