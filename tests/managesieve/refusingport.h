#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

namespace ZSieveTest
{
// A port held by a socket that is bound but never listens: every connect to it is refused,
// and no other test can take the port meanwhile.
class RefusingPort
{
public:
    bool start()
    {
        return mSocket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
    }

    QUrl url(const QString &script = {}, const QString &user = QStringLiteral("alice")) const
    {
        QUrl url(QStringLiteral("sieve://127.0.0.1"));
        url.setUserName(user);
        url.setPassword(QStringLiteral("alicepw"));
        url.setPort(mSocket.localPort());
        if (!script.isEmpty()) {
            url.setPath(QLatin1Char('/') + script);
        }
        url.setQuery(QStringLiteral("x-mech=PLAIN"));
        return url;
    }

private:
    QTcpSocket mSocket;
};
}
