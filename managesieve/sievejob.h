#pragma once

#include "zjob.h"
#include "zmanagesieve_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace ZManageSieve
{
class SieveJobPrivate;
class Session;

// One request to a Sieve server, made by one of the static factories from a sieve: URL
// (sieve://user:password@host:port/scriptname, query items "x-mech" and
// "x-allow-unencrypted=true"). Jobs for the same server share one connection and run one at
// a time in the order they were made. A job reports on a later turn of the event loop (a
// listing or fetch on an idle connection is sent at once, a job that changes the server only
// on that turn), so connect to it right after the factory returns; it emits item (listings),
// then result, then gotList (list jobs) or gotScript (all others), and deletes itself
// afterwards.
// The script name is the URL's last path segment, decoded: an encoded "/" stays part of it.
// A job that names a script fails without contacting the server when the name is empty or
// holds a "/"; list and deactivate need no name.
class ZMANAGESIEVE_EXPORT SieveJob : public QObject
{
    Q_OBJECT
public:
    // A job made this way has nothing to do and never runs.
    explicit SieveJob(QObject *parent = nullptr);
    ~SieveJob() override;

    // Uploads script; with wasActive the server is left without an active script first, with
    // makeActive the uploaded script becomes the active one.
    static SieveJob *put(const QUrl &destination, const QString &script, bool makeActive, bool wasActive);
    // Fetches a script; one the server does not have gives success with an empty text.
    static SieveJob *get(const QUrl &source);
    static SieveJob *list(const QUrl &source);
    static SieveJob *del(const QUrl &url);
    static SieveJob *activate(const QUrl &url);
    static SieveJob *deactivate(const QUrl &url);
    static SieveJob *rename(const QUrl &url, const QString &newName);
    // Has the server check script without storing it.
    static SieveJob *check(const QUrl &url, const QString &script);

    // Ends the job early; with ReportingKill it emits its failure signals first. Either way it
    // deletes itself on the next turn of the event loop.
    void kill(ZJob::KillVerbosity verbosity = ZJob::SilentKill);

    // The Sieve extensions the job's server announced; empty before a connection.
    QStringList sieveCapabilities() const;
    // The ManageSieve version the job's server announced: "1.0" for a server of RFC 5804,
    // which has RENAMESCRIPT and CHECKSCRIPT; empty before a connection or when it named none.
    QString protocolVersion() const;
    // True when a listing named the job's script.
    bool fileExists() const;
    QString errorString() const;

Q_SIGNALS:
    void gotScript(ZManageSieve::SieveJob *job, bool success, const QString &script, bool active);
    void gotList(ZManageSieve::SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript);
    void result(ZManageSieve::SieveJob *job, bool success, const QString &script, bool active);
    void item(ZManageSieve::SieveJob *job, const QString &filename, bool active);

private:
    friend class SieveJobPrivate;
    std::unique_ptr<SieveJobPrivate> const d;
};
}
