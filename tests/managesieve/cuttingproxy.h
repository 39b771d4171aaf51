#pragma once

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace ZSieveTest
{
// Relays connections from 127.0.0.1 to a real server and, once armed, closes the current
// connection as soon as the client sends something: to the client the server hung up in the
// middle of its request.
class CuttingProxy : public QTcpServer
{
    Q_OBJECT
public:
    explicit CuttingProxy(quint16 targetPort);
    bool start();
    void cutOnNextClientData();
    int connectionCount() const;
    int cutCount() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    quint16 mTargetPort;
    bool mArmed = false;
    int mConnections = 0;
    int mCuts = 0;
};
}
