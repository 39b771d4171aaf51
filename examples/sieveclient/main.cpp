// zsieve-client: shows how a host uses ZManageSieve::SieveJob from the command line.
//
//   zsieve-client [options] list       sieve://user@host:port
//   zsieve-client [options] get        sieve://user@host:port/script
//   zsieve-client [options] put        sieve://user@host:port/script FILE [--activate]
//   zsieve-client [options] activate   sieve://user@host:port/script
//   zsieve-client [options] deactivate sieve://user@host:port/script
//   zsieve-client [options] rename     sieve://user@host:port/script NEWNAME
//   zsieve-client [options] delete     sieve://user@host:port/script
//   zsieve-client [options] check      sieve://user@host:port/script FILE
//
// A job is made by a factory, reports through its signals and deletes itself; the program
// only connects to it and waits for its end.

#include "examplecommon.h"
#include "sievejob.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSslConfiguration>
#include <QTextStream>
#include <QUrlQuery>

#include <cstdio>

using ZManageSieve::SieveJob;

namespace
{
using Example::err;
using Example::out;

// Why url cannot name a Sieve account or script, empty when it can.
QString urlProblem(const QUrl &url)
{
    if (!url.isValid()) {
        return url.errorString();
    }
    if (url.scheme() != QLatin1String("sieve")) {
        return QStringLiteral("the scheme must be \"sieve\"");
    }
    if (url.host().isEmpty()) {
        return QStringLiteral("no host is given");
    }
    // An unencoded # or ? ends the path: the script name would be cut short without a word.
    if (url.hasFragment()) {
        return QStringLiteral("a \"#\" in a script name must be written %23");
    }
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems();
    for (const auto &[key, value] : items) {
        if (key != QLatin1String("x-mech") && key != QLatin1String("x-allow-unencrypted")) {
            return QStringLiteral("unknown query item \"%1\" (a \"?\" in a script name must be written %3F)").arg(key);
        }
    }
    return {};
}

bool readFile(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zsieve-client"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Manages the Sieve scripts of an account on a ManageSieve server."));
    parser.addHelpOption();
    QCommandLineOption caFile(QStringLiteral("ca-file"), QStringLiteral("Trust the server certificates in <file>."), QStringLiteral("file"));
    QCommandLineOption passwordStdin(QStringLiteral("password-stdin"), QStringLiteral("Read the password from the first line of standard input."));
    QCommandLineOption activate(QStringLiteral("activate"), QStringLiteral("put: make the uploaded script the active one."));
    parser.addOptions({caFile, passwordStdin, activate});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("list, get, put, activate, deactivate, rename, delete or check"));
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("sieve://user@host:port/script"));
    parser.addPositionalArgument(QStringLiteral("argument"), QStringLiteral("the file of put and check, the new name of rename"), QStringLiteral("[argument]"));
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 2) {
        parser.showHelp(2);
    }
    const QString command = arguments.at(0);
    QUrl url(arguments.at(1), QUrl::StrictMode);
    const QString problem = urlProblem(url);
    if (!problem.isEmpty()) {
        // The text as given: an invalid URL has no display form.
        err() << "not a sieve: URL: " << arguments.at(1) << ": " << problem << Qt::endl;
        return 2;
    }
    const QString argument = arguments.value(2);

    if (parser.isSet(caFile) && !Example::trustCertificateFile(parser.value(caFile))) {
        return 2;
    }
    if (parser.isSet(passwordStdin)) {
        // Not on the command line, where other users of the machine could read it.
        QTextStream in(stdin);
        url.setPassword(in.readLine(), QUrl::DecodedMode);
    }

    SieveJob *job = nullptr;
    QString script;
    if (command == QLatin1String("list")) {
        job = SieveJob::list(url);
    } else if (command == QLatin1String("get")) {
        job = SieveJob::get(url);
    } else if (command == QLatin1String("put") || command == QLatin1String("check")) {
        if (argument.isEmpty() || !readFile(argument, &script)) {
            parser.showHelp(2);
        }
        job = command == QLatin1String("put") ? SieveJob::put(url, script, parser.isSet(activate), false) : SieveJob::check(url, script);
    } else if (command == QLatin1String("activate")) {
        job = SieveJob::activate(url);
    } else if (command == QLatin1String("deactivate")) {
        job = SieveJob::deactivate(url);
    } else if (command == QLatin1String("rename")) {
        if (argument.isEmpty()) {
            parser.showHelp(2);
        }
        job = SieveJob::rename(url, argument);
    } else if (command == QLatin1String("delete")) {
        job = SieveJob::del(url);
    } else {
        err() << "unknown command: " << command << Qt::endl;
        return 2;
    }

    int exitCode = 1;
    // Every job ends with result; a listing reports its names one by one before it.
    if (command == QLatin1String("list")) {
        QObject::connect(job, &SieveJob::item, &app, [](SieveJob *, const QString &name, bool active) {
            out() << (active ? "* " : "  ") << name << Qt::endl;
        });
    }
    QObject::connect(job, &SieveJob::result, &app, [&](SieveJob *finished, bool success, const QString &text, bool active) {
        if (!success) {
            err() << command << " failed: " << finished->errorString() << Qt::endl;
        } else if (command == QLatin1String("get")) {
            if (!finished->fileExists()) {
                err() << "no such script" << Qt::endl;
                success = false;
            } else {
                err() << url.fileName() << (active ? " (active):" : " (not active):") << Qt::endl;
                out() << text << (text.endsWith(QLatin1Char('\n')) ? "" : "\n") << Qt::flush;
            }
        } else if (command != QLatin1String("list")) {
            out() << command << ": done" << Qt::endl;
        }
        exitCode = success ? 0 : 1;
        QCoreApplication::exit(exitCode);
    });
    app.exec();
    return exitCode;
}
