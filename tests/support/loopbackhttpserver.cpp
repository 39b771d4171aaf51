#include "loopbackhttpserver.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace ZSieveTest
{
namespace
{
// A request larger than this is refused; tests send small ones.
constexpr qsizetype maximumRequest = 1 << 20;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent)
    : QObject(parent)
    , mServer(new QTcpServer(this))
{
    connect(mServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = mServer->nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                serve(socket);
            });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::listen()
{
    return mServer->listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const
{
    return mServer->serverPort();
}

QUrl LoopbackHttpServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(path);
    return url;
}

void LoopbackHttpServer::route(const QByteArray &path, const Response &response)
{
    mRoutes.insert(path, response);
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    return mRequests;
}

void LoopbackHttpServer::serve(QTcpSocket *socket)
{
    // Wait for the whole request: headers, then as much body as Content-Length says.
    const QByteArray buffered = socket->peek(maximumRequest);
    const qsizetype headerEnd = buffered.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffered.size() >= maximumRequest) {
            socket->abort();
        }
        return;
    }
    const QList<QByteArray> lines = buffered.left(headerEnd).split('\n');
    qsizetype contentLength = 0;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("content-length:")) {
            contentLength = line.mid(15).trimmed().toLongLong();
        }
    }
    if (buffered.size() < headerEnd + 4 + contentLength) {
        return;
    }
    socket->read(headerEnd + 4 + contentLength);
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request{requestLine.value(0), requestLine.value(1), buffered.mid(headerEnd + 4, contentLength)};
    mRequests.append(request);

    const QByteArray path = request.path.left(request.path.indexOf('?') < 0 ? request.path.size() : request.path.indexOf('?'));
    const auto found = mRoutes.constFind(path);
    Response response;
    if (found == mRoutes.constEnd()) {
        response.status = 404;
        response.chunks = {"<html><head><title>Not found</title></head><body>Not found</body></html>"};
    } else {
        response = *found;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + (response.status == 200 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    socket->write(head);
    for (const QByteArray &chunk : std::as_const(response.chunks)) {
        socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        socket->flush();
    }
    if (response.hangUp) {
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    socket->write("0\r\n\r\n");
    socket->disconnectFromHost();
}
}
