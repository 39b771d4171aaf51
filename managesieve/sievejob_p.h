#pragma once

#include "response.h"
#include "zmanagesieve_export.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ZManageSieve
{
class Session;
class SieveJob;

class SieveJobPrivate
{
public:
    enum JobCommand {
        Get = 0,
        Put = 1,
        Activate = 2,
        Deactivate = 3,
        LookUpActive = 4,
        List = 5,
        Delete = 6,
        Rename = 7,
        Check = 8,
    };

    enum FileState {
        Unchecked = 0,
        Listed = 1,
        Absent = 2,
    };

    explicit SieveJobPrivate(SieveJob *qq);

    static SieveJobPrivate *get(SieveJob *job);
    // Creates a job for url with these commands (bottom to top).
    static SieveJob *create(const QUrl &url, const QList<JobCommand> &commands);

    // Sends the line of the command on top of the stack.
    void sendCurrentCommand(Session *session);
    // One response for the top command; true when the job has finished. followUpSent: the
    // worker sent the next command itself right after this status line.
    bool handleResponse(const Response &response, const QByteArray &data, Session *session, bool followUpSent);
    bool hasCommands() const;
    // Listings and fetches only: the job changes nothing on the server.
    bool onlyReads() const;
    // Emits the failure signals; the job may be gone afterwards.
    void emitKilled();
    // Emits the failure signals and deletes the job on the next turn of the event loop.
    void failAndDelete();
    void setErrorMessage(const QString &text);
    void setErrorMessageIfEmpty(const QString &text);
    // Why the job must not go to the server with its script name; empty when it may.
    QString nameRefusal() const;

    SieveJob *const q;
    // Set once, by create().
    QUrl url;
    QString script;
    QString activeScriptName;
    QString errorMessage;
    QString newName;
    QList<JobCommand> commands;
    QStringList availableScripts;
    FileState fileState = Unchecked;
    // The session the job was scheduled on; it holds the job until it has failed or finished,
    // also while it is closing and the registry no longer hands it out.
    QPointer<Session> session;

private:
    // The name the URL gives, read once: it is asked for at every listed name.
    QString mScriptName;
    const QString &scriptName() const;
    bool isActive() const;
    // Emits result and then gotList or gotScript, and lets the job go.
    void finish(bool success, JobCommand command);
    enum class Follow {
        GotScript,
        GotList,
    };
    // Emits result and then, unless a handler deleted the job, the follow signal.
    void report(bool success, Follow follow);
};
}
