#include "sessionthread.h"
#include "commandline.h"
#include "workereventdispatcher.h"
#include "zioerror.h"
#include "zlocalizedstring.h"
#include "zmanagesieve_debug.h"

#include <QMetaEnum>
#include <QSslCipher>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace ZManageSieve
{
namespace
{
constexpr int kDefaultPort = 4190;
// As long as a TLS handshake may take: a server that says nothing for this long while a
// reply is owed is taken for gone.
constexpr std::chrono::milliseconds kDefaultReplyTimeout = std::chrono::seconds(60);
constexpr std::chrono::milliseconds kDefaultHandshakeTimeout = std::chrono::seconds(60);

// Why the reader had to stop, in the user's words; logged, as the server's fault.
QString protocolErrorText(const ResponseReader::Event &event)
{
    QString text;
    switch (event.problem) {
    case ResponseReader::Event::LineTooLong:
        text = i18n("The server sent a line longer than %1 bytes.", ResponseReader::MaximumLineLength);
        break;
    case ResponseReader::Event::LiteralTooLarge:
        text = i18n("The server announced %1 bytes of data, more than the %2 bytes a response may have.",
                    qulonglong(event.announcedSize),
                    qulonglong(ResponseReader::MaximumLiteralSize));
        break;
    case ResponseReader::Event::NotManageSieve:
    case ResponseReader::Event::NoProblem:
        text = i18n("The server sent a response that does not follow the ManageSieve protocol:\n%1", QString::fromUtf8(event.data));
        break;
    }
    qCDebug(ZMANAGESIEVE_LOG) << "protocol violation!" << text;
    return text;
}

QByteArray quotedBase64(const QByteArray &data)
{
    return '"' + data.toBase64() + '"';
}
}

SessionThread::SessionThread()
    : mSasl([this](QUrl &url) {
        return askForCredentials(url);
    })
    , mReplyTimeout(kDefaultReplyTimeout)
    , mHandshakeTimeout(kDefaultHandshakeTimeout)
{
    mThread = new QThread;
    mThread->setObjectName(QStringLiteral("managesieve-worker"));
    auto *dispatcher = new WorkerEventDispatcher;
    if (dispatcher->isValid()) {
        mThread->setEventDispatcher(dispatcher);
    } else {
        delete dispatcher;
    }
    moveToThread(mThread);
    mThread->start();
    QMetaObject::invokeMethod(this, &SessionThread::doInit, Qt::QueuedConnection);
}

SessionThread::~SessionThread()
{
    // Only reached after stop() succeeded: the thread has ended.
    delete mThread;
}

bool SessionThread::stop()
{
    QMetaObject::invokeMethod(this, &SessionThread::doDestroy, Qt::QueuedConnection);
    if (mThread->wait(10000)) {
        return true;
    }
    // Terminating a thread that may hold the TLS, SASL or allocator locks can crash or
    // deadlock the whole process; a stuck worker is left alone instead.
    qCWarning(ZMANAGESIEVE_LOG) << "the ManageSieve worker thread did not end within 10 s and is left running";
    return false;
}

void SessionThread::setHandshakeTimeout(std::chrono::milliseconds timeout)
{
    QMetaObject::invokeMethod(this, [this, timeout] {
        mHandshakeTimeout = timeout;
    }, Qt::QueuedConnection);
}

void SessionThread::setWaitingForReply(bool waiting, ReplyTimerStart start)
{
    mWaitingForReply = waiting;
    // Ending the wait needs no turn of the worker: a timer that fires finds nothing owed.
    if (waiting && start == ReplyTimerStart::Now) {
        QMetaObject::invokeMethod(this, &SessionThread::rearmReplyTimer, Qt::QueuedConnection);
    }
}

void SessionThread::setReplyTimeout(std::chrono::milliseconds timeout)
{
    QMetaObject::invokeMethod(this, [this, timeout] {
        mReplyTimeout = timeout;
        if (mReplyTimer && mReplyTimer->isActive()) {
            mLastTraffic.start();
            mReplyTimer->start(mReplyTimeout);
        }
    }, Qt::QueuedConnection);
}

void SessionThread::connectToHost(const QUrl &url, const QHostAddress &localAddress)
{
    QMetaObject::invokeMethod(this, [this, url, localAddress] {
        doConnectToHost(url, localAddress);
    }, Qt::QueuedConnection);
}

void SessionThread::disconnectFromHost(bool sendLogout)
{
    QMetaObject::invokeMethod(this, [this, sendLogout] {
        doDisconnectFromHost(sendLogout);
    }, Qt::QueuedConnection);
}

void SessionThread::sendData(const QByteArray &data)
{
    QMetaObject::invokeMethod(this, [this, data] {
        doSendData(data);
    }, Qt::QueuedConnection);
}

void SessionThread::sendData(const QByteArray &data, const FollowUp &followUp)
{
    QMetaObject::invokeMethod(this, [this, data, followUp] {
        doSendData(data);
        mConnection.followUp = followUp;
        mConnection.followUpListed = false;
    }, Qt::QueuedConnection);
}

void SessionThread::sendStartTls()
{
    QMetaObject::invokeMethod(this, [this] {
        mConnection.startTlsStatusPending = true;
        doSendData("STARTTLS");
    }, Qt::QueuedConnection);
}

void SessionThread::startAuthentication(const QStringList &mechanisms)
{
    QMetaObject::invokeMethod(this, [this, mechanisms] {
        doStartAuthentication(mechanisms);
    }, Qt::QueuedConnection);
}

void SessionThread::continueAuthentication(const Response &response, const QByteArray &data)
{
    QMetaObject::invokeMethod(this, [this, response, data] {
        doContinueAuthentication(response, data);
    }, Qt::QueuedConnection);
}

void SessionThread::startSsl()
{
    QMetaObject::invokeMethod(this, &SessionThread::doStartSsl, Qt::QueuedConnection);
}

void SessionThread::doInit()
{
    delete mSocket;
    mSocket = new QSslSocket(this);
    connect(mSocket, &QIODevice::readyRead, this, &SessionThread::slotDataReceived);
    connect(mSocket, &QAbstractSocket::errorOccurred, this, &SessionThread::slotSocketError);
    connect(mSocket, &QAbstractSocket::connected, this, &SessionThread::socketConnected);
    connect(mSocket, &QAbstractSocket::connected, this, &SessionThread::rearmReplyTimer);
    connect(mSocket, &QAbstractSocket::stateChanged, this, &SessionThread::slotStateChanged);
    connect(mSocket, &QSslSocket::encrypted, this, &SessionThread::slotEncryptedDone);
    // The errors are judged after the handshake, on an encrypted connection only.
    connect(mSocket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        mConnection.sslErrors += errors;
        mSocket->ignoreSslErrors();
    });
    if (!mReplyTimer) {
        mReplyTimer = new QTimer(this);
        mReplyTimer->setSingleShot(true);
        connect(mReplyTimer, &QTimer::timeout, this, &SessionThread::slotReplyTimeout);
    }
}

void SessionThread::doDestroy()
{
    mSasl.reset();
    if (mSocket) {
        mSocket->disconnect(this);
        mSocket->abort();
        delete mSocket;
        mSocket = nullptr;
    }
    delete mTlsTimer;
    mTlsTimer = nullptr;
    delete mReplyTimer;
    mReplyTimer = nullptr;
    mThread->quit();
}

void SessionThread::doConnectToHost(const QUrl &url, const QHostAddress &localAddress)
{
    if (!mSocket) {
        return;
    }
    const QAbstractSocket::SocketState state = mSocket->state();
    if (state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState || state == QAbstractSocket::ConnectedState) {
        return;
    }
    if (state != QAbstractSocket::UnconnectedState) {
        // A socket still closing belongs to the connection before; it has been reported.
        mConnection.active = false;
        mSocket->abort();
    }
    // Everything of the connection before goes: a half-read literal, a running handshake
    // timer, a SASL exchange.
    mReader.reset();
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    mSasl.reset();
    mConnection = ConnectionState();
    mConnection.url = url;
    mConnection.active = true;
    if (!localAddress.isNull()) {
        mSocket->bind(localAddress);
    }
    const int port = url.port() > 0 ? url.port() : kDefaultPort;
    mSocket->connectToHost(url.host(QUrl::FullyDecoded), quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void SessionThread::doDisconnectFromHost(bool sendLogout)
{
    if (!mSocket) {
        return;
    }
    if (sendLogout && mSocket->state() == QAbstractSocket::ConnectedState && !mConnection.closing) {
        doSendData("LOGOUT");
    }
    mConnection.closing = true;
    mSocket->disconnectFromHost();
}

void SessionThread::doSendData(const QByteArray &data)
{
    // During a SASL exchange every line may carry credentials.
    writeLine(data, mConnection.saslRunning ? QByteArrayLiteral("[hidden]") : data);
}

void SessionThread::writeLine(const QByteArray &data, const QByteArray &logText)
{
    if (!mSocket || mSocket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    qCDebug(ZMANAGESIEVE_LOG).noquote().nospace() << "C: " << QString::fromUtf8(logText);
    mSocket->write(data);
    mSocket->write("\r\n");
    // Out now rather than on a later turn of the worker's event loop: every job waits for it.
    mSocket->flush();
    // The server's time to answer runs from what it was last sent.
    rearmReplyTimer();
}

void SessionThread::rearmReplyTimer()
{
    if (!mReplyTimer) {
        return;
    }
    const bool owed = mWaitingForReply && !mConnection.closing && !mConnection.handshakeRunning && mSocket && mSocket->state() == QAbstractSocket::ConnectedState;
    if (!owed) {
        mReplyTimer->stop();
        return;
    }
    // Traffic only notes its time; the running timer looks at it when it fires, which spares
    // restarting it on every read and write.
    mLastTraffic.start();
    if (!mReplyTimer->isActive()) {
        mReplyTimer->start(mReplyTimeout);
    }
}

void SessionThread::slotReplyTimeout()
{
    if (!mWaitingForReply || mConnection.closing || mConnection.handshakeRunning) {
        return;
    }
    const std::chrono::milliseconds silent(mLastTraffic.elapsed());
    if (silent < mReplyTimeout) {
        mReplyTimer->start(mReplyTimeout - silent);
        return;
    }
    qCWarning(ZMANAGESIEVE_LOG) << "the server sent nothing for" << mReplyTimeout.count() << "ms while a reply was owed";
    mConnection.closing = true;
    deliverResponses();
    Q_EMIT error(ConnectionError::ServerSilent, i18n("The Sieve server %1 did not answer in time.", mConnection.url.host()));
    // Not a graceful close: a server that stopped reading would keep it waiting for ever.
    mSocket->abort();
}

void SessionThread::slotStateChanged()
{
    const QAbstractSocket::SocketState state = mSocket->state();
    if (state != QAbstractSocket::UnconnectedState || !mConnection.active) {
        return;
    }
    mConnection.active = false;
    rearmReplyTimer();
    // Not marked as closing: a failed connect reports the closed state before its error,
    // and that error is what the jobs and the user must hear.
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    mConnection.handshakeRunning = false;
    mSasl.reset();
    mConnection.saslRunning = false;
    deliverResponses();
    // Posted, so that an error the socket reports in the same turn reaches the session first.
    QMetaObject::invokeMethod(this, &SessionThread::socketDisconnected, Qt::QueuedConnection);
}

void SessionThread::failConnection(ConnectionError errorCode, const QString &text)
{
    if (mConnection.closing) {
        return;
    }
    mConnection.closing = true;
    rearmReplyTimer();
    deliverResponses();
    Q_EMIT error(errorCode, text);
    if (mSocket->state() == QAbstractSocket::ConnectedState) {
        doSendData("LOGOUT");
    }
    mSocket->disconnectFromHost();
}

void SessionThread::slotDataReceived()
{
    const QByteArray bytes = mSocket->readAll();
    if (mConnection.closing) {
        return;
    }
    rearmReplyTimer();
    if (mConnection.dropUntilEncrypted) {
        if (!mSocket->isEncrypted()) {
            qCDebug(ZMANAGESIEVE_LOG) << "dropped" << bytes.size() << "bytes sent before the TLS handshake";
            return;
        }
        mConnection.dropUntilEncrypted = false;
    }
    mReader.setHideContent(mConnection.saslRunning);
    const QList<ResponseReader::Event> events = mReader.feed(bytes);
    bool statusRead = false;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const ResponseReader::Event &event = events.at(i);
        switch (event.type) {
        case ResponseReader::Event::ResponseEvent:
            mConnection.undelivered.append({event.response, event.data});
            if (event.response.kind() != Response::StatusLine) {
                noteListedScript(event.response, event.data);
                break;
            }
            if (mConnection.startTlsStatusPending) {
                mConnection.startTlsStatusPending = false;
                if (event.response.isOk()) {
                    // Capabilities learnt before TLS count for nothing (RFC 5804 2.2), and so
                    // does anything else sent in the clear from here on.
                    if (i + 1 < events.size()) {
                        qCDebug(ZMANAGESIEVE_LOG) << "dropped" << events.size() - i - 1 << "responses sent after the OK to STARTTLS";
                    }
                    mConnection.dropUntilEncrypted = true;
                    mReader.reset();
                    deliverResponses();
                    return;
                }
            }
            // A command's responses go over when it has ended, those of a follow-up with them.
            statusRead = !sendFollowUp(event.response);
            break;
        case ResponseReader::Event::ByeEvent: {
            deliverResponses();
            // The server's reason goes to the jobs; a BYE is a closing, not an error to show.
            const QString text = i18n("The server closed the connection.\nThe server responded:\n%1", QString::fromUtf8(event.response.key()));
            mConnection.closing = true;
            rearmReplyTimer();
            Q_EMIT error(ConnectionError::ServerClosed, text);
            mSocket->disconnectFromHost();
            return;
        }
        case ResponseReader::Event::ProtocolError:
            failConnection(ConnectionError::ProtocolError, protocolErrorText(event));
            return;
        }
    }
    // A SASL challenge is answered before any status line comes.
    if (statusRead || mConnection.saslRunning) {
        deliverResponses();
    }
}

void SessionThread::noteListedScript(const Response &response, const QByteArray &data)
{
    if (mConnection.followUp && !mConnection.followUp->listedScript.isEmpty() && listedScriptName(response, data) == mConnection.followUp->listedScript) {
        mConnection.followUpListed = true;
    }
}

bool SessionThread::sendFollowUp(const Response &status)
{
    if (!mConnection.followUp) {
        return false;
    }
    const FollowUp followUp = *std::exchange(mConnection.followUp, std::nullopt);
    if (!status.isOk() || (!followUp.listedScript.isEmpty() && !mConnection.followUpListed)) {
        return false;
    }
    mConnection.followUpStart = mConnection.undelivered.size();
    doSendData(followUp.line);
    return true;
}

void SessionThread::deliverResponses()
{
    if (!mConnection.undelivered.isEmpty()) {
        Q_EMIT responsesReceived(std::exchange(mConnection.undelivered, {}), std::exchange(mConnection.followUpStart, -1));
    }
}

void SessionThread::slotSocketError()
{
    const QAbstractSocket::SocketError code = mSocket->error();
    const QString text = mSocket->errorString();
    qCWarning(ZMANAGESIEVE_LOG) << QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(code) << text;
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    mConnection.handshakeRunning = false;
    if (mConnection.closing) {
        mSocket->disconnectFromHost();
        return;
    }
    mConnection.closing = true;
    rearmReplyTimer();
    deliverResponses();
    // A socket that reports the server hanging up tells what a BYE tells.
    Q_EMIT error(code == QAbstractSocket::RemoteHostClosedError ? ConnectionError::ServerClosed
                 : code == QAbstractSocket::SocketTimeoutError  ? ConnectionError::ServerSilent
                                                                 : ConnectionError::SocketError,
                 text);
    if (mSocket->state() == QAbstractSocket::UnconnectedState) {
        // A failed connect keeps its descriptor until the next attempt; a fresh socket
        // releases it. Posted, so that the closed state is reported first, and before any
        // new connect request the session may post.
        QMetaObject::invokeMethod(this, [this] {
            if (mSocket && mSocket->state() == QAbstractSocket::UnconnectedState) {
                doInit();
            }
        }, Qt::QueuedConnection);
        return;
    }
    mSocket->disconnectFromHost();
}

void SessionThread::reportSaslError(const QString &reason)
{
    mSasl.reset();
    mConnection.saslRunning = false;
    failConnection(ConnectionError::AuthenticationError, ZIO::buildErrorString(ZIO::ErrorCannotAuthenticate, reason));
}

void SessionThread::doStartAuthentication(const QStringList &mechanisms)
{
    if (mConnection.closing || !mSocket || mSocket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const SaslClient::Step step = mSasl.start(mConnection.url, mechanisms);
    if (!step.ok) {
        reportSaslError(step.errorText);
        return;
    }
    qCDebug(ZMANAGESIEVE_LOG).noquote().nospace() << "Preferred authentication method is " << QString::fromLatin1(step.mechanism) << ".";
    QByteArray line = "AUTHENTICATE \"" + step.mechanism + '"';
    QByteArray logText = line;
    if (step.hasOutput) {
        line += ' ' + quotedBase64(step.output);
        logText += " [hidden]";
    }
    writeLine(line, logText);
    mConnection.saslRunning = true;
}

bool SessionThread::askForCredentials(QUrl &url)
{
    AuthDetails details;
    // The user, not the server, is slow while the dialog is open.
    if (mReplyTimer) {
        mReplyTimer->stop();
    }
    Q_EMIT authDetailsNeeded(url, &details);
    rearmReplyTimer();
    if (!details.valid) {
        return false;
    }
    url.setUserName(details.username, QUrl::DecodedMode);
    url.setPassword(details.password, QUrl::DecodedMode);
    return true;
}

void SessionThread::doContinueAuthentication(const Response &response, const QByteArray &data)
{
    if (!mSasl.isActive() || mConnection.closing) {
        return;
    }
    const Response::StatusResult status = response.status();
    if (status == Response::Ok || status == Response::No || status == Response::Bye) {
        mSasl.reset();
        mConnection.saslRunning = false;
        if (status == Response::Ok) {
            qCDebug(ZMANAGESIEVE_LOG) << "Authentication complete.";
            Q_EMIT authenticationDone();
        } else {
            const QString text = i18n("Authentication failed.\nMost likely the password is wrong.\nThe server responded:\n%1", QString::fromLatin1(response.key()));
            failConnection(ConnectionError::AuthenticationError, ZIO::buildErrorString(ZIO::ErrorCannotAuthenticate, text));
        }
        return;
    }

    QByteArray challenge;
    if (response.literalSize() > 0 || response.kind() == Response::Literal) {
        challenge = data;
    } else if (response.kind() == Response::QuotedPair) {
        challenge = response.key();
    }
    const SaslClient::Step step = mSasl.step(QByteArray::fromBase64(challenge));
    if (!step.ok) {
        reportSaslError(step.errorText);
        return;
    }
    writeLine(quotedBase64(step.output), "[hidden]");
}

void SessionThread::doStartSsl()
{
    qCDebug(ZMANAGESIEVE_LOG) << "SessionThread::doStartSsl()";
    if (mConnection.closing || !mSocket || mSocket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    if (!mTlsTimer) {
        mTlsTimer = new QTimer(this);
        mTlsTimer->setSingleShot(true);
        connect(mTlsTimer, &QTimer::timeout, this, &SessionThread::slotSslTimeout);
    }
    mSocket->setProtocol(QSsl::SecureProtocols);
    // Nothing read in the clear may run into what comes over TLS.
    mReader.reset();
    mConnection.sslErrors.clear();
    mConnection.handshakeRunning = true;
    // The handshake has a timer of its own.
    rearmReplyTimer();
    mTlsTimer->start(mHandshakeTimeout);
    mSocket->startClientEncryption();
}

void SessionThread::slotEncryptedDone()
{
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    judgeHandshake(true);
}

void SessionThread::slotSslTimeout()
{
    judgeHandshake(false);
}

void SessionThread::judgeHandshake(bool completed)
{
    // One verdict per handshake, whichever of the timer and the socket comes first.
    if (!mConnection.handshakeRunning) {
        return;
    }
    mConnection.handshakeRunning = false;
    rearmReplyTimer();
    const QSslCipher cipher = mSocket->sessionCipher();
    const bool encrypted = completed && mSocket->isEncrypted() && !cipher.isNull() && cipher.usedBits() > 0;
    if (encrypted && mConnection.sslErrors.isEmpty()) {
        Q_EMIT sslDone();
        return;
    }
    qCDebug(ZMANAGESIEVE_LOG) << "Initial SSL handshake failed. cipher.isNull() is" << cipher.isNull() << ", cipher.usedBits() is" << cipher.usedBits()
                              << ", the socket says:" << mSocket->errorString() << "and the list of SSL errors contains" << mConnection.sslErrors.count() << "items.";
    if (encrypted) {
        // Certificate errors on an encrypted connection are the user's to accept.
        Q_EMIT sslError(ZSslErrorUiData(mSocket, mConnection.sslErrors));
        return;
    }
    // Anything else is not: a handshake that failed, timed out or gave no encryption.
    const QString text = completed ? i18n("The TLS negotiation with the server did not give an encrypted connection.")
                                   : i18n("The TLS negotiation with the server did not finish in time.");
    failConnection(ConnectionError::TlsError, text);
}
}
