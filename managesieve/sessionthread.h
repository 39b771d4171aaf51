#pragma once

#include "response.h"
#include "responsereader.h"
#include "saslclient.h"
#include "zmanagesieve_export.h"
#include "zsslerroruidata.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <optional>

class QSslSocket;
class QThread;
class QTimer;

namespace ZManageSieve
{
// The responses of one read, in order, each with the bytes of its literal.
using ResponseList = QList<QPair<Response, QByteArray>>;

// A command the worker sends by itself as soon as the one before it ends with OK. The
// commands still go one after the other, but the session learns of both in one hop.
struct FollowUp {
    QByteArray line;
    // When set, the follow-up goes only if the listing the command before it read named
    // this script (a fetch needs no GETSCRIPT for a script the server does not have).
    QString listedScript;
};

// What the password dialog answered.
struct AuthDetails {
    QString username;
    QString password;
    bool valid = false;
};

// The network half of a Session: it lives in a thread of its own and owns the socket, the
// line reader, the STARTTLS handshake and the SASL exchange. The public functions are called
// from the session's thread and only post work into the worker's thread.
class ZMANAGESIEVE_TESTS_EXPORT SessionThread : public QObject
{
    Q_OBJECT
public:
    // Why a connection ended.
    enum class ConnectionError {
        SocketError, // the socket failed (connect, read or write)
        ServerClosed, // the server hung up or said BYE
        ServerSilent, // the server owed a reply for too long
        ProtocolError, // the server sent what cannot be read
        TlsError, // the handshake failed or gave no encryption
        AuthenticationError,
        SessionError, // the session gave up (no TLS where it is required)
    };
    Q_ENUM(ConnectionError)

    SessionThread();
    ~SessionThread() override;

    // Ends the worker's thread and waits for it. False when the thread did not end in time:
    // then the caller must leak this object rather than delete it under the running thread.
    bool stop();

    void connectToHost(const QUrl &url, const QHostAddress &localAddress = {});
    void disconnectFromHost(bool sendLogout);
    void sendData(const QByteArray &data);
    // Sends the command data and, once it has ended with OK, followUp.
    void sendData(const QByteArray &data, const FollowUp &followUp);
    // Sends STARTTLS. Whatever the server sends after its OK and before the handshake has
    // completed is dropped: it is plaintext that anyone on the way could have put there.
    void sendStartTls();
    void startAuthentication(const QStringList &mechanisms);
    void continueAuthentication(const ZManageSieve::Response &response, const QByteArray &data);
    void startSsl();

    // How long a STARTTLS handshake may take (60 s by default); from the next handshake on.
    void setHandshakeTimeout(std::chrono::milliseconds timeout);

    // When the reply timer starts: at once, or with the command the caller sends next (every
    // write restarts it anyway), which spares the worker a turn of its own per command.
    enum class ReplyTimerStart {
        Now,
        WithNextWrite,
    };
    // While waiting is on, a server that sends nothing for the reply timeout has stopped
    // answering, and the connection fails. The session turns it off while nothing is owed,
    // and the worker holds it while the password dialog or a TLS handshake runs.
    void setWaitingForReply(bool waiting, ReplyTimerStart start = ReplyTimerStart::Now);
    void setReplyTimeout(std::chrono::milliseconds timeout);

Q_SIGNALS:
    // Once per command rather than per response: each signal is a hop into the session's
    // thread. followUpStart is where the responses of a follow-up the worker sent begin
    // (the status line before it ended the command before), -1 when it sent none.
    void responsesReceived(const ZManageSieve::ResponseList &responses, qsizetype followUpStart);
    void error(ZManageSieve::SessionThread::ConnectionError error, const QString &text);
    void authenticationDone();
    void sslDone();
    void sslError(const ZSslErrorUiData &data);
    void socketConnected();
    void socketDisconnected();
    // Emitted from the worker's thread with a blocking connection: the receiver fills details.
    void authDetailsNeeded(const QUrl &url, ZManageSieve::AuthDetails *details);

private Q_SLOTS:
    void doInit();
    void doDestroy();
    void doConnectToHost(const QUrl &url, const QHostAddress &localAddress);
    void doDisconnectFromHost(bool sendLogout);
    void doSendData(const QByteArray &data);
    void doStartAuthentication(const QStringList &mechanisms);
    void doContinueAuthentication(const ZManageSieve::Response &response, const QByteArray &data);
    void doStartSsl();
    void slotDataReceived();
    void slotSocketError();
    void slotSslTimeout();
    void slotEncryptedDone();
    void slotReplyTimeout();

private:
    void writeLine(const QByteArray &data, const QByteArray &logText);
    // A listing line: notes whether it names the waiting follow-up's script.
    void noteListedScript(const Response &response, const QByteArray &data);
    // A status line: sends the waiting follow-up when it is due; true when it went out.
    bool sendFollowUp(const Response &status);
    // Asks the session's user; false when no password was given.
    bool askForCredentials(QUrl &url);
    // Ends the exchange and fails the connection for reason.
    void reportSaslError(const QString &reason);
    void judgeHandshake(bool completed);
    // Hands what was read to the session; before any news of the connection's end.
    void deliverResponses();
    // Reports the end of the connection once and closes the socket.
    void failConnection(ConnectionError error, const QString &text);
    void slotStateChanged();
    // Starts the reply timer afresh when a reply is owed, stops it otherwise.
    void rearmReplyTimer();

    QSslSocket *mSocket = nullptr;
    QThread *mThread = nullptr;
    SaslClient mSasl;
    ResponseReader mReader;
    QTimer *mTlsTimer = nullptr;
    QTimer *mReplyTimer = nullptr;
    std::chrono::milliseconds mReplyTimeout;
    std::chrono::milliseconds mHandshakeTimeout;
    // Set from the session's thread.
    std::atomic<bool> mWaitingForReply = false;
    // Since the last read or write while a reply was owed.
    QElapsedTimer mLastTraffic;
    // What belongs to one connection; a connect request starts it afresh as a whole.
    struct ConnectionState {
        QUrl url;
        QList<QSslError> sslErrors;
        bool handshakeRunning = false;
        bool saslRunning = false;
        // From a connect request until the worker reported the socket closed.
        bool active = false;
        // The connection is ending: nothing more is read or reported from it.
        bool closing = false;
        // STARTTLS was sent and its status line has not come yet.
        bool startTlsStatusPending = false;
        // The server said OK to STARTTLS: nothing is read until the socket is encrypted.
        bool dropUntilEncrypted = false;
        // Read but not yet handed to the session: a command's lines go over together with its
        // status line, one hop for what may come in several reads.
        ResponseList undelivered;
        // Waits for the status line of the command in flight.
        std::optional<FollowUp> followUp;
        // The listing of the command in flight named the follow-up's script.
        bool followUpListed = false;
        // Where in undelivered the responses of a follow-up that went out begin.
        qsizetype followUpStart = -1;
    };
    ConnectionState mConnection;
};
}

Q_DECLARE_METATYPE(ZManageSieve::AuthDetails)
Q_DECLARE_METATYPE(ZManageSieve::ResponseList)
