#include "plainmanagesieveclient.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace ZSieveTest
{
namespace
{
constexpr int kTimeoutMs = 10000;
// No answer of a test server comes near this.
constexpr qsizetype kLargestResponse = 1 << 20;

QByteArray quotedString(const QByteArray &text)
{
    QByteArray escaped = text;
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}
}

bool PlainManageSieveClient::connectAndLogin(const QString &host, quint16 port, const QString &user, const QString &password)
{
    mSocket.connectToHost(host, port);
    if (!mSocket.waitForConnected(kTimeoutMs) || !readResponse() || !mOk) {
        return false;
    }
    const QByteArray credentials = QByteArray(1, '\0') + user.toUtf8() + QByteArray(1, '\0') + password.toUtf8();
    return send("AUTHENTICATE \"PLAIN\" " + quotedString(credentials.toBase64()) + "\r\n") && readResponse() && mOk;
}

bool PlainManageSieveClient::putScript(const QString &name, const QByteArray &script)
{
    const QByteArray command = "PUTSCRIPT " + quotedString(name.toUtf8()) + " {" + QByteArray::number(script.size()) + "+}\r\n" + script + "\r\n";
    return send(command) && readResponse() && mOk;
}

void PlainManageSieveClient::logout()
{
    if (mSocket.state() == QAbstractSocket::ConnectedState && send("LOGOUT\r\n")) {
        readResponse();
    }
    mSocket.abort();
}

QString PlainManageSieveClient::response() const
{
    return QString::fromUtf8(mResponse);
}

bool PlainManageSieveClient::send(const QByteArray &command)
{
    mSocket.write(command);
    QElapsedTimer clock;
    clock.start();
    while (mSocket.bytesToWrite() > 0) {
        if (clock.elapsed() > kTimeoutMs || !mSocket.waitForBytesWritten(kTimeoutMs)) {
            return false;
        }
    }
    return true;
}

bool PlainManageSieveClient::readLine(QByteArray &line)
{
    QElapsedTimer clock;
    clock.start();
    while (!mSocket.canReadLine()) {
        if (clock.elapsed() > kTimeoutMs || mSocket.bytesAvailable() > kLargestResponse || !mSocket.waitForReadyRead(kTimeoutMs)) {
            return false;
        }
    }
    line = mSocket.readLine();
    return true;
}

// Lines up to the one starting with OK, NO or BYE; a line ending in a literal {N} goes on
// after its N bytes.
bool PlainManageSieveClient::readResponse()
{
    static const QRegularExpression literal(QStringLiteral("\\{(\\d+)\\+?\\}\\r\\n$"));
    mResponse.clear();
    mOk = false;
    QByteArray logical;
    QByteArray line;
    while (readLine(line)) {
        logical += line;
        mResponse += line;
        const QRegularExpressionMatch match = literal.match(QString::fromUtf8(line));
        if (match.hasMatch()) {
            const qsizetype size = match.captured(1).toLongLong();
            if (size > kLargestResponse) {
                return false;
            }
            QElapsedTimer clock;
            clock.start();
            while (mSocket.bytesAvailable() < size) {
                if (clock.elapsed() > kTimeoutMs || !mSocket.waitForReadyRead(kTimeoutMs)) {
                    return false;
                }
            }
            mResponse += mSocket.read(size);
            continue;
        }
        const QByteArray word = logical.left(3).toUpper();
        if (word.startsWith("OK") || word.startsWith("NO") || word == "BYE") {
            mOk = word.startsWith("OK");
            return true;
        }
        logical.clear();
    }
    return false;
}
}
