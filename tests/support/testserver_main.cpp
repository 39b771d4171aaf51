// Starts a private Dovecot ManageSieve server with the demo accounts and keeps it running
// until interrupted. Prints what a client needs to reach it.

#include "dovecotserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int gSignalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gSignalPipe[1], &byte, 1);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs a private ManageSieve server on 127.0.0.1 for trying the libraries out."));
    parser.addHelpOption();
    QCommandLineOption noTls(QStringLiteral("no-tls"), QStringLiteral("Offer no STARTTLS."));
    QCommandLineOption readyFile(QStringLiteral("ready-file"), QStringLiteral("Write the server's URL base to <file> once it listens."), QStringLiteral("file"));
    parser.addOption(noTls);
    parser.addOption(readyFile);
    parser.process(app);

    const QString reason = ZSieveTest::DovecotServer::unavailableReason();
    if (!reason.isEmpty()) {
        QTextStream(stderr) << "cannot run a server here: " << reason << '\n';
        return 1;
    }
    ZSieveTest::DovecotServer::Options options;
    options.tls = !parser.isSet(noTls);
    ZSieveTest::DovecotServer server(options);
    if (!server.start()) {
        QTextStream(stderr) << server.errorString() << '\n';
        return 1;
    }

    QTextStream out(stdout);
    out << "ManageSieve server on " << server.host() << ':' << server.port() << (options.tls ? " with STARTTLS" : " without TLS") << '\n'
        << "accounts: alice / alicepw, bob / bobpw\n"
        << "certificate: " << server.certificatePath() << '\n'
        << "log: " << server.logPath() << '\n'
        << "example URL: " << server.url(QStringLiteral("alice")).toString(QUrl::RemovePassword) << '\n'
        << "stop with Ctrl-C\n";
    out.flush();
    if (parser.isSet(readyFile)) {
        QFile file(parser.value(readyFile));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral("%1 %2 %3\n").arg(server.host()).arg(server.port()).arg(server.certificatePath()).toUtf8());
        }
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) {
        return 1;
    }
    QSocketNotifier notifier(gSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const int code = app.exec();
    server.stop();
    return code;
}
