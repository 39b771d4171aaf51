#include "sessionthread.h"
#include "commandline.h"
#include "zioerror.h"
#include "zlocalizedstring.h"
#include "zmanagesieve_debug.h"

#include <QMetaEnum>
#include <QSslCipher>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <sasl/sasl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace ZManageSieve
{
namespace
{
constexpr int kDefaultPort = 4190;
// As long as a TLS handshake may take: a server that says nothing for this long while a
// reply is owed is taken for gone.
constexpr std::chrono::milliseconds kDefaultReplyTimeout = std::chrono::seconds(60);
constexpr std::chrono::milliseconds kDefaultHandshakeTimeout = std::chrono::seconds(60);

// The library asks for every value through interaction: no callback has a procedure.
const sasl_callback_t kSaslCallbacks[] = {
    {SASL_CB_ECHOPROMPT, nullptr, nullptr},
    {SASL_CB_NOECHOPROMPT, nullptr, nullptr},
    {SASL_CB_GETREALM, nullptr, nullptr},
    {SASL_CB_USER, nullptr, nullptr},
    {SASL_CB_AUTHNAME, nullptr, nullptr},
    {SASL_CB_PASS, nullptr, nullptr},
    {SASL_CB_CANON_USER, nullptr, nullptr},
    {SASL_CB_LIST_END, nullptr, nullptr},
};

void initSaslOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sasl_client_init(nullptr) != SASL_OK) {
            std::fputs("SASL library initialization failed!\n", stderr);
        }
    });
}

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

QByteArray quotedBase64(const char *data, unsigned length)
{
    return '"' + QByteArray(data, int(length)).toBase64() + '"';
}
}

SessionThread::SessionThread()
    : mReplyTimeout(kDefaultReplyTimeout)
    , mHandshakeTimeout(kDefaultHandshakeTimeout)
{
    initSaslOnce();
    mThread = new QThread;
    mThread->setObjectName(QStringLiteral("managesieve-worker"));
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

void SessionThread::setWaitingForReply(bool waiting)
{
    mWaitingForReply = waiting;
    // Ending the wait needs no turn of the worker: a timer that fires finds nothing owed.
    if (waiting) {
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

void SessionThread::sendStartTls()
{
    QMetaObject::invokeMethod(this, [this] {
        mStartTlsStatusPending = true;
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
        mSslErrors += errors;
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
    disposeSasl();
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
        mConnectionActive = false;
        mSocket->abort();
    }
    // Everything of the connection before goes: a half-read literal, a running handshake
    // timer, a SASL exchange.
    mReader.reset();
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    mHandshakeRunning = false;
    mSslErrors.clear();
    disposeSasl();
    mSaslRunning = false;
    mClosing = false;
    mStartTlsStatusPending = false;
    mDropUntilEncrypted = false;

    mUrl = url;
    mConnectionActive = true;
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
    if (sendLogout && mSocket->state() == QAbstractSocket::ConnectedState && !mClosing) {
        doSendData("LOGOUT");
    }
    mClosing = true;
    mSocket->disconnectFromHost();
}

void SessionThread::doSendData(const QByteArray &data)
{
    // During a SASL exchange every line may carry credentials.
    writeLine(data, mSaslRunning ? QByteArrayLiteral("[hidden]") : data);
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
    const bool owed = mWaitingForReply && !mClosing && !mHandshakeRunning && mSocket && mSocket->state() == QAbstractSocket::ConnectedState;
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
    if (!mWaitingForReply || mClosing || mHandshakeRunning) {
        return;
    }
    const std::chrono::milliseconds silent(mLastTraffic.elapsed());
    if (silent < mReplyTimeout) {
        mReplyTimer->start(mReplyTimeout - silent);
        return;
    }
    qCWarning(ZMANAGESIEVE_LOG) << "the server sent nothing for" << mReplyTimeout.count() << "ms while a reply was owed";
    mClosing = true;
    Q_EMIT error(ConnectionError::ServerSilent, i18n("The Sieve server %1 did not answer in time.", mUrl.host()));
    // Not a graceful close: a server that stopped reading would keep it waiting for ever.
    mSocket->abort();
}

void SessionThread::slotStateChanged()
{
    const QAbstractSocket::SocketState state = mSocket->state();
    if (state != QAbstractSocket::UnconnectedState || !mConnectionActive) {
        return;
    }
    mConnectionActive = false;
    rearmReplyTimer();
    // Not marked as closing: a failed connect reports the closed state before its error,
    // and that error is what the jobs and the user must hear.
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    mHandshakeRunning = false;
    disposeSasl();
    mSaslRunning = false;
    // Posted, so that an error the socket reports in the same turn reaches the session first.
    QMetaObject::invokeMethod(this, &SessionThread::socketDisconnected, Qt::QueuedConnection);
}

void SessionThread::failConnection(ConnectionError errorCode, const QString &text)
{
    if (mClosing) {
        return;
    }
    mClosing = true;
    rearmReplyTimer();
    Q_EMIT error(errorCode, text);
    if (mSocket->state() == QAbstractSocket::ConnectedState) {
        doSendData("LOGOUT");
    }
    mSocket->disconnectFromHost();
}

void SessionThread::slotDataReceived()
{
    const QByteArray bytes = mSocket->readAll();
    if (mClosing) {
        return;
    }
    rearmReplyTimer();
    if (mDropUntilEncrypted) {
        if (!mSocket->isEncrypted()) {
            qCDebug(ZMANAGESIEVE_LOG) << "dropped" << bytes.size() << "bytes sent before the TLS handshake";
            return;
        }
        mDropUntilEncrypted = false;
    }
    mReader.setHideContent(mSaslRunning);
    const QList<ResponseReader::Event> events = mReader.feed(bytes);
    ResponseList responses;
    // What the server said before an end of the connection reaches the session before it.
    const auto deliver = [this, &responses] {
        if (!responses.isEmpty()) {
            Q_EMIT responsesReceived(std::exchange(responses, {}));
        }
    };
    for (qsizetype i = 0; i < events.size(); ++i) {
        const ResponseReader::Event &event = events.at(i);
        switch (event.type) {
        case ResponseReader::Event::ResponseEvent:
            responses.append({event.response, event.data});
            if (mStartTlsStatusPending && event.response.kind() == Response::StatusLine) {
                mStartTlsStatusPending = false;
                if (event.response.isOk()) {
                    // Capabilities learnt before TLS count for nothing (RFC 5804 2.2), and so
                    // does anything else sent in the clear from here on.
                    if (i + 1 < events.size()) {
                        qCDebug(ZMANAGESIEVE_LOG) << "dropped" << events.size() - i - 1 << "responses sent after the OK to STARTTLS";
                    }
                    mDropUntilEncrypted = true;
                    mReader.reset();
                    deliver();
                    return;
                }
            }
            break;
        case ResponseReader::Event::ByeEvent: {
            deliver();
            // The server's reason goes to the jobs; a BYE is a closing, not an error to show.
            const QString text = i18n("The server closed the connection.\nThe server responded:\n%1", QString::fromUtf8(event.response.key()));
            mClosing = true;
            rearmReplyTimer();
            Q_EMIT error(ConnectionError::ServerClosed, text);
            mSocket->disconnectFromHost();
            return;
        }
        case ResponseReader::Event::ProtocolError:
            deliver();
            failConnection(ConnectionError::ProtocolError, protocolErrorText(event));
            return;
        }
    }
    deliver();
}

void SessionThread::slotSocketError()
{
    const QAbstractSocket::SocketError code = mSocket->error();
    const QString text = mSocket->errorString();
    qCWarning(ZMANAGESIEVE_LOG) << QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(code) << text;
    if (mTlsTimer) {
        mTlsTimer->stop();
    }
    mHandshakeRunning = false;
    if (mClosing) {
        mSocket->disconnectFromHost();
        return;
    }
    mClosing = true;
    rearmReplyTimer();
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

void SessionThread::disposeSasl()
{
    // A mechanism frees its prompt list only when it is called again; an exchange given up
    // after an interaction (a cancelled password dialog) leaves the list to the caller.
    if (mSaslInteraction) {
        std::free(mSaslInteraction);
        mSaslInteraction = nullptr;
    }
    if (mSaslConnection) {
        sasl_dispose(&mSaslConnection);
        mSaslConnection = nullptr;
    }
    // The answers lived as long as the connection that pointed to them.
    for (QByteArray &answer : mSaslAnswers) {
        answer.fill('\0');
    }
    mSaslAnswers.clear();
}

void SessionThread::reportSaslError(const QString &reason)
{
    QString detail = reason;
    if (detail.isEmpty() && mSaslConnection) {
        detail = QString::fromUtf8(sasl_errdetail(mSaslConnection));
    }
    disposeSasl();
    mSaslRunning = false;
    failConnection(ConnectionError::AuthenticationError, ZIO::buildErrorString(ZIO::ErrorCannotAuthenticate, detail));
}

void SessionThread::doStartAuthentication(const QStringList &mechanisms)
{
    if (mClosing || !mSocket || mSocket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    disposeSasl();
    int result = sasl_client_new("sieve", mUrl.host(QUrl::FullyDecoded).toLatin1().constData(), nullptr, nullptr, kSaslCallbacks, 0, &mSaslConnection);
    if (result != SASL_OK) {
        reportSaslError();
        return;
    }
    // The client wraps no traffic in a SASL security layer, so it must not agree to one.
    sasl_security_properties_t properties = {};
    properties.min_ssf = 0;
    properties.max_ssf = 0;
    properties.maxbufsize = 0;
    sasl_setprop(mSaslConnection, SASL_SEC_PROPS, &properties);

    const QByteArray mechanismList = mechanisms.join(QLatin1Char(' ')).toLatin1();
    const char *output = nullptr;
    unsigned outputLength = 0;
    const char *mechanism = nullptr;
    do {
        result = sasl_client_start(mSaslConnection, mechanismList.constData(), &mSaslInteraction, &output, &outputLength, &mechanism);
        if (result == SASL_INTERACT && !saslInteract(mSaslInteraction)) {
            // The library has no error of its own here: it would report a successful result.
            reportSaslError(i18n("No password was given."));
            return;
        }
    } while (result == SASL_INTERACT);
    if (result != SASL_OK && result != SASL_CONTINUE) {
        reportSaslError();
        return;
    }
    const QByteArray mechanismName(mechanism ? mechanism : "");
    qCDebug(ZMANAGESIEVE_LOG).noquote().nospace() << "Preferred authentication method is " << QString::fromLatin1(mechanismName) << ".";
    QByteArray line = "AUTHENTICATE \"" + mechanismName + '"';
    QByteArray logText = line;
    if (output && outputLength > 0) {
        line += ' ' + quotedBase64(output, outputLength);
        logText += " [hidden]";
    }
    writeLine(line, logText);
    mSaslRunning = true;
}

bool SessionThread::saslInteract(sasl_interact_t *interaction)
{
    bool wantsCredentials = false;
    for (sasl_interact_t *entry = interaction; entry && entry->id != SASL_CB_LIST_END; ++entry) {
        if (entry->id == SASL_CB_AUTHNAME || entry->id == SASL_CB_PASS) {
            wantsCredentials = true;
            break;
        }
    }
    if (wantsCredentials && (mUrl.userName().isEmpty() || mUrl.password().isEmpty())) {
        AuthDetails details;
        // The user, not the server, is slow while the dialog is open.
        if (mReplyTimer) {
            mReplyTimer->stop();
        }
        Q_EMIT authDetailsNeeded(mUrl, &details);
        rearmReplyTimer();
        if (!details.valid) {
            return false;
        }
        mUrl.setUserName(details.username, QUrl::DecodedMode);
        mUrl.setPassword(details.password, QUrl::DecodedMode);
    }
    for (sasl_interact_t *entry = interaction; entry && entry->id != SASL_CB_LIST_END; ++entry) {
        qCDebug(ZMANAGESIEVE_LOG) << "SASL interaction request" << entry->id;
        QByteArray answer;
        switch (entry->id) {
        case SASL_CB_USER:
        case SASL_CB_AUTHNAME:
            answer = mUrl.userName(QUrl::FullyDecoded).toUtf8();
            qCDebug(ZMANAGESIEVE_LOG).noquote().nospace() << "SASL_CB_[AUTHNAME|USER]: '" << QString::fromUtf8(answer) << "'";
            break;
        case SASL_CB_PASS:
            answer = mUrl.password(QUrl::FullyDecoded).toUtf8();
            qCDebug(ZMANAGESIEVE_LOG) << "SASL_CB_PASS: [hidden] ";
            break;
        default:
            entry->result = nullptr;
            entry->len = 0;
            continue;
        }
        mSaslAnswers.append(answer);
        entry->result = mSaslAnswers.last().constData();
        entry->len = unsigned(answer.size());
    }
    return true;
}

void SessionThread::doContinueAuthentication(const Response &response, const QByteArray &data)
{
    if (!mSaslConnection || mClosing) {
        return;
    }
    const Response::StatusResult status = response.status();
    if (status == Response::Ok || status == Response::No || status == Response::Bye) {
        disposeSasl();
        mSaslRunning = false;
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
    const QByteArray decoded = QByteArray::fromBase64(challenge);
    const char *output = nullptr;
    unsigned outputLength = 0;
    int result;
    do {
        result = sasl_client_step(mSaslConnection, decoded.isEmpty() ? nullptr : decoded.constData(), unsigned(decoded.size()), &mSaslInteraction, &output, &outputLength);
        if (result == SASL_INTERACT && !saslInteract(mSaslInteraction)) {
            // The library has no error of its own here: it would report a successful result.
            reportSaslError(i18n("No password was given."));
            return;
        }
    } while (result == SASL_INTERACT);
    if (result != SASL_OK && result != SASL_CONTINUE) {
        qCDebug(ZMANAGESIEVE_LOG) << "sasl_client_step failed with: " << result << QString::fromUtf8(sasl_errdetail(mSaslConnection));
        reportSaslError();
        return;
    }
    writeLine(quotedBase64(output, output ? outputLength : 0), "[hidden]");
}

void SessionThread::doStartSsl()
{
    qCDebug(ZMANAGESIEVE_LOG) << "SessionThread::doStartSsl()";
    if (mClosing || !mSocket || mSocket->state() != QAbstractSocket::ConnectedState) {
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
    mSslErrors.clear();
    mHandshakeRunning = true;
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
    if (!mHandshakeRunning) {
        return;
    }
    mHandshakeRunning = false;
    rearmReplyTimer();
    const QSslCipher cipher = mSocket->sessionCipher();
    const bool encrypted = completed && mSocket->isEncrypted() && !cipher.isNull() && cipher.usedBits() > 0;
    if (encrypted && mSslErrors.isEmpty()) {
        Q_EMIT sslDone();
        return;
    }
    qCDebug(ZMANAGESIEVE_LOG) << "Initial SSL handshake failed. cipher.isNull() is" << cipher.isNull() << ", cipher.usedBits() is" << cipher.usedBits()
                              << ", the socket says:" << mSocket->errorString() << "and the list of SSL errors contains" << mSslErrors.count() << "items.";
    if (encrypted) {
        // Certificate errors on an encrypted connection are the user's to accept.
        Q_EMIT sslError(ZSslErrorUiData(mSocket, mSslErrors));
        return;
    }
    // Anything else is not: a handshake that failed, timed out or gave no encryption.
    const QString text = completed ? i18n("The TLS negotiation with the server did not give an encrypted connection.")
                                   : i18n("The TLS negotiation with the server did not finish in time.");
    failConnection(ConnectionError::TlsError, text);
}
}
