#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

namespace ZSieveTest
{
// Speaks just enough ManageSieve over a plain connection to hand a script to a test server
// the way a client does, independently of the library's own client: log in with PLAIN, then
// PUTSCRIPT. Every wait is bounded.
class PlainManageSieveClient
{
public:
    bool connectAndLogin(const QString &host, quint16 port, const QString &user, const QString &password);
    // True when the server answers OK; response() then holds its whole answer.
    bool putScript(const QString &name, const QByteArray &script);
    void logout();

    // The last response, from the first line up to and including its OK, NO or BYE line.
    QString response() const;

private:
    bool send(const QByteArray &command);
    bool readResponse();
    bool readLine(QByteArray &line);

    QTcpSocket mSocket;
    QByteArray mResponse;
    bool mOk = false;
};
}
