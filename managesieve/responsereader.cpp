#include "responsereader.h"
#include "zmanagesieve_debug.h"

namespace ZManageSieve
{
void ResponseReader::reset()
{
    mInput.clear();
    mOffset = 0;
    mScanned = 0;
    mBuffer.clear();
    mLastResponse.clear();
    mPendingLiteral = -1;
    mStopped = false;
    mHideContent = false;
}

bool ResponseReader::isStopped() const
{
    return mStopped;
}

qint64 ResponseReader::scannedBytes() const
{
    return mScannedBytes;
}

void ResponseReader::setHideContent(bool hide)
{
    mHideContent = hide;
}

void ResponseReader::logReceived(QByteArrayView bytes) const
{
    if (mHideContent) {
        qCDebug(ZMANAGESIEVE_LOG).noquote() << "S: [hidden]";
    } else {
        qCDebug(ZMANAGESIEVE_LOG).noquote().nospace() << "S: " << QString::fromUtf8(bytes);
    }
}

void ResponseReader::stop(QList<Event> &events, Event::Problem problem, const QByteArray &line, qint64 announcedSize)
{
    Event event;
    event.type = Event::ProtocolError;
    event.problem = problem;
    event.response = mLastResponse;
    event.data = line;
    event.announcedSize = announcedSize;
    events.append(event);
    mStopped = true;
    mInput.clear();
    mOffset = 0;
    mScanned = 0;
    mBuffer.clear();
}

void ResponseReader::takeLiteralBytes(QList<Event> &events)
{
    const qint64 available = mInput.size() - mOffset;
    const qint64 count = qMin(available, mPendingLiteral);
    if (count <= 0) {
        return;
    }
    mBuffer.append(mInput.constData() + mOffset, count);
    mOffset += count;
    mPendingLiteral -= count;
    if (mPendingLiteral == 0) {
        // A view: the literal is not copied for a log that is off.
        logReceived(QByteArrayView(mBuffer).trimmed());
        Event event;
        event.response = mLastResponse;
        event.data = mBuffer;
        mBuffer.clear();
        events.append(event);
    }
}

QList<ResponseReader::Event> ResponseReader::feed(const QByteArray &bytes)
{
    QList<Event> events;
    if (mStopped) {
        return events;
    }
    if (mOffset == mInput.size()) {
        mInput = bytes;
        mOffset = 0;
        mScanned = 0;
    } else {
        mInput.append(bytes);
    }

    while (!mStopped) {
        if (mPendingLiteral > 0) {
            takeLiteralBytes(events);
            if (mPendingLiteral > 0) {
                break;
            }
        }
        // What was scanned of a partial line before holds no line feed: only new bytes are looked at.
        const qsizetype lineEnd = mInput.indexOf('\n', qMax(mOffset, mScanned));
        mScannedBytes += (lineEnd < 0 ? mInput.size() : lineEnd + 1) - qMax(mOffset, mScanned);
        // Without its line feed (and the CR before it) a line may have MaximumLineLength bytes.
        const qsizetype length = (lineEnd < 0 ? mInput.size() : lineEnd) - mOffset;
        if (length > MaximumLineLength + 1) {
            stop(events, Event::LineTooLong);
            break;
        }
        if (lineEnd < 0) {
            mScanned = mInput.size();
            break;
        }
        QByteArray line = mInput.mid(mOffset, lineEnd + 1 - mOffset);
        mOffset = lineEnd + 1;
        mScanned = mOffset;
        if (line.endsWith("\r\n")) {
            line.chop(2);
        }
        if (line.isEmpty()) {
            continue;
        }
        logReceived(line);

        Response response;
        const bool parsed = response.parse(line);
        mLastResponse = response;
        if (!parsed && response.kind() == Response::StatusLine) {
            // A status line fails to parse only on an announcement too large to read; its
            // status must not complete a command while its bytes would be taken as responses.
            stop(events, Event::NotManageSieve, line);
            break;
        }
        if (response.literalSize() > 0) {
            if (response.literalSize() > MaximumLiteralSize) {
                stop(events, Event::LiteralTooLarge, line, response.literalSize());
                break;
            }
            // The bytes are gathered as they come; the announced size is never reserved up front.
            mBuffer.clear();
            mPendingLiteral = response.literalSize();
            continue;
        }
        if (response.status() == Response::Bye) {
            Event event;
            event.type = Event::ByeEvent;
            event.response = response;
            events.append(event);
            mStopped = true;
            break;
        }
        Event event;
        event.response = response;
        events.append(event);
        if (!parsed) {
            stop(events, Event::NotManageSieve, line);
            break;
        }
    }
    // Keep the unread rest small: drop what has been consumed once it dominates the buffer.
    if (mOffset > 0 && (mOffset == mInput.size() || mOffset > 64 * 1024)) {
        mInput.remove(0, mOffset);
        mScanned = qMax<qsizetype>(0, mScanned - mOffset);
        mOffset = 0;
    }
    return events;
}
}
