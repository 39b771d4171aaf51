/*
 * Turns a script operation into a list of ManageSieve commands and works through it until the job
 * has a result. The static factories build a job, and schedule() either passes it to the session
 * for its URL or queues a refusal. The command list is a stack: sendCurrentCommand() sends its
 * last entry, handleResponse() removes that entry on its status line and sends the next, and
 * finish() reports and deletes the job later. An empty list means the job is over, which kill(),
 * the destructor and the queued refusal test before they act. A slot may delete the job, so work
 * that follows a result signal depends on a QPointer guard.
 */
#include "sievejob.h"
#include "commandline.h"
#include "session.h"
#include "sessionregistry.h"
#include "sievejob_p.h"
#include "zlocalizedstring.h"
#include "zmanagesieve_debug.h"

#include <QPointer>

namespace ZManageSieve
{
SieveJobPrivate::SieveJobPrivate(SieveJob *qq)
    : q(qq)
{
}

SieveJobPrivate *SieveJobPrivate::get(SieveJob *job)
{
    return job->d.get();
}

SieveJob *SieveJobPrivate::create(const QUrl &url, const QList<JobCommand> &commands)
{
    // The job gets no parent; it frees itself with deleteLater() once it has finished, failed or
    // been killed.
    auto *job = new SieveJob;
    job->d->url = url;
    // Cut at the last "/" the URL holds before decoding: an encoded one belongs to the name.
    const QString path = url.path(QUrl::FullyEncoded);
    // For a path "/user/a%2Fb" the cut leaves "a%2Fb", decoded to "a/b", which nameRefusal() then
    // turns down instead of addressing a script "b". Without any "/" lastIndexOf() gives -1, so
    // the cut starts at 0 and takes the whole path.
    job->d->mScriptName = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toLatin1());
    job->d->commands = commands;
    return job;
}

namespace
{
// Checks the name before a session is looked up, so a refused job opens no connection. The caller
// gets the job back in both cases and can connect its signals before the queued refusal fires.
SieveJob *schedule(SieveJob *job)
{
    SieveJobPrivate *d = SieveJobPrivate::get(job);
    const QString refusal = d->nameRefusal();
    if (!refusal.isEmpty()) {
        // Nothing goes to the server; the job still reports on a later turn, like any other.
        d->errorMessage = refusal;
        // The job is the context object: if it is deleted first, Qt drops the call and d is not
        // used after its end. The list is tested again because a kill() in between has already
        // emptied it.
        QMetaObject::invokeMethod(job, [d] {
            if (d->hasCommands()) {
                d->failAndDelete();
            }
        }, Qt::QueuedConnection);
        return job;
    }
    SessionRegistry::findOrCreateSession(d->url)->scheduleJob(job);
    return job;
}
}

SieveJob::SieveJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SieveJobPrivate>(this))
{
}

SieveJob::~SieveJob()
{
    // A finished job has an empty list and skips this. One deleted halfway must be taken from its
    // session, which would otherwise keep working for a job that is gone.
    if (d->hasCommands() && d->session) {
        d->session->killJob(this, ZJob::SilentKill, false);
    }
}

// Commands run from the back, so they are added in reverse: with both flags the list is Activate,
// Deactivate, Put, and the upload goes first, then SETACTIVE "", then SETACTIVE with the name. If
// the upload fails, finish() clears the rest and the active script is left as it was.
SieveJob *SieveJob::put(const QUrl &destination, const QString &script, bool makeActive, bool wasActive)
{
    QList<SieveJobPrivate::JobCommand> commands;
    if (makeActive) {
        commands << SieveJobPrivate::Activate;
    }
    if (wasActive) {
        commands << SieveJobPrivate::Deactivate;
    }
    commands << SieveJobPrivate::Put;
    SieveJob *job = SieveJobPrivate::create(destination, commands);
    job->d->script = script;
    return schedule(job);
}

SieveJob *SieveJob::get(const QUrl &source)
{
    // LookUpActive is last and so runs first: its listing tells whether the script exists and
    // which one is active before GETSCRIPT is due.
    return schedule(SieveJobPrivate::create(source, {SieveJobPrivate::Get, SieveJobPrivate::LookUpActive}));
}

SieveJob *SieveJob::list(const QUrl &source)
{
    return schedule(SieveJobPrivate::create(source, {SieveJobPrivate::List}));
}

SieveJob *SieveJob::del(const QUrl &url)
{
    return schedule(SieveJobPrivate::create(url, {SieveJobPrivate::Delete}));
}

SieveJob *SieveJob::activate(const QUrl &url)
{
    return schedule(SieveJobPrivate::create(url, {SieveJobPrivate::Activate}));
}

SieveJob *SieveJob::deactivate(const QUrl &url)
{
    return schedule(SieveJobPrivate::create(url, {SieveJobPrivate::Deactivate}));
}

SieveJob *SieveJob::rename(const QUrl &url, const QString &newName)
{
    SieveJob *job = SieveJobPrivate::create(url, {SieveJobPrivate::Rename});
    job->d->newName = newName;
    return schedule(job);
}

SieveJob *SieveJob::check(const QUrl &url, const QString &script)
{
    SieveJob *job = SieveJobPrivate::create(url, {SieveJobPrivate::Check});
    job->d->script = script;
    return schedule(job);
}

void SieveJob::kill(ZJob::KillVerbosity verbosity)
{
    if (!d->hasCommands()) {
        return;
    }
    // Only the job's own session: a kill must never open or reopen a connection.
    if (d->session) {
        d->session->killJob(this, verbosity);
        return;
    }
    // A slot connected to the result signals may delete the job inside emitKilled(); d would be
    // gone with it.
    QPointer<SieveJob> guard(this);
    if (verbosity == ZJob::ReportingKill) {
        d->emitKilled();
    }
    if (guard) {
        // Needed for a silent kill, which skips emitKilled(): the empty list keeps a queued
        // refusal and the destructor from acting on this job.
        d->commands.clear();
        deleteLater();
    }
}

QStringList SieveJob::sieveCapabilities() const
{
    // Only looks for an existing session, so asking opens no connection; without one the answer is
    // empty.
    const Session *session = SessionRegistry::findSession(d->url);
    return session ? session->sieveExtensions() : QStringList();
}

QString SieveJob::protocolVersion() const
{
    const Session *session = SessionRegistry::findSession(d->url);
    return session ? session->protocolVersion() : QString();
}

bool SieveJob::fileExists() const
{
    // False also while no listing has been read, so the answer means something only after a job
    // that listed the scripts.
    return d->fileState == SieveJobPrivate::Listed;
}

QString SieveJob::errorString() const
{
    return d->errorMessage;
}

const QString &SieveJobPrivate::scriptName() const
{
    return mScriptName;
}

QString SieveJobPrivate::nameRefusal() const
{
    // One command that uses the name is enough to require it: a put that also deactivates is
    // checked because of its Put, while a lone Deactivate or List passes with an empty name.
    const bool namesScript = std::any_of(commands.cbegin(), commands.cend(), [](JobCommand command) {
        return command != Deactivate && command != LookUpActive && command != List;
    });
    if (!namesScript) {
        return {};
    }
    const QString name = scriptName();
    // An empty name would mean something else to the server: SETACTIVE "" switches off the
    // active script.
    if (name.isEmpty()) {
        return i18n("No script name was given.");
    }
    if (name.contains(QLatin1Char('/'))) {
        return i18n("The script name \"%1\" contains a \"/\", which Sieve servers do not accept.", name);
    }
    return {};
}

bool SieveJobPrivate::isActive() const
{
    return scriptName() == activeScriptName;
}

bool SieveJobPrivate::hasCommands() const
{
    return !commands.isEmpty();
}

bool SieveJobPrivate::onlyReads() const
{
    // An empty list counts as reading only, since all_of is true for no elements.
    return std::all_of(commands.cbegin(), commands.cend(), [](JobCommand command) {
        return command == Get || command == LookUpActive || command == List;
    });
}

void SieveJobPrivate::setErrorMessage(const QString &text)
{
    errorMessage = text;
}

void SieveJobPrivate::setErrorMessageIfEmpty(const QString &text)
{
    if (errorMessage.isEmpty()) {
        errorMessage = text;
    }
}

// Sends the last entry but leaves it in the list, because handleResponse() reads from there which
// command an answer belongs to.
void SieveJobPrivate::sendCurrentCommand(Session *session)
{
    if (commands.isEmpty()) {
        return;
    }
    const QByteArray name = CommandLine::quoted(scriptName());
    switch (commands.constLast()) {
    case Get:
        session->sendData("GETSCRIPT " + name);
        break;
    case Put: {
        // Converted before the announcement is built, as the announced size must be the byte count
        // of exactly what is sent next, not the length of the QString.
        const QByteArray text = CommandLine::scriptText(script);
        session->sendData("PUTSCRIPT " + name + ' ' + CommandLine::literalAnnouncement(text.size()));
        session->sendData(text);
        break;
    }
    case Activate:
        session->sendData("SETACTIVE " + name);
        break;
    case Deactivate:
        session->sendData("SETACTIVE \"\"");
        break;
    case LookUpActive:
        // The fetch goes right after the listing when that names the script, with no turn of
        // the session in between.
        if (commands.size() > 1 && commands.at(commands.size() - 2) == Get) {
            session->sendData("LISTSCRIPTS", FollowUp{"GETSCRIPT " + name, scriptName()});
        } else {
            session->sendData("LISTSCRIPTS");
        }
        break;
    case List:
        session->sendData("LISTSCRIPTS");
        break;
    case Delete:
        session->sendData("DELETESCRIPT " + name);
        break;
    case Rename:
        session->sendData("RENAMESCRIPT " + name + ' ' + CommandLine::quoted(newName));
        break;
    case Check: {
        const QByteArray text = CommandLine::scriptText(script);
        session->sendData("CHECKSCRIPT " + CommandLine::literalAnnouncement(text.size()));
        session->sendData(text);
        break;
    }
    }
}

// Returns true once the job has finished and false while more answers are expected. Lines before
// the status line only collect data, except for an upload complaint, which ends the job at once.
bool SieveJobPrivate::handleResponse(const Response &response, const QByteArray &data, Session *session, bool followUpSent)
{
    if (commands.isEmpty()) {
        return false;
    }
    const JobCommand command = commands.constLast();
    bool uploadComplaint = false;
    if (response.kind() != Response::StatusLine) {
        switch (command) {
        case LookUpActive:
        case List: {
            const QString name = listedScriptName(response, data);
            const bool active = response.remainder() == "ACTIVE";
            availableScripts.append(name);
            if (active) {
                activeScriptName = name;
            }
            // Only the first match counts; once Listed, the state is not changed by later lines,
            // nor by the status line below.
            if (fileState == Unchecked && name == scriptName()) {
                fileState = Listed;
            }
            Q_EMIT q->item(q, name, active);
            return false;
        }
        case Get:
            // A literal is taken even when empty, so an empty script stays empty; only a script
            // that came as a quoted string is read from the key.
            script = QString::fromUtf8(response.kind() == Response::Literal || !data.isEmpty() ? data : response.key());
            return false;
        case Put:
            if (response.kind() == Response::Literal) {
                errorMessage = i18n("The script did not upload successfully.\nThis is probably due to errors in the script.\nThe server responded:\n%1", QString::fromUtf8(data));
            } else if (response.kind() == Response::QuotedPair) {
                errorMessage = i18n("The script did not upload successfully.\nThis is probably due to errors in the script.\nThe server responded:\n%1", QString::fromUtf8(response.key()));
            } else {
                errorMessage = i18n("The script did not upload successfully.\nThe script may contain errors.");
            }
            uploadComplaint = true;
            break;
        default:
            qCDebug(ZMANAGESIEVE_LOG) << "Unhandled response: " << response.key() << response.value() << response.remainder() << data;
            return false;
        }
    }

    if (uploadComplaint) {
        // The upload's own status line is still to come; the session skips it.
        finish(false, command);
        return true;
    }
    // Only a complete listing proves absence: after a failed one the state stays Unchecked. This
    // has to come before the Get check below, which relies on it.
    if (command == LookUpActive && fileState == Unchecked && response.isOk()) {
        fileState = Absent;
    }
    commands.removeLast();
    if (!response.isOk()) {
        if (errorMessage.isEmpty()) {
            // Keeps an earlier message if there is one; otherwise the server's own text is used,
            // from the literal if it sent one, else from the key.
            errorMessage = QString::fromUtf8(data.isEmpty() ? response.key() : data);
        }
        finish(false, command);
        return true;
    }
    // The list now ends with the command already on its way, so the next lines are matched to it;
    // sending it here would issue it twice.
    if (followUpSent && !commands.isEmpty()) {
        // The worker has sent the next command already.
        return false;
    }
    if (!commands.isEmpty() && commands.constLast() == Get && fileState == Absent) {
        // The listing did not name the script: there is nothing to fetch.
        script.clear();
        // A get for an unlisted script thus ends here with success and an empty script;
        // fileExists() is what tells it from a script that is really empty.
        commands.removeLast();
    }
    if (!commands.isEmpty()) {
        sendCurrentCommand(session);
        return false;
    }
    finish(true, command);
    return true;
}

// Takes the command as an argument because the list, which would name it, is emptied first.
// Emptying before the signals also means that a slot deleting the job does not make the destructor
// kill it in the session.
void SieveJobPrivate::finish(bool success, JobCommand command)
{
    // A finished job has nothing left to run, whatever remained above a failed command.
    commands.clear();
    if (session) {
        session->jobAnswered(q);
    }
    const QPointer<SieveJob> guard(q);
    report(success, command == List ? Follow::GotList : Follow::GotScript);
    if (guard) {
        q->deleteLater();
    }
}

void SieveJobPrivate::report(bool success, Follow follow)
{
    const QPointer<SieveJob> guard(q);
    // Read before the first signal, so both signals carry the same value.
    const bool active = isActive();
    Q_EMIT q->result(q, success, script, active);
    if (!guard) {
        return;
    }
    if (follow == Follow::GotList) {
        Q_EMIT q->gotList(q, success, availableScripts, activeScriptName);
    } else {
        Q_EMIT q->gotScript(q, success, script, active);
    }
}

void SieveJobPrivate::emitKilled()
{
    // A host that shows errorString() must never show an empty text.
    setErrorMessageIfEmpty(i18n("The job was cancelled."));
    // Must be read before the list is cleared, or a killed listing would end with gotScript
    // instead of gotList.
    const Follow follow = !commands.isEmpty() && commands.constLast() == List ? Follow::GotList : Follow::GotScript;
    commands.clear();
    report(false, follow);
}

void SieveJobPrivate::failAndDelete()
{
    const QPointer<SieveJob> guard(q);
    emitKilled();
    if (guard) {
        guard->deleteLater();
    }
}
}
