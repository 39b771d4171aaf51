/*
 * Runs a private Dovecot ManageSieve server on the loopback address, with its own temporary
 * directory, accounts and optional TLS certificate. Starting it checks that the needed programs
 * exist, fills the directory, then writes a configuration for a free port, launches the process
 * and polls that port until it accepts a connection. The options given at construction drive both
 * the account file and the configuration. Everything the server reads or writes sits at fixed
 * places below the directory, so the query methods can inspect scripts and logs straight from
 * disk. Stopping ends the process but keeps the directory, which lasts until the next successful
 * preparation or destruction.
 */
#include "dovecotserver.h"
#include "testcertificate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace ZSieveTest
{
namespace
{
const QStringList kSystemBinaryDirectories = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")};

// PATH is searched first, then the system directories, because an ordinary user's PATH often
// leaves out sbin, where daemons live. Returns an empty string when neither search finds the
// program.
QString findProgram(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        path = QStandardPaths::findExecutable(name, kSystemBinaryDirectories);
    }
    return path;
}

// Binding to port 0 makes the kernel choose an unused port. The probe closes on return, which
// frees the port for Dovecot but reserves nothing. 0 means that no port could be bound.
quint16 pickFreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.serverPort();
}

// Runs a program to completion and succeeds only on a normal exit with code 0. The error pointer
// must be valid, since each failure path writes to it; output may be null. The timeout applies
// separately to starting and to finishing, so a call can last longer than timeoutMs.
bool runProgram(const QString &program, const QStringList &arguments, const QByteArray &input, QByteArray *output, QString *error, int timeoutMs = 30000)
{
    QProcess process;
    // Standard error joins standard output, so the failure text below includes the program's own
    // diagnostics.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        *error = QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
        return false;
    }
    if (!input.isEmpty()) {
        process.write(input);
    }
    // Closing the channel sends end-of-file. A program that reads its standard input to the end
    // would otherwise wait until the timeout, even when there is no input.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        *error = QStringLiteral("%1 did not finish in time").arg(program);
        return false;
    }
    // The output is handed over before the exit code is checked, so a caller also gets it when the
    // program ran but failed.
    const QByteArray out = process.readAll();
    if (output) {
        *output = out;
    }
    // The exit status is tested as well because the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed (%3): %4").arg(program, arguments.join(QLatin1Char(' '))).arg(process.exitCode()).arg(QString::fromLocal8Bit(out));
        return false;
    }
    return true;
}

bool isRoot()
{
    return geteuid() == 0;
}

// Replaces any earlier content, which lets each start attempt rewrite the configuration. A short
// write counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
}

DovecotServer::DovecotServer()
    : DovecotServer(Options())
{
}

DovecotServer::DovecotServer(const Options &options)
    : mOptions(options)
{
}

// Stopping here, before the members are destroyed, ensures Dovecot has let go of its files by the
// time the temporary directory is deleted.
DovecotServer::~DovecotServer()
{
    stop();
}

// An empty result means the server can be started; otherwise the text names the first missing
// requirement.
QString DovecotServer::unavailableReason()
{
    if (findProgram(QStringLiteral("dovecot")).isEmpty()) {
        return QStringLiteral("dovecot is not installed (scripts/install-deps.sh installs it)");
    }
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/dovecot/managesieve"))) {
        return QStringLiteral("dovecot's ManageSieve service is not installed (package dovecot-managesieved)");
    }
    if (findProgram(QStringLiteral("openssl")).isEmpty()) {
        return QStringLiteral("openssl is not installed");
    }
    // The dovecot account matters only for root, because the configuration then runs mail
    // processes under it. Without root the calling user takes that role.
    if (isRoot() && !getpwnam("dovecot")) {
        return QStringLiteral("the system user 'dovecot' is missing (reinstall dovecot-core)");
    }
    return {};
}

// Returns false so that a failing step can record its message and leave in one statement.
bool DovecotServer::fail(const QString &message)
{
    mError = message;
    return false;
}

QString DovecotServer::errorString() const
{
    return mError;
}

// Can be called again on a running server: the old process is stopped and preparation makes a new
// directory, so scripts and logs from the earlier run are gone. After three failed attempts
// errorString() holds the message of the last one, since stop() leaves it alone.
bool DovecotServer::start()
{
    stop();
    const QString reason = unavailableReason();
    if (!reason.isEmpty()) {
        return fail(reason);
    }
    if (!prepare()) {
        return false;
    }
    // The free port is picked before Dovecot binds it; another process may take it meanwhile.
    for (int attempt = 0; attempt < 3; ++attempt) {
        mPort = pickFreePort();
        if (mPort == 0) {
            return fail(QStringLiteral("no free port on 127.0.0.1"));
        }
        // The port is part of the configuration, so the file must be rewritten for each attempt,
        // before the launch.
        if (!writeConfiguration()) {
            return false;
        }
        if (launch() && waitUntilListening(15000)) {
            mError.clear();
            return true;
        }
        stop();
    }
    return false;
}

// Builds everything that doesn't depend on the port, so it runs once per start while the
// configuration is written per attempt. Replacing mDirectory deletes the previous directory.
bool DovecotServer::prepare()
{
    // Short path: Dovecot's sockets live below it and a socket path has at most 108 bytes.
    mDirectory = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zsv-XXXXXX"));
    if (!mDirectory->isValid()) {
        return fail(QStringLiteral("cannot create a temporary directory: %1").arg(mDirectory->errorString()));
    }
    const QString dir = mDirectory->path();
    // Dovecot's auth and mail processes run as another user and must reach into it.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString home = dir + QStringLiteral("/home");
    if (!QDir().mkpath(home)) {
        return fail(QStringLiteral("cannot create %1").arg(home));
    }
    // As root, the mail processes run as dovecot and must create each user's home below this
    // directory. Without root the caller already owns it.
    if (isRoot()) {
        const passwd *dovecot = getpwnam("dovecot");
        if (!dovecot || chown(QFile::encodeName(home).constData(), dovecot->pw_uid, dovecot->pw_gid) != 0) {
            return fail(QStringLiteral("cannot hand %1 to the dovecot user").arg(home));
        }
    }

    QByteArray passwd;
    for (const User &user : std::as_const(mOptions.users)) {
        // A colon separates the fields of the passwd file and a line break ends the entry, so
        // either one inside a password would corrupt the record.
        if (user.name.contains(QLatin1Char(':')) || user.password.contains(QLatin1Char(':')) || user.password.contains(QLatin1Char('\n'))) {
            return fail(QStringLiteral("user names and passwords of the test server cannot hold ':' or line breaks"));
        }
        // User "alice" with password "secret" gives "alice:{PLAIN}secret::::::". The remaining
        // fields stay empty because the static userdb supplies uid, gid and home.
        passwd += user.name.toUtf8() + ":{PLAIN}" + user.password.toUtf8() + "::::::\n";
    }
    if (!writeFile(dir + QStringLiteral("/passwd"), passwd)) {
        return fail(QStringLiteral("cannot write the passwd file"));
    }

    if (mOptions.tls) {
        QString error;
        if (!makeTestCertificate(dir + QStringLiteral("/key.pem"), certificatePath(), &error)) {
            return fail(QStringLiteral("cannot make the test certificate: %1").arg(error));
        }
    }
    return true;
}

// Needs the directory from prepare() and a chosen mPort. The paths set here must agree with those
// that scriptPath(), scriptNames() and activeScript() build.
bool DovecotServer::writeConfiguration()
{
    const QString dir = mDirectory->path();
    // All state goes below the temporary directory, which keeps this instance apart from a Dovecot
    // installed on the machine. The low first_valid_uid lets system accounts such as dovecot own
    // mail, which Dovecot's default limit would refuse.
    QStringList lines = {
        QStringLiteral("base_dir = %1/run").arg(dir),
        QStringLiteral("state_dir = %1/state").arg(dir),
        QStringLiteral("instance_name = zsieve-test-%1").arg(mPort),
        QStringLiteral("log_path = %1").arg(logPath()),
        QStringLiteral("protocols = sieve"),
        QStringLiteral("listen = 127.0.0.1"),
        QStringLiteral("disable_plaintext_auth = %1").arg(mOptions.disablePlaintextAuth ? QStringLiteral("yes") : QStringLiteral("no")),
        QStringLiteral("auth_mechanisms = %1").arg(mOptions.mechanisms.join(QLatin1Char(' '))),
        // Failed logins answer at once; the per-address penalty still grows (see the client tests).
        QStringLiteral("auth_failure_delay = 0"),
        QStringLiteral("first_valid_uid = 1"),
        QStringLiteral("mail_location = maildir:~/Maildir"),
    };
    if (mOptions.tls) {
        // The leading "<" tells Dovecot to read the value from the named file instead of taking
        // the path as the value.
        lines << QStringLiteral("ssl = yes") << QStringLiteral("ssl_cert = <%1").arg(certificatePath())
              << QStringLiteral("ssl_key = <%1/key.pem").arg(dir);
    } else {
        lines << QStringLiteral("ssl = no");
    }

    QString mailUser = QStringLiteral("uid=dovecot gid=dovecot");
    if (!isRoot()) {
        // Without root everything runs as the calling user, and nothing can chroot.
        const passwd *self = getpwuid(geteuid());
        const group *selfGroup = getgrgid(getegid());
        if (!self || !selfGroup) {
            return fail(QStringLiteral("cannot name the current user"));
        }
        const QString userName = QString::fromLocal8Bit(self->pw_name);
        const QString groupName = QString::fromLocal8Bit(selfGroup->gr_name);
        lines << QStringLiteral("default_internal_user = %1").arg(userName) << QStringLiteral("default_internal_group = %1").arg(groupName)
              << QStringLiteral("default_login_user = %1").arg(userName);
        mailUser = QStringLiteral("uid=%1 gid=%2").arg(geteuid()).arg(getegid());
    }
    // QString::arg() replaces only numbered markers, so %u reaches Dovecot untouched and is
    // expanded there to the login name.
    lines << QStringLiteral("passdb {") << QStringLiteral("  driver = passwd-file")
          << QStringLiteral("  args = scheme=PLAIN username_format=%u %1/passwd").arg(dir) << QStringLiteral("}");
    lines << QStringLiteral("userdb {") << QStringLiteral("  driver = static")
          << QStringLiteral("  args = %1 home=%2/home/%u").arg(mailUser, dir) << QStringLiteral("}");
    lines << QStringLiteral("service managesieve-login {") << QStringLiteral("  inet_listener sieve {")
          << QStringLiteral("    address = 127.0.0.1") << QStringLiteral("    port = %1").arg(mPort) << QStringLiteral("  }");
    // An empty chroot turns off the service's default one, which only root could enter.
    if (!isRoot()) {
        lines << QStringLiteral("  chroot =");
    }
    lines << QStringLiteral("}");
    if (!isRoot()) {
        lines << QStringLiteral("service anvil {") << QStringLiteral("  chroot =") << QStringLiteral("}");
    }
    // The caller's settings come after the built-in ones, so they can override them: Dovecot uses
    // the last value given for a setting.
    lines << mOptions.settings;
    lines << QStringLiteral("plugin {") << QStringLiteral("  sieve = file:~/sieve;active=~/.dovecot.sieve");
    if (!mOptions.extensions.isEmpty()) {
        QStringList changes;
        for (const QString &extension : std::as_const(mOptions.extensions)) {
            // A sign makes Dovecot change its default extension set rather than replace it, so
            // bare names get a plus. For example, "editheader" and "-vacation" become "+editheader
            // -vacation".
            changes << ((extension.startsWith(QLatin1Char('-')) || extension.startsWith(QLatin1Char('+'))) ? extension : QLatin1Char('+') + extension);
        }
        lines << QStringLiteral("  sieve_extensions = %1").arg(changes.join(QLatin1Char(' ')));
    }
    for (const QString &line : std::as_const(mOptions.pluginSettings)) {
        lines << QStringLiteral("  ") + line;
    }
    lines << QStringLiteral("}");
    if (!writeFile(configurationPath(), lines.join(QLatin1Char('\n')).toUtf8() + '\n')) {
        return fail(QStringLiteral("cannot write the Dovecot configuration"));
    }
    return true;
}

// Success means only that the program was executed; waitUntilListening() finds out whether it
// accepted its configuration and opened the port.
bool DovecotServer::launch()
{
    mProcess = std::make_unique<QProcess>();
    mProcess->setProgram(findProgram(QStringLiteral("dovecot")));
    // With -F Dovecot stays in the foreground, so mProcess is the master process itself and its
    // state and signals are the server's. A daemonized master would look like an immediate exit.
    mProcess->setArguments({QStringLiteral("-F"), QStringLiteral("-c"), configurationPath()});
    mProcess->setStandardOutputFile(mDirectory->path() + QStringLiteral("/dovecot.out"), QIODevice::Append);
    mProcess->setStandardErrorFile(mDirectory->path() + QStringLiteral("/dovecot.out"), QIODevice::Append);
    // The server goes with the test process even when that one crashes.
    mProcess->setChildProcessModifier([] {
        // Runs in the child between fork and exec. Linux ties this signal to the thread that
        // created the child, so the thread calling start() must outlive the server.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    mProcess->start();
    if (!mProcess->waitForStarted(10000)) {
        return fail(QStringLiteral("dovecot did not start: %1").arg(mProcess->errorString()));
    }
    return true;
}

// Polls until the port answers, the process exits or the time runs out. An early exit, such as one
// after a configuration error, is reported at once with the captured output and the end of the
// log.
bool DovecotServer::waitUntilListening(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (mProcess->state() == QProcess::NotRunning) {
            QFile out(mDirectory->path() + QStringLiteral("/dovecot.out"));
            out.open(QIODevice::ReadOnly);
            return fail(QStringLiteral("dovecot exited at start (code %1): %2 %3")
                            .arg(mProcess->exitCode())
                            .arg(QString::fromLocal8Bit(out.readAll()), QString::fromLocal8Bit(log().right(2000))));
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, mPort);
        if (probe.waitForConnected(200)) {
            probe.abort();
            return true;
        }
        // Serves as a pause between probes and also lets QProcess notice an exit. Without an event
        // loop, state() would otherwise go on reporting a running process.
        mProcess->waitForFinished(20);
    }
    return fail(QStringLiteral("dovecot did not listen on port %1 within %2 ms: %3").arg(mPort).arg(timeoutMs).arg(QString::fromLocal8Bit(log().right(2000))));
}

// Asks for an orderly shutdown with SIGTERM and kills the process if it is still there after ten
// seconds. Does nothing when no process exists, so start() and the destructor can call it
// unconditionally.
void DovecotServer::stop()
{
    if (mProcess && mProcess->state() != QProcess::NotRunning) {
        mProcess->terminate();
        if (!mProcess->waitForFinished(10000)) {
            mProcess->kill();
            mProcess->waitForFinished(5000);
        }
    }
    mProcess.reset();
}

bool DovecotServer::isRunning() const
{
    return mProcess && mProcess->state() == QProcess::Running;
}

QString DovecotServer::host() const
{
    return QStringLiteral("127.0.0.1");
}

quint16 DovecotServer::port() const
{
    return mPort;
}

// An unknown user gives an empty string, just like a user whose password is empty.
QString DovecotServer::password(const QString &user) const
{
    for (const User &entry : mOptions.users) {
        if (entry.name == user) {
            return entry.password;
        }
    }
    return {};
}

QUrl DovecotServer::url(const QString &user, const QString &script, bool withPassword) const
{
    QUrl url;
    url.setScheme(QStringLiteral("sieve"));
    url.setHost(host());
    url.setPort(mPort);
    url.setUserName(user);
    if (withPassword) {
        url.setPassword(password(user));
    }
    if (!script.isEmpty()) {
        // A URL with a host needs an absolute path, so script "main" becomes "/main". Without a
        // script the path stays empty and the URL names just the server.
        url.setPath(QLatin1Char('/') + script);
    }
    return url;
}

// Empty until the first start has created the directory, so the paths derived from it are
// meaningful only after that. It stays valid after stop().
QString DovecotServer::directory() const
{
    return mDirectory ? mDirectory->path() : QString();
}

QString DovecotServer::certificatePath() const
{
    return directory() + QStringLiteral("/cert.pem");
}

QString DovecotServer::configurationPath() const
{
    return directory() + QStringLiteral("/dovecot.conf");
}

QString DovecotServer::logPath() const
{
    return directory() + QStringLiteral("/dovecot.log");
}

QByteArray DovecotServer::log() const
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Follows the home and sieve settings of the configuration: user "alice" and script "main" give
// home/alice/sieve/main.sieve below the directory.
QString DovecotServer::scriptPath(const QString &user, const QString &script) const
{
    return QStringLiteral("%1/home/%2/sieve/%3.sieve").arg(directory(), user, script);
}

// Stores the script through doveadm rather than by writing the file, so Dovecot handles it as the
// user's own storage. The content travels over standard input, and -a also makes the script the
// active one.
bool DovecotServer::putScript(const QString &user, const QString &script, const QByteArray &content, bool activate) const
{
    QStringList arguments = {QStringLiteral("sieve"), QStringLiteral("put"), QStringLiteral("-u"), user};
    if (activate) {
        arguments << QStringLiteral("-a");
    }
    arguments << script;
    return runDoveadm(arguments, content);
}

// Reads the stored file directly, without asking the server. The optional exists flag tells an
// empty script from a missing one, as both return no bytes.
QByteArray DovecotServer::scriptContent(const QString &user, const QString &script, bool *exists) const
{
    QFile file(scriptPath(user, script));
    const bool found = file.open(QIODevice::ReadOnly);
    if (exists) {
        *exists = found;
    }
    return found ? file.readAll() : QByteArray();
}

QStringList DovecotServer::scriptNames(const QString &user) const
{
    const QDir dir(QStringLiteral("%1/home/%2/sieve").arg(directory(), user));
    QStringList names;
    const QStringList files = dir.entryList({QStringLiteral("*.sieve")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Removes the six characters of ".sieve", so "a.b.sieve" gives "a.b". A user without a
        // script directory yields an empty list.
        names << file.chopped(6);
    }
    return names;
}

// Dovecot marks the active script with a symbolic link in the user's home. No link means no active
// script, and a regular file at that place is treated the same way.
QString DovecotServer::activeScript(const QString &user) const
{
    const QFileInfo link(QStringLiteral("%1/home/%2/.dovecot.sieve").arg(directory(), user));
    if (!link.isSymLink()) {
        return {};
    }
    // completeBaseName() drops only the last suffix, so a link to "a.b.sieve" gives "a.b",
    // matching scriptNames().
    return QFileInfo(link.symLinkTarget()).completeBaseName();
}

// The -c option directs doveadm to this instance instead of the system's configuration. A failure
// is printed as a warning and doesn't reach errorString().
bool DovecotServer::runDoveadm(const QStringList &arguments, const QByteArray &input, QByteArray *output) const
{
    QString error;
    QStringList all = {QStringLiteral("-c"), configurationPath()};
    all << arguments;
    const bool ok = runProgram(findProgram(QStringLiteral("doveadm")), all, input, output, &error);
    if (!ok) {
        qWarning("%s", qPrintable(error));
    }
    return ok;
}

// Creates a self-signed certificate and its key, valid for two days. -nodes leaves the key
// unencrypted so that Dovecot can load it without a passphrase, and the alternative names let
// clients verify it by host name or by loopback address. The error pointer must not be null.
bool makeTestCertificate(const QString &keyPath, const QString &certificatePath, QString *error)
{
    const QStringList arguments = {
        QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
        QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath,
        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
        QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"),
    };
    const QString openssl = findProgram(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        *error = QStringLiteral("openssl is not installed");
        return false;
    }
    return runProgram(openssl, arguments, {}, nullptr, error);
}
}
