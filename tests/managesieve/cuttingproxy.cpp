#include "cuttingproxy.h"

namespace ZSieveTest
{
CuttingProxy::CuttingProxy(quint16 targetPort)
    : mTargetPort(targetPort)
{
}

bool CuttingProxy::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

void CuttingProxy::cutOnNextClientData()
{
    mArmed = true;
}

int CuttingProxy::connectionCount() const
{
    return mConnections;
}

int CuttingProxy::cutCount() const
{
    return mCuts;
}

void CuttingProxy::incomingConnection(qintptr descriptor)
{
    ++mConnections;
    auto *client = new QTcpSocket(this);
    client->setSocketDescriptor(descriptor);
    auto *server = new QTcpSocket(this);
    server->connectToHost(QHostAddress::LocalHost, mTargetPort);
    QPointer<QTcpSocket> clientGuard(client);
    QPointer<QTcpSocket> serverGuard(server);
    auto closeBoth = [clientGuard, serverGuard] {
        if (clientGuard) {
            clientGuard->disconnectFromHost();
            clientGuard->deleteLater();
        }
        if (serverGuard) {
            serverGuard->abort();
            serverGuard->deleteLater();
        }
    };
    // What the client sends before the server side is up waits in the client socket.
    auto relayClient = [this, clientGuard, serverGuard, closeBoth] {
        if (!clientGuard || !serverGuard || serverGuard->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        const QByteArray bytes = clientGuard->readAll();
        if (bytes.isEmpty()) {
            return;
        }
        if (mArmed) {
            mArmed = false;
            ++mCuts;
            closeBoth();
            return;
        }
        serverGuard->write(bytes);
    };
    connect(client, &QTcpSocket::readyRead, this, relayClient);
    connect(server, &QTcpSocket::connected, this, relayClient);
    connect(server, &QTcpSocket::readyRead, this, [clientGuard, serverGuard] {
        if (clientGuard && serverGuard) {
            clientGuard->write(serverGuard->readAll());
        }
    });
    connect(client, &QTcpSocket::disconnected, this, closeBoth);
    connect(server, &QTcpSocket::disconnected, this, closeBoth);
}
}
