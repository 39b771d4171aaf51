#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace ZSieveTest
{
// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path, sent chunked, and
// optionally cut off midway. It stops when destroyed.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        // Sent one after another as chunks of a chunked body.
        QList<QByteArray> chunks;
        // Closes the connection after the chunks, without the body's end.
        bool hangUp = false;
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool listen();
    quint16 port() const;
    QUrl url(const QString &path = QStringLiteral("/")) const;
    // Paths without a route get 404.
    void route(const QByteArray &path, const Response &response);
    QList<Request> requests() const;

private:
    void serve(QTcpSocket *socket);

    QTcpServer *const mServer;
    QHash<QByteArray, Response> mRoutes;
    QList<Request> mRequests;
};
}

Q_DECLARE_METATYPE(ZSieveTest::LoopbackHttpServer::Response)
