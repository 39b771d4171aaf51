/*
 * Runs real Dovecot servers and fake account resources for widget tests, and reads the outcome
 * back from the servers. start registers the instance list and fills the server map; the account
 * makers then start a resource, give the password provider its credentials where they are needed,
 * and list the instance. The resource's identifier ties the settings, the password and the listed
 * instance together. A failed start leaves its text in mError and gives false, null or an empty
 * identifier. The script functions use the server of their kind unchecked, so it must have been
 * started.
 */
#include "accountsharness.h"

#include "jobstesthelpers.h"
#include "jobwatcher.h"
#include "screenshots.h"
#include "ztestmain.h"
#include "sieveimapinstanceinterfacemanager.h"
#include "sievejob.h"

#include <networkmanager.h>

#include <QIcon>

#include <QRegularExpression>
#include <QTimer>

namespace ZSieveTest
{
void HarnessPasswordProvider::setAnswer(const QString &identifier, Answer answer)
{
    // A later call for the same account replaces the earlier mode. The mode is looked up at each
    // request, so a change applies from the next request on.
    mAnswers.insert(identifier, answer);
    if (answer == Answer::Wrong) {
        setPasswords(identifier, QStringLiteral("wrong-password"), QStringLiteral("wrong-password"));
    }
}

void HarnessPasswordProvider::requestPasswords(const QString &identifier)
{
    // An account without an entry is answered at once. Each branch sets the synchronous flag
    // again, because an earlier request in another mode may have left it the other way.
    switch (mAnswers.value(identifier, Answer::AtOnce)) {
    case Answer::AtOnce:
    case Answer::Wrong:
        setSynchronous(identifier, true);
        TestPasswordProvider::requestPasswords(identifier);
        break;
    case Answer::Late:
        setSynchronous(identifier, false);
        TestPasswordProvider::requestPasswords(identifier);
        // A zero timer fires only after control is back in the event loop, so the caller has
        // returned from its request before the answer comes. With this as context, the timer is
        // dropped if the provider is destroyed first.
        QTimer::singleShot(0, this, [this] {
            answerNext();
        });
        break;
    case Answer::Never:
        // The request stays out; the provider sees no other until it is answered.
        setSynchronous(identifier, false);
        TestPasswordProvider::requestPasswords(identifier);
        ++mUnanswered;
        break;
    }
}

int HarnessPasswordProvider::unansweredCount() const
{
    return mUnanswered;
}

SilentServer::SilentServer()
{
    // Port 0 lets the system pick a free port, so parallel tests don't collide; serverPort() tells
    // which one it was.
    listen(QHostAddress::LocalHost, 0);
}

SilentServer::~SilentServer()
{
    qDeleteAll(mSockets);
}

int SilentServer::connectionCount() const
{
    return int(mSockets.size());
}

void SilentServer::incomingConnection(qintptr descriptor)
{
    // The socket is kept here instead of being queued as a pending connection, so
    // nextPendingConnection() has nothing to give. It has no parent, which is why the destructor
    // deletes the list. Sockets stay listed after a client hangs up, so connectionCount tells how
    // many were accepted in total.
    auto socket = new QTcpSocket;
    socket->setSocketDescriptor(descriptor);
    mSockets << socket;
}

QString AccountsHarness::accountName(Server server)
{
    switch (server) {
    case Server::Kep14:
        return QStringLiteral("Kep14 Account");
    case Server::Plain:
        return QStringLiteral("Plain Account");
    case Server::NoVacation:
        return QStringLiteral("No Vacation Account");
    }
    return {};
}

QString AccountsHarness::unusableName()
{
    return QStringLiteral("Unusable Account");
}

QString AccountsHarness::virtualName()
{
    return QStringLiteral("Virtual Folder");
}

QString AccountsHarness::noSieveName()
{
    return QStringLiteral("No Sieve Account");
}

QString AccountsHarness::unavailableReason()
{
    // Both checks run while the list is built; the first text that isn't empty wins, Dovecot's
    // before the resource's.
    for (const QString &reason : {DovecotServer::unavailableReason(), FakeImapResource::unavailableReason()}) {
        if (!reason.isEmpty()) {
            return reason;
        }
    }
    return {};
}

AccountsHarness::AccountsHarness()
    : mInstances(new TestInstanceInterface)
{
}

AccountsHarness::~AccountsHarness()
{
    // The instance list outlives the harness once the manager has it. It is emptied first so that
    // it names no account whose resource is gone, and the resources go before the servers their
    // settings point to.
    clearAccounts();
    mResources.clear();
    mServers.clear();
}

// Stops at the first server that fails; those started before it stay usable. An empty list of
// servers only registers the instance list and succeeds.
bool AccountsHarness::start(const QList<Server> &servers)
{
    // The manager owns the list from now on and keeps it for the process.
    ZSieveCore::SieveImapInstanceInterfaceManager::self()->setSieveImapInstanceInterface(mInstances);
    for (Server kind : servers) {
        DovecotServer::Options options;
        if (kind == Server::Plain) {
            // The leading minus takes an extension away from the server's set. Kep14 keeps the
            // default options and so has both include and vacation.
            options.extensions = {QStringLiteral("-include")};
        } else if (kind == Server::NoVacation) {
            options.extensions = {QStringLiteral("-vacation")};
        }
        auto server = std::make_unique<DovecotServer>(options);
        if (!server->start()) {
            mError = server->errorString();
            return false;
        }
        trustCertificates(server->certificatePath());
        // Only a running server gets into the map, so server() gives null for a kind that failed
        // or was not asked for. Starting a kind again replaces, and thereby destroys, its earlier
        // server.
        mServers[kind] = std::move(server);
    }
    return true;
}

QString AccountsHarness::errorString() const
{
    return mError;
}

DovecotServer *AccountsHarness::server(Server server) const
{
    const auto it = mServers.find(server);
    return it == mServers.end() ? nullptr : it->second.get();
}

HarnessPasswordProvider &AccountsHarness::provider()
{
    return mProvider;
}

FakeImapResource *AccountsHarness::startResource(const QVariantMap &changes)
{
    QVariantMap values = FakeImapResource::defaultValues();
    values.insert(QStringLiteral("sieveSupport"), true);
    values.insert(QStringLiteral("sieveReuseConfig"), true);
    values.insert(QStringLiteral("imapServer"), QStringLiteral("127.0.0.1:993"));
    values.insert(QStringLiteral("sieveVacationFilename"), QStringLiteral("vacation.siv"));
    values.insert(QStringLiteral("authentication"), 1);
    values.insert(QStringLiteral("imapPort"), 993);
    // The caller's values go in last and replace those above: addAccountWithoutSieve passes
    // sieveSupport as false, which overrides the true set here.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        values.insert(it.key(), it.value());
    }
    auto resource = std::make_unique<FakeImapResource>();
    resource->setValues(values);
    if (!resource->start()) {
        mError = resource->errorString();
        return nullptr;
    }
    // A resource that failed to start is destroyed on return; a started one belongs to mResources.
    // The pointer handed out stays valid until the harness is destroyed, even after clearAccounts.
    mResources.push_back(std::move(resource));
    return mResources.back().get();
}

void AccountsHarness::addInstance(const QString &name, const QString &identifier, const QStringList &capabilities, ZSieveCore::SieveImapInstance::Status status)
{
    ZSieveCore::SieveImapInstance instance;
    instance.setName(name);
    instance.setIdentifier(identifier);
    instance.setMimeTypes({QStringLiteral("message/rfc822")});
    instance.setCapabilities(capabilities);
    instance.setStatus(status);
    mInstances->instances << instance;
}

QString AccountsHarness::addAccount(const QString &name, Server kind, const QString &user)
{
    // A kind that isn't running arrives as null in the overload below, which turns it into an
    // error text and an empty identifier.
    return addAccount(name, server(kind), user);
}

QString AccountsHarness::addAccount(const QString &name, const DovecotServer *dovecot, const QString &user)
{
    if (!dovecot) {
        mError = QStringLiteral("server not started");
        return {};
    }
    FakeImapResource *resource = startResource({
        {QStringLiteral("userName"), user},
        {QStringLiteral("sievePort"), int(dovecot->port())},
        {QStringLiteral("safety"), QStringLiteral("STARTTLS")},
    });
    if (!resource) {
        return {};
    }
    // The password is in place before the instance is listed, so whoever finds the account in the
    // list can already ask for it.
    mProvider.setPasswords(resource->identifier(), dovecot->password(user), QString());
    addInstance(name, resource->identifier());
    return resource->identifier();
}

// The port is only written into the settings, so an account can be made for one where nothing
// listens.
QString AccountsHarness::addAccountOnPort(const QString &name, quint16 port, const QString &user)
{
    FakeImapResource *resource = startResource({
        {QStringLiteral("userName"), user},
        {QStringLiteral("sievePort"), int(port)},
        {QStringLiteral("safety"), QStringLiteral("None")},
    });
    if (!resource) {
        return {};
    }
    mProvider.setPasswords(resource->identifier(), QStringLiteral("nopw"), QString());
    addInstance(name, resource->identifier());
    return resource->identifier();
}

QString AccountsHarness::addAccountWithoutSieve(const QString &name)
{
    FakeImapResource *resource = startResource({
        {QStringLiteral("sieveSupport"), false},
        {QStringLiteral("userName"), QStringLiteral("alice")},
    });
    if (!resource) {
        return {};
    }
    addInstance(name, resource->identifier());
    return resource->identifier();
}

void AccountsHarness::addUnusableInstance(const QString &name)
{
    // The map is ordered by the enum, so this takes Kep14's server if it runs, else the next
    // kind's. Without servers the standard ManageSieve port is used.
    const DovecotServer *dovecot = mServers.empty() ? nullptr : mServers.begin()->second.get();
    FakeImapResource *resource = startResource({
        {QStringLiteral("userName"), QStringLiteral("alice")},
        {QStringLiteral("sievePort"), dovecot ? int(dovecot->port()) : 4190},
        {QStringLiteral("safety"), QStringLiteral("STARTTLS")},
    });
    if (resource) {
        addInstance(name, resource->identifier(), {QStringLiteral("Resource")}, ZSieveCore::SieveImapInstance::Unusable);
    }
}

void AccountsHarness::addVirtualInstance(const QString &name)
{
    // The identifier is unique but no resource is started for it, so nothing on the bus answers
    // under that name.
    addInstance(name, FakeImapResource::uniqueIdentifier(), {QStringLiteral("Resource"), QStringLiteral("Virtual")});
}

void AccountsHarness::addStandardAccounts()
{
    // Accounts are added in enum order, not in the order given to start: for Plain, Kep14 the
    // Kep14 account comes first. A failed account is skipped and shows only in errorString().
    for (const auto &[kind, server] : mServers) {
        addAccount(accountName(kind), kind);
    }
    addUnusableInstance(unusableName());
    addVirtualInstance(virtualName());
    addAccountWithoutSieve(noSieveName());
}

void AccountsHarness::clearAccounts()
{
    mInstances->instances.clear();
}

QStringList AccountsHarness::scriptNames(Server kind, const QString &user) const
{
    QStringList names = server(kind)->scriptNames(user);
    names.sort();
    return names;
}

QString AccountsHarness::activeScript(Server kind, const QString &user) const
{
    return server(kind)->activeScript(user);
}

QStringList AccountsHarness::userScriptIncludes(Server kind, const QString &user) const
{
    // Matches only at the start of a line: include :personal "vacation.siv"; yields vacation.siv,
    // while an indented or commented line, a :global include or one with a further tag yields
    // nothing. The names keep the order of the text, which is the order the scripts run in.
    static const QRegularExpression include(QStringLiteral("^include\\s+:personal\\s+\"([^\"]*)\"\\s*;"), QRegularExpression::MultilineOption);
    QStringList names;
    const QString text = QString::fromUtf8(server(kind)->scriptContent(user, QStringLiteral("USER")));
    for (auto it = include.globalMatch(text); it.hasNext();) {
        names << it.next().captured(1);
    }
    return names;
}

QString AccountsHarness::userScriptComplaint(Server kind, const QString &user) const
{
    bool exists = false;
    // The flag tells a missing script from an empty one, which the content alone could not.
    const QByteArray text = server(kind)->scriptContent(user, QStringLiteral("USER"), &exists);
    if (!exists) {
        return QStringLiteral("no USER script");
    }
    QMap<QString, QByteArray> personal;
    for (const QString &name : server(kind)->scriptNames(user)) {
        personal.insert(name, server(kind)->scriptContent(user, name));
    }
    return sievecErrors(text, personal);
}

QString AccountsHarness::prepareScreenshots(int argc, char **argv)
{
    // Comes before the other steps so that a question raised during them is refused too, instead
    // of blocking the program.
    TestEnvironment::installRefusingAnswerer();
    const QString folder = screenshotFolder(argc, argv, QStringLiteral(ZSIEVE_BUILD_DIR "/screenshots"));
    if (folder.isEmpty()) {
        return {};
    }
    const QString reason = unavailableReason();
    if (!reason.isEmpty()) {
        qWarning("%s", qPrintable(reason));
        return {};
    }
    prepareDesktop();
    return folder;
}

void AccountsHarness::prepareDesktop()
{
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    MoskCommon::NetworkManager::self()->setOnlineOverride(true);
}

bool AccountsHarness::setScripts(Server kind, const QMap<QString, QByteArray> &scripts, const QString &active, const QString &user) const
{
    if (!resetScripts(kind, user)) {
        qWarning("could not empty the server");
        return false;
    }
    DovecotServer *target = server(kind);
    // With USER active and vacation.siv beside it, vacation.siv is stored in this loop and USER by
    // the last line. A failure midway leaves the scripts stored so far. An empty active name
    // leaves no script active.
    for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) {
        if (it.key() != active && !target->putScript(user, it.key(), it.value())) {
            return false;
        }
    }
    return active.isEmpty() || target->putScript(user, active, scripts.value(active), true);
}

bool AccountsHarness::resetScripts(Server kind, const QString &user) const
{
    const DovecotServer *dovecot = server(kind);
    // A ManageSieve server refuses to delete the active script, so it is deactivated first.
    // Deactivation names no script in the protocol, hence the arbitrary name in the URL.
    if (!runJob(ZManageSieve::SieveJob::deactivate(dovecot->url(user, QStringLiteral("any"))))->success) {
        return false;
    }
    for (const QString &name : dovecot->scriptNames(user)) {
        if (!runJob(ZManageSieve::SieveJob::del(dovecot->url(user, name)))->success) {
            return false;
        }
    }
    // The server's own listing decides, not just the success the jobs reported.
    return dovecot->scriptNames(user).isEmpty();
}
}
