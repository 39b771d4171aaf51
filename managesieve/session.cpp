#include "session.h"
#include "commandline.h"
#include "sievejob.h"
#include "sievejob_p.h"
#include "zauthinfo.h"
#include "zauthorized.h"
#include "zlocalizedstring.h"
#include "zmanagesieve_debug.h"
#include "zmessagebox.h"
#include "zpassworddialog.h"
#include "zsslui.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QSslSocket>
#include <QUrlQuery>

#include <atomic>

namespace ZManageSieve
{
namespace
{
std::atomic<int> gSessionCounter{0};

// The jobs say these; without a job, a closed or silent connection is no news for a box.
bool isQuietError(SessionThread::ConnectionError error)
{
    return error == SessionThread::ConnectionError::ServerClosed || error == SessionThread::ConnectionError::ServerSilent;
}
}

Session::Session(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("session%1").arg(++gSessionCounter));
    qRegisterMetaType<ZManageSieve::Response>("ZManageSieve::Response");
    qRegisterMetaType<ZManageSieve::AuthDetails>("ZManageSieve::AuthDetails");
    qRegisterMetaType<ZManageSieve::ResponseList>("ZManageSieve::ResponseList");
    qRegisterMetaType<ZSslErrorUiData>("ZSslErrorUiData");

    mThread = new SessionThread;
    connect(mThread, &SessionThread::responsesReceived, this, &Session::processResponses);
    connect(mThread, &SessionThread::error, this, &Session::slotWorkerError);
    connect(mThread, &SessionThread::authenticationDone, this, &Session::authenticationDone);
    connect(mThread, &SessionThread::sslError, this, &Session::sslError);
    connect(mThread, &SessionThread::sslDone, this, &Session::sslDone);
    connect(mThread, &SessionThread::socketDisconnected, this, &Session::slotSocketDisconnected);
    connect(
        mThread,
        &SessionThread::authDetailsNeeded,
        this,
        [this](const QUrl &url, AuthDetails *details) {
            *details = requestAuthDetails(url);
        },
        Qt::BlockingQueuedConnection);
}

Session::~Session()
{
    // A worker waiting for the password dialog is released first: without its receiver
    // its blocking request returns at once, and a request already posted is dropped.
    disconnect(mThread, nullptr, this, nullptr);
    QCoreApplication::removePostedEvents(this);
    if (mThread->stop()) {
        delete mThread;
    }
    mThread = nullptr;
}

void Session::setLocalAddress(const QHostAddress &address)
{
    mLocalAddress = address;
}

void Session::connectToHost(const QUrl &url)
{
    qCDebug(ZMANAGESIEVE_LOG) << objectName() << "connect to host url: " << loggableUrl(url);
    mUrl = url;
    mConnection = ConnectionState();
    mConnection.disconnected = false;
    mConnection.state = GreetingCapabilities;
    ++mGeneration;
    updateReplyWatch();
    if (mWorkerConnection) {
        // The connection before is still closing; the new one starts when it has.
        mReconnectPending = true;
        return;
    }
    mWorkerConnection = true;
    mThread->connectToHost(url, mLocalAddress);
}

void Session::setReplyTimeout(std::chrono::milliseconds timeout)
{
    mThread->setReplyTimeout(timeout);
}

void Session::setHandshakeTimeout(std::chrono::milliseconds timeout)
{
    mThread->setHandshakeTimeout(timeout);
}

bool Session::waitsForServer() const
{
    // A connection still closing is not timed either: the worker has stopped reading it.
    if (mConnection.disconnected || mClosing || mAskingUser > 0) {
        return false;
    }
    switch (mConnection.state) {
    case GreetingCapabilities:
    case TlsCapabilities:
    case StartTlsSent:
    case Authenticating:
        return true;
    case Idle:
        // Not connected here means a TLS handshake runs, which the worker times itself.
        return mConnection.connected && (jobWaiting() || mConnection.discardUntilStatus);
    }
    return false;
}

bool Session::jobWaiting() const
{
    return mCurrentJob && SieveJobPrivate::get(mCurrentJob)->hasCommands();
}

void Session::jobAnswered(SieveJob *job)
{
    // Its handlers may keep a dialog open as long as the user likes; the server owes nothing.
    if (job == mCurrentJob) {
        updateReplyWatch();
    }
}

void Session::updateReplyWatch(SessionThread::ReplyTimerStart start)
{
    const bool waiting = waitsForServer();
    if (waiting != mWaitingForServer) {
        mWaitingForServer = waiting;
        mThread->setWaitingForReply(waiting, start);
    }
}

template<typename Question>
auto Session::askUser(Question question)
{
    ++mAskingUser;
    updateReplyWatch();
    const auto answer = question();
    --mAskingUser;
    updateReplyWatch();
    return answer;
}

void Session::disconnectFromHost(bool sendLogout)
{
    qCDebug(ZMANAGESIEVE_LOG) << objectName() << "sendLogout=" << (sendLogout ? "true" : "false");
    mClosing = true;
    mThread->disconnectFromHost(sendLogout);
    mConnection.connected = false;
    mConnection.disconnected = true;
    failJobs(connectionErrorText());
    updateReplyWatch();
    deleteLater();
}

void Session::scheduleJob(SieveJob *job)
{
    qCDebug(ZMANAGESIEVE_LOG) << objectName() << "scheduleJob" << job;
    SieveJobPrivate::get(job)->session = this;
    mJobs.append(job);
    // A read on an idle connection goes out at once, which spares the caller's thread a turn
    // per job; it reports on a later turn all the same. A job that changes the server waits
    // for that turn, so that a kill in the turn that made it keeps it from the server.
    if (mJobs.size() == 1 && SieveJobPrivate::get(job)->onlyReads()) {
        executeNextJob();
    }
    postExecuteNextJob();
}

void Session::killJob(SieveJob *job, ZJob::KillVerbosity verbosity, bool deleteJob)
{
    qCDebug(ZMANAGESIEVE_LOG) << objectName() << "killJob" << job << "current" << mCurrentJob.data() << "verbosity" << verbosity;
    if (job == mCurrentJob) {
        mCurrentJob = nullptr;
        // Its command is on the way; the answer must not reach the next job.
        if (mConnection.connected && mConnection.state == Idle) {
            mConnection.discardUntilStatus = true;
        }
        postExecuteNextJob();
    } else {
        mJobs.removeOne(job);
        mFailing.removeOne(job);
    }
    QPointer<SieveJob> guard(job);
    if (verbosity == ZJob::ReportingKill) {
        SieveJobPrivate::get(job)->emitKilled();
    } else {
        SieveJobPrivate::get(job)->commands.clear();
    }
    if (deleteJob && guard) {
        guard->deleteLater();
    }
    updateReplyWatch();
}

void Session::sendData(const QByteArray &data)
{
    mThread->sendData(data);
}

void Session::sendData(const QByteArray &data, const FollowUp &followUp)
{
    mThread->sendData(data, followUp);
}

QStringList Session::sieveExtensions() const
{
    return mSieveExtensions;
}

QStringList Session::saslMethods() const
{
    return mSaslMethods;
}

QString Session::implementation() const
{
    return mImplementation;
}

QString Session::protocolVersion() const
{
    return mConnection.protocolVersion;
}

Session::SessionState Session::state() const
{
    return mConnection.state;
}

bool Session::disconnected() const
{
    return mConnection.disconnected;
}

bool Session::isClosing() const
{
    return mClosing;
}

bool Session::allowsUnencrypted() const
{
    return QUrlQuery(mUrl).queryItemValue(QStringLiteral("x-allow-unencrypted"), QUrl::FullyDecoded) == QLatin1String("true");
}

QStringList Session::saslMechanismsToOffer() const
{
    const QString mechanism = QUrlQuery(mUrl).queryItemValue(QStringLiteral("x-mech"), QUrl::FullyDecoded);
    if (!mechanism.isEmpty()) {
        return {mechanism};
    }
    return mSaslMethods;
}

bool Session::needsCapabilityAfterTls() const
{
    static const QRegularExpression pattern(QStringLiteral("Cyrus\\stimsieved\\sv(\\d+)\\.(\\d+)\\.(\\d+)([-\\w]*)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(mImplementation);
    if (!match.hasMatch()) {
        return false;
    }
    const auto number = [&match](int group) {
        bool ok = false;
        const int value = match.captured(group).toInt(&ok);
        return ok ? value : 0;
    };
    const int major = number(1);
    const int minor = number(2);
    const int patch = number(3);
    const bool old = major < 2 || (major == 2 && (minor < 3 || (minor == 3 && patch <= 10)));
    if (old || match.captured(4) == QLatin1String("-kolab-nocaps")) {
        qCDebug(ZMANAGESIEVE_LOG) << "Enabling compat mode for Cyrus < 2.3.11 or Cyrus marked as \"kolab-nocaps\"";
        return true;
    }
    return false;
}

void Session::postExecuteNextJob()
{
    // Without a job waiting there is nothing to start, and scheduleJob() posts for the next.
    if (mJobs.isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(this, &Session::executeNextJob, Qt::QueuedConnection);
}

void Session::executeNextJob()
{
    if (!mConnection.connected || mConnection.state != Idle || mCurrentJob || mJobs.isEmpty() || mConnection.discardUntilStatus) {
        return;
    }
    mCurrentJob = mJobs.takeFirst();
    qCDebug(ZMANAGESIEVE_LOG) << objectName() << "running job" << mCurrentJob.data();
    // Every command a job sends is one turn of the worker, which also starts the reply timer.
    updateReplyWatch(SessionThread::ReplyTimerStart::WithNextWrite);
    SieveJobPrivate::get(mCurrentJob)->sendCurrentCommand(this);
}

void Session::processResponses(const ResponseList &responses, qsizetype followUpStart)
{
    // A handler may run a dialog, during which this connection can end and the next one
    // start: the rest of the read belongs to the connection that was.
    const quint64 generation = mGeneration;
    const QPointer<Session> guard(this);
    for (qsizetype i = 0; i < responses.size(); ++i) {
        if (!guard || generation != mGeneration) {
            return;
        }
        processResponse(responses.at(i).first, responses.at(i).second, i + 1 == followUpStart);
    }
}

void Session::processResponse(const Response &response, const QByteArray &data, bool followUpSent)
{
    handleResponse(response, data, followUpSent);
    updateReplyWatch();
}

void Session::handleResponse(const Response &response, const QByteArray &data, bool followUpSent)
{
    if (mConnection.disconnected || mReconnectPending) {
        qCDebug(ZMANAGESIEVE_LOG) << objectName() << "response of a closed connection dropped";
        return;
    }
    if (mConnection.holdResponses) {
        mConnection.heldResponses.append({response, data});
        return;
    }
    switch (mConnection.state) {
    case GreetingCapabilities:
    case TlsCapabilities:
        if (response.kind() == Response::StatusLine) {
            if (response.status() == Response::Ok) {
                qCDebug(ZMANAGESIEVE_LOG) << "Sieve server ready & awaiting authentication.";
                if (mConnection.state == TlsCapabilities) {
                    startAuthentication();
                } else {
                    decideAboutTls();
                }
            } else {
                qCDebug(ZMANAGESIEVE_LOG) << "Unknown action " << response.key() << ".";
            }
            return;
        }
        if (response.key() == "IMPLEMENTATION") {
            mImplementation = QString::fromLatin1(response.value());
            qCDebug(ZMANAGESIEVE_LOG) << "Connected to Sieve server: " << mImplementation;
        } else if (response.key() == "SASL") {
            mSaslMethods = QString::fromLatin1(response.value()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            qCDebug(ZMANAGESIEVE_LOG) << "Server SASL authentication methods: " << mSaslMethods;
        } else if (response.key() == "SIEVE") {
            mSieveExtensions = QString::fromLatin1(response.value()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            qCDebug(ZMANAGESIEVE_LOG) << "Server script capabilities: " << mSieveExtensions;
        } else if (response.key() == "VERSION") {
            mConnection.protocolVersion = QString::fromLatin1(response.value());
            qCDebug(ZMANAGESIEVE_LOG) << "Server protocol version: " << mConnection.protocolVersion;
        } else if (response.key() == "STARTTLS") {
            mSupportsStartTls = true;
            qCDebug(ZMANAGESIEVE_LOG) << "Server supports TLS";
        } else {
            qCDebug(ZMANAGESIEVE_LOG) << "Unrecognised key " << response.key();
        }
        return;
    case StartTlsSent:
        if (response.status() == Response::Ok) {
            startTls();
        } else {
            fail(i18n("The server does not seem to support TLS. Disable TLS if you want to connect without encryption."));
        }
        return;
    case Authenticating:
        mThread->continueAuthentication(response, data);
        return;
    case Idle:
        break;
    }

    const Response::StatusResult status = response.status();
    const bool finalStatus = response.kind() == Response::StatusLine && (status == Response::Ok || status == Response::No || status == Response::Bye);
    if (mConnection.discardUntilStatus) {
        // A follow-up sent for a killed job is skipped as well.
        if (finalStatus && !followUpSent) {
            mConnection.discardUntilStatus = false;
            postExecuteNextJob();
        }
        return;
    }
    if (mCurrentJob) {
        // A job that ends on a line before its command's status line (an upload complaint)
        // still owes that line. Known before the job reports: its handlers may delete it.
        const bool endsBeforeStatusLine = response.kind() != Response::StatusLine;
        const quint64 generation = mGeneration;
        if (SieveJobPrivate::get(mCurrentJob)->handleResponse(response, data, this, followUpSent)) {
            // Its handlers may run dialogs, during which this connection can end and the next
            // one start a job; that job and its connection are not this one's to clear.
            if (generation != mGeneration) {
                return;
            }
            if (endsBeforeStatusLine || followUpSent) {
                mConnection.discardUntilStatus = true;
            }
            mCurrentJob = nullptr;
            postExecuteNextJob();
        }
        return;
    }
    if (finalStatus) {
        if (followUpSent) {
            mConnection.discardUntilStatus = true;
            return;
        }
        postExecuteNextJob();
        return;
    }
    qCDebug(ZMANAGESIEVE_LOG) << "Unhandled response! state=" << mConnection.state << "response=" << response.kind() << response.key() << response.value() << response.remainder() << data;
}

void Session::decideAboutTls()
{
    const bool allow = allowsUnencrypted();
    const bool tlsAvailable = QSslSocket::supportsSsl();
    if (!allow && !tlsAvailable) {
        fail(i18n("Cannot use TLS since the underlying Qt library does not support it."));
        return;
    }
    if (!allow && !mSupportsStartTls) {
        const quint64 generation = mGeneration;
        mConnection.holdResponses = true;
        const ZMessageBox::ButtonCode answer = askUser([this] {
            return ZMessageBox::warningContinueCancel(
                nullptr,
                i18n("TLS encryption was requested, but your Sieve server does not advertise TLS in its capabilities.\n"
                     "You can choose to try to initiate TLS negotiations nonetheless, or cancel the operation."),
                i18nc("@title:window", "Sieve Server Does Not Advertise TLS"),
                ZGuiItem(i18nc("@action:button", "&Start TLS nonetheless")),
                ZStandardGuiItem::cancel(),
                QStringLiteral("ask_starttls_%1").arg(mUrl.host()),
                ZMessageBox::Notify);
        });
        if (generation != mGeneration || mConnection.disconnected) {
            return;
        }
        mConnection.holdResponses = false;
        if (answer == ZMessageBox::Continue) {
            mConnection.state = StartTlsSent;
            mThread->sendStartTls();
        } else {
            fail(i18n("TLS encryption requested, but not supported by server."));
        }
        return;
    }
    if (mSupportsStartTls && tlsAvailable) {
        mConnection.state = StartTlsSent;
        mThread->sendStartTls();
        return;
    }
    startAuthentication();
}

void Session::fail(const QString &msg)
{
    setErrorMessage(SessionThread::ConnectionError::SessionError, msg);
    disconnectFromHost(true);
}

void Session::startTls()
{
    mConnection.state = Idle;
    // What the server sends over TLS waits for the handshake's verdict; what it sent in the
    // clear after its OK never gets here (the worker drops it).
    mConnection.holdResponses = true;
    mConnection.heldResponses.clear();
    mThread->startSsl();
}

void Session::startAuthentication()
{
    mConnection.state = Authenticating;
    mThread->startAuthentication(saslMechanismsToOffer());
}

void Session::sslDone()
{
    if (mConnection.disconnected) {
        return;
    }
    continueAfterTls();
    updateReplyWatch();
}

void Session::continueAfterTls()
{
    qCDebug(ZMANAGESIEVE_LOG) << "TLS negotiation done.";
    if (needsCapabilityAfterTls()) {
        sendData("CAPABILITY");
    }
    mConnection.state = TlsCapabilities;
    mConnection.holdResponses = false;
    const ResponseList held = std::exchange(mConnection.heldResponses, {});
    const quint64 generation = mGeneration;
    for (const auto &entry : held) {
        if (generation != mGeneration || mConnection.disconnected) {
            break;
        }
        processResponse(entry.first, entry.second);
    }
}

void Session::sslError(const ZSslErrorUiData &data)
{
    if (mConnection.disconnected) {
        return;
    }
    const quint64 generation = mGeneration;
    const bool accepted = askUser([&data] {
        return ZSslUi::askIgnoreSslErrors(data, ZSslUi::RecallAndStoreRules);
    });
    if (generation != mGeneration || mConnection.disconnected) {
        return;
    }
    if (accepted) {
        continueAfterTls();
        updateReplyWatch();
        return;
    }
    mConnection.holdResponses = false;
    mConnection.heldResponses.clear();
    mConnection.lastError = i18n("The TLS certificate of the Sieve server %1 was not accepted.", mUrl.host());
    mThread->disconnectFromHost(true);
}

void Session::authenticationDone()
{
    if (mConnection.disconnected) {
        return;
    }
    mConnection.state = Idle;
    mConnection.connected = true;
    qCDebug(ZMANAGESIEVE_LOG) << "authentication done, ready to execute jobs";
    updateReplyWatch();
    postExecuteNextJob();
}

void Session::recordError(const QString &msg)
{
    mConnection.lastError = msg;
    if (jobWaiting()) {
        SieveJobPrivate::get(mCurrentJob)->setErrorMessage(msg);
    }
}

void Session::reportErrorWithoutJob(SessionThread::ConnectionError error, const QString &msg)
{
    if (isQuietError(error)) {
        return;
    }
    qCWarning(ZMANAGESIEVE_LOG) << "No job for reporting this error message!" << msg << "host" << mUrl.host() << "error" << error;
    ZMessageBox::error(nullptr, i18n("The Sieve server on %1 has reported an error:\n%2", mUrl.host(), msg), i18nc("@title:window", "Sieve Manager"), ZMessageBox::Notify);
}

bool Session::hasJobs() const
{
    return jobWaiting() || !mJobs.isEmpty();
}

void Session::setErrorMessage(SessionThread::ConnectionError error, const QString &msg)
{
    // Every job of the connection carries the error; the user is told only when none does.
    const bool jobsReport = hasJobs();
    recordError(msg);
    if (!jobsReport) {
        reportErrorWithoutJob(error, msg);
    }
}

void Session::slotWorkerError(SessionThread::ConnectionError error, const QString &msg)
{
    if (mConnection.disconnected || mReconnectPending) {
        qCDebug(ZMANAGESIEVE_LOG) << objectName() << "error of a closed connection:" << msg;
        return;
    }
    const bool jobsReport = hasJobs();
    recordError(msg);
    // The jobs end before the error box runs its event loop, so that nothing scheduled
    // meanwhile is taken for part of this connection.
    endOfConnection();
    if (!jobsReport) {
        reportErrorWithoutJob(error, msg);
    }
}

void Session::slotSocketDisconnected()
{
    mWorkerConnection = false;
    if (mReconnectPending) {
        mReconnectPending = false;
        mWorkerConnection = true;
        mThread->connectToHost(mUrl, mLocalAddress);
        updateReplyWatch();
        return;
    }
    endOfConnection();
}

QString Session::connectionErrorText() const
{
    if (!mConnection.lastError.isEmpty()) {
        return mConnection.lastError;
    }
    return i18n("The connection to the Sieve server %1 was closed.", mUrl.host());
}

void Session::endOfConnection()
{
    if (mReconnectPending) {
        return;
    }
    mConnection.connected = false;
    mConnection.disconnected = true;
    mConnection.holdResponses = false;
    mConnection.heldResponses.clear();
    mConnection.discardUntilStatus = false;
    failJobs(connectionErrorText());
    updateReplyWatch();
}

void Session::failJobs(const QString &fallbackError)
{
    // Both lists are taken first: a caller told of a failure may schedule a new job at once,
    // and that one belongs to the next connection.
    QList<SieveJob *> ended = std::exchange(mJobs, {});
    // A running job that has its answers is reporting them already; it is not failed again.
    if (jobWaiting()) {
        ended.prepend(mCurrentJob);
    }
    mCurrentJob = nullptr;
    mConnection.discardUntilStatus = false;
    // Every job learns why its connection ended, also those that never ran.
    for (SieveJob *job : std::as_const(ended)) {
        SieveJobPrivate::get(job)->setErrorMessageIfEmpty(fallbackError);
    }
    mFailing += ended;
    // One at a time, each taken out before it reports: a caller told of one failure may
    // kill or delete another job, which then leaves the list through killJob.
    while (!mFailing.isEmpty()) {
        SieveJobPrivate::get(mFailing.takeFirst())->failAndDelete();
    }
}

AuthDetails Session::requestAuthDetails(const QUrl &url)
{
    ZIO::AuthInfo ai;
    ai.url = url;
    ai.username = url.userName(QUrl::FullyDecoded);
    ai.password = url.password(QUrl::FullyDecoded);
    ai.keepPassword = true;
    ai.caption = i18n("Sieve Authentication Details");
    ai.comment = i18n("Please enter your authentication details for your sieve account \"%1\" (usually the same as your email password):", url.host());

    QPointer<ZPasswordDialog> dialog = new ZPasswordDialog(nullptr, ZPasswordDialog::ShowUsernameLine | ZPasswordDialog::ShowKeepPassword);
    dialog->setRevealPasswordMode(ZAuthorized::authorizeAction(QStringLiteral("lineedit_reveal_password")) ? ZPasswordDialog::RevealOnRequest
                                                                                                          : ZPasswordDialog::RevealNever);
    dialog->setUsername(ai.username);
    dialog->setPassword(ai.password);
    dialog->setKeepPassword(ai.keepPassword);
    dialog->setPrompt(ai.prompt);
    dialog->setUsernameReadOnly(ai.readOnly);
    dialog->setWindowTitle(ai.caption);
    dialog->addCommentLine(ai.commentLabel, ai.comment);

    AuthDetails details;
    if (dialog->exec() == QDialog::Accepted && dialog) {
        details.username = dialog->username();
        details.password = dialog->password();
        details.valid = true;
    }
    delete dialog.data();
    return details;
}
}
