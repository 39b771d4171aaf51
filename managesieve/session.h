#pragma once

#include "response.h"
#include "sessionthread.h"
#include "zjob.h"
#include "zmanagesieve_export.h"
#include "zsslerroruidata.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <chrono>

namespace ZManageSieve
{
class SieveJob;

// One ManageSieve connection to one server, shared by every job for that server. It reads
// the capabilities, decides about STARTTLS, has its worker authenticate, and then runs its
// jobs one at a time in the order they were scheduled. Lives in the GUI thread.
class ZMANAGESIEVE_TESTS_EXPORT Session : public QObject
{
    Q_OBJECT
public:
    enum SessionState {
        Idle = 0,
        GreetingCapabilities = 1,
        TlsCapabilities = 2,
        StartTlsSent = 3,
        Authenticating = 4,
    };

    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    void connectToHost(const QUrl &url);
    // Ends the session for good: it fails its jobs and deletes itself.
    void disconnectFromHost(bool sendLogout = true);

    void scheduleJob(SieveJob *job);
    // deleteJob is false when the kill comes from the job's own destructor.
    void killJob(SieveJob *job, ZJob::KillVerbosity verbosity, bool deleteJob = true);
    void sendData(const QByteArray &data);
    // Sends data and, once it has ended with OK, the follow-up, in one turn of the worker.
    void sendData(const QByteArray &data, const FollowUp &followUp);
    // The running job has every answer it waited for and is about to report.
    void jobAnswered(SieveJob *job);

    QStringList sieveExtensions() const;
    QStringList saslMethods() const;
    QString implementation() const;
    // The ManageSieve version the server announced ("1.0" for RFC 5804); empty when none.
    QString protocolVersion() const;
    SessionState state() const;
    bool disconnected() const;
    // True once disconnectFromHost() was called: the session takes no more jobs.
    bool isClosing() const;
    bool allowsUnencrypted() const;
    QStringList saslMechanismsToOffer() const;
    bool needsCapabilityAfterTls() const;

    // How long the server may send nothing while it owes a reply (60 s by default); then the
    // connection fails and its jobs with it. The time a dialog of this session is open does
    // not count.
    void setReplyTimeout(std::chrono::milliseconds timeout);
    // How long a TLS handshake may take (60 s by default).
    void setHandshakeTimeout(std::chrono::milliseconds timeout);

    // The local address this session's connections bind to from the next connection on;
    // a null address lets the system choose. A server counts failed logins per client
    // address, so tests that fail logins give each session an address of its own.
    void setLocalAddress(const QHostAddress &address);

private Q_SLOTS:
    void setErrorMessage(ZManageSieve::SessionThread::ConnectionError error, const QString &msg);
    void processResponses(const ZManageSieve::ResponseList &responses, qsizetype followUpStart);
    ZManageSieve::AuthDetails requestAuthDetails(const QUrl &url);
    void authenticationDone();
    void sslError(const ZSslErrorUiData &data);
    void sslDone();
    void executeNextJob();

private:
    // followUpSent: the worker sent a follow-up right after this status line.
    void processResponse(const ZManageSieve::Response &response, const QByteArray &data, bool followUpSent = false);
    void handleResponse(const ZManageSieve::Response &response, const QByteArray &data, bool followUpSent);
    // A running or queued job, which will carry an error of the connection to its caller.
    bool hasJobs() const;
    // A job runs and still waits for the server.
    bool jobWaiting() const;
    void slotWorkerError(SessionThread::ConnectionError error, const QString &msg);
    void slotSocketDisconnected();
    void recordError(const QString &msg);
    void reportErrorWithoutJob(SessionThread::ConnectionError error, const QString &msg);
    void endOfConnection();
    void failJobs(const QString &fallbackError);
    void decideAboutTls();
    void fail(const QString &msg);
    void startTls();
    void startAuthentication();
    void continueAfterTls();
    void postExecuteNextJob();
    QString connectionErrorText() const;
    // True when the client waits for the server: the handshake, or a command's reply.
    bool waitsForServer() const;
    // Tells the worker whether a silent server is to be timed; WithNextWrite when a command
    // follows at once, whose write starts the timer.
    void updateReplyWatch(SessionThread::ReplyTimerStart start = SessionThread::ReplyTimerStart::Now);
    // Runs a question of this session with the reply watch off.
    template<typename Question>
    auto askUser(Question question);

    SessionThread *mThread = nullptr;
    QUrl mUrl;
    QHostAddress mLocalAddress;
    QList<SieveJob *> mJobs;
    // Jobs of an ended connection still to be told; a job killed or destroyed meanwhile
    // leaves this list as it leaves mJobs.
    QList<SieveJob *> mFailing;
    QPointer<SieveJob> mCurrentJob;
    QStringList mSieveExtensions;
    QStringList mSaslMethods;
    QString mImplementation;
    bool mSupportsStartTls = false;

    // What belongs to one connection; connectToHost() starts it afresh as a whole.
    struct ConnectionState {
        SessionState state = Idle;
        // Logged in: jobs may run.
        bool connected = false;
        bool disconnected = true;
        QString protocolVersion;
        // Responses wait here while the TLS handshake and its verdict are pending.
        bool holdResponses = false;
        ResponseList heldResponses;
        // A killed or already finished command still owes its final status line (and its
        // follow-up's, when the worker sent one).
        bool discardUntilStatus = false;
        QString lastError;
    };
    ConnectionState mConnection;

    // Counts connections, so that an answer to a dialog can tell whether its connection is
    // still the current one.
    quint64 mGeneration = 0;
    // The worker has a connection attempt open that it has not yet reported closed.
    bool mWorkerConnection = false;
    bool mReconnectPending = false;
    bool mClosing = false;
    // What the worker was last told by updateReplyWatch().
    bool mWaitingForServer = false;
    // Questions of this session that are open.
    int mAskingUser = 0;
};
}
