#pragma once

#include "accountstesthelpers.h"
#include "dovecotserver.h"
#include "fakeimapresource.h"
#include "sieveimapinstance.h"
#include "sieveimapinstanceinterface.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <list>
#include <map>
#include <memory>

namespace ZSieveTest
{
// The host's list of resource instances, as a test sets it.
class TestInstanceInterface : public ZSieveCore::SieveImapInstanceInterface
{
public:
    QList<ZSieveCore::SieveImapInstance> sieveImapInstances() override
    {
        return instances;
    }
    QList<ZSieveCore::SieveImapInstance> instances;
};

// A host's password store that answers each account at once (the default), on a later turn
// of the event loop, never, or with a wrong password.
class HarnessPasswordProvider : public TestPasswordProvider
{
public:
    enum class Answer { AtOnce, Late, Never, Wrong };

    // Wrong replaces the account's passwords; set them again to undo it.
    void setAnswer(const QString &identifier, Answer answer);
    void requestPasswords(const QString &identifier) override;
    // Requests held by accounts that answer never.
    int unansweredCount() const;

private:
    QHash<QString, Answer> mAnswers;
    int mUnanswered = 0;
};

// Accepts connections on 127.0.0.1 and never says a word, as a server that hangs.
class SilentServer : public QTcpServer
{
public:
    SilentServer();
    ~SilentServer() override;
    int connectionCount() const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QList<QTcpSocket *> mSockets;
};

// Everything a widget test needs to see the host's accounts on real servers: private Dovecot
// servers (with "include", so that the tree works in KEP:14 mode; without it, plain mode;
// without out-of-office replies), one fake IMAP resource on the private session bus per
// account, the host's instance list and a password provider. The oracle for what a widget
// did is each server's own state: its script files and its active-script link.
class AccountsHarness
{
public:
    enum class Server { Kep14, Plain, NoVacation };

    // The instance names the standard accounts get.
    static QString accountName(Server server);
    static QString unusableName();
    static QString virtualName();
    static QString noSieveName();

    // Empty when servers and the session bus are there, else why not (for QSKIP).
    static QString unavailableReason();
    // What a widget on these servers needs besides them: the icon theme it is drawn with, and
    // the network taken as online whatever the machine's backend says (the servers are on
    // 127.0.0.1).
    static void prepareDesktop();
    // The start of a picture program on these servers, after its application is made: every
    // question refused, the pictures' folder from the command line, the servers checked and
    // the desktop prepared. The folder, or empty after saying why not.
    static QString prepareScreenshots(int argc, char **argv);

    AccountsHarness();
    ~AccountsHarness();

    // Starts the servers asked for and trusts their certificates, and registers the instance
    // list with the host's instance manager.
    bool start(const QList<Server> &servers = {Server::Kep14, Server::Plain, Server::NoVacation});
    QString errorString() const;

    DovecotServer *server(Server server) const;
    HarnessPasswordProvider &provider();

    // A usable IMAP account of user on server (STARTTLS, IMAP credentials); returns its
    // resource identifier. The account is added to the instance list under name.
    QString addAccount(const QString &name, Server server, const QString &user = QStringLiteral("alice"));
    // The same on a server the test runs itself (one with settings of its own).
    QString addAccount(const QString &name, const DovecotServer *server, const QString &user = QStringLiteral("alice"));
    // The same on any port of 127.0.0.1, unencrypted (a silent listener, a closed port).
    QString addAccountOnPort(const QString &name, quint16 port, const QString &user = QStringLiteral("alice"));
    // An account whose settings say it has no Sieve server.
    QString addAccountWithoutSieve(const QString &name);
    // Instances the libraries must skip: one marked unusable, one virtual.
    void addUnusableInstance(const QString &name);
    void addVirtualInstance(const QString &name);
    // One usable account per started server, plus an unusable, a virtual instance and an
    // account without Sieve.
    void addStandardAccounts();
    // Empties the instance list; the resources stay on the bus until the harness goes.
    void clearAccounts();

    // The server's view of user: names, active script, what "USER" includes (read from its
    // text, independently of the libraries) and whether sievec compiles that text against the
    // user's stored scripts (empty string: it does).
    QStringList scriptNames(Server server, const QString &user = QStringLiteral("alice")) const;
    QString activeScript(Server server, const QString &user = QStringLiteral("alice")) const;
    QStringList userScriptIncludes(Server server, const QString &user = QStringLiteral("alice")) const;
    QString userScriptComplaint(Server server, const QString &user = QStringLiteral("alice")) const;
    // Removes every script of user, the active one last.
    bool resetScripts(Server server, const QString &user = QStringLiteral("alice")) const;
    // Makes scripts exactly what user has on server; the one named active is stored last and
    // made active, so that what it includes is there.
    bool setScripts(Server server, const QMap<QString, QByteArray> &scripts, const QString &active = {}, const QString &user = QStringLiteral("alice")) const;

private:
    FakeImapResource *startResource(const QVariantMap &values);
    void addInstance(const QString &name, const QString &identifier, const QStringList &capabilities = {QStringLiteral("Resource")},
                     ZSieveCore::SieveImapInstance::Status status = ZSieveCore::SieveImapInstance::Status(0));

    std::map<Server, std::unique_ptr<DovecotServer>> mServers;
    std::list<std::unique_ptr<FakeImapResource>> mResources;
    HarnessPasswordProvider mProvider;
    TestInstanceInterface *mInstances = nullptr;
    QString mError;
};
}
