#include "sievetools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace ZSieveTest
{
namespace
{
constexpr int kToolTimeoutMs = 30000;

QString findTool(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
    }
    return path;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

struct Finished {
    bool ok = false;
    QString output;
    QString errors;
};

// Both tools write files of their own next to the script, so they only ever see paths in the
// temporary directory (never /dev/null as an output: as root they would replace it).
Finished runTool(const QString &tool, const QStringList &arguments, const QString &directory)
{
    Finished finished;
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(findTool(tool), arguments);
    if (!process.waitForStarted(kToolTimeoutMs)) {
        finished.output = QStringLiteral("%1 did not start: %2").arg(tool, process.errorString());
        return finished;
    }
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        finished.output = QStringLiteral("%1 did not finish in time").arg(tool);
        return finished;
    }
    // sieve-test shows a reply's text with the CRLF line ends of mail.
    finished.output = QString::fromUtf8(process.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    finished.errors = QString::fromUtf8(process.readAllStandardError());
    finished.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return finished;
}

// sieve-test drops its privileges to the mail user, which cannot be root.
bool prepareDirectory(const QTemporaryDir &directory, QString *error)
{
    if (!directory.isValid()) {
        *error = QStringLiteral("no temporary directory: %1").arg(directory.errorString());
        return false;
    }
    if (geteuid() != 0) {
        return true;
    }
    const passwd *nobody = getpwnam("nobody");
    if (!nobody || chown(QFile::encodeName(directory.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
        *error = QStringLiteral("cannot hand %1 to the user nobody").arg(directory.path());
        return false;
    }
    return true;
}

QByteArray configuration(const QString &directory)
{
    QByteArray text = "mail_location = maildir:" + QFile::encodeName(directory) + "/Maildir\n";
    if (geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        const group *nobodyGroup = nobody ? getgrgid(nobody->pw_gid) : nullptr;
        text += "mail_uid = nobody\n";
        text += "mail_gid = " + QByteArray(nobodyGroup ? nobodyGroup->gr_name : "nogroup") + "\n";
    }
    return text;
}

QString missingTool(const QString &tool)
{
    if (findTool(tool).isEmpty()) {
        return QStringLiteral("%1 is not installed (package dovecot-sieve, scripts/install-deps.sh installs it)").arg(tool);
    }
    return {};
}
}

QString SieveTools::compilerUnavailableReason()
{
    return missingTool(QStringLiteral("sievec"));
}

QString SieveTools::unavailableReason()
{
    for (const QString &tool : {QStringLiteral("sievec"), QStringLiteral("sieve-test")}) {
        if (const QString reason = missingTool(tool); !reason.isEmpty()) {
            return reason;
        }
    }
    if (geteuid() == 0 && !getpwnam("nobody")) {
        return QStringLiteral("sieve-test cannot run as root, and there is no user nobody to run it as");
    }
    return {};
}

namespace
{
bool compileIn(const QTemporaryDir &directory, const QByteArray &script, const QStringList &extensions, const QStringList &options, QString *errors)
{
    QString error;
    const QString scriptPath = directory.filePath(QStringLiteral("script.sieve"));
    if (!directory.isValid() || !writeFile(scriptPath, script)) {
        error = QStringLiteral("cannot write the script to a temporary directory");
    } else {
        QStringList arguments = options;
        if (!extensions.isEmpty()) {
            arguments << QStringLiteral("-x") << extensions.join(QLatin1Char(' '));
        }
        arguments << scriptPath << directory.filePath(QStringLiteral("script.svbin"));
        const Finished finished = runTool(QStringLiteral("sievec"), arguments, directory.path());
        if (finished.ok) {
            return true;
        }
        error = finished.output + finished.errors;
    }
    if (errors) {
        *errors = error;
    }
    return false;
}
}

bool SieveTools::compile(const QByteArray &script, const QStringList &extensions, QString *errors)
{
    QTemporaryDir directory;
    return compileIn(directory, script, extensions, {}, errors);
}

bool SieveTools::compileWithIncludes(const QByteArray &script, const QStringList &includedScripts, QString *errors)
{
    QTemporaryDir directory;
    const QString personal = directory.filePath(QStringLiteral("personal"));
    const QString global = directory.filePath(QStringLiteral("global"));
    bool written = directory.isValid() && QDir().mkpath(personal) && QDir().mkpath(global);
    for (const QString &name : includedScripts) {
        for (const QString &folder : {personal, global}) {
            written = written && writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".sieve"), "keep;\n");
        }
    }
    const QString config = directory.filePath(QStringLiteral("sievec.conf"));
    const QByteArray text = "plugin {\n  sieve = file:" + QFile::encodeName(personal) + ";active=" + QFile::encodeName(personal) + "/.active.sieve\n  sieve_global = "
        + QFile::encodeName(global) + "\n}\n";
    if (!written || !writeFile(config, text)) {
        if (errors) {
            *errors = QStringLiteral("cannot write the included scripts to a temporary directory");
        }
        return false;
    }
    return compileIn(directory, script, {}, {QStringLiteral("-c"), config}, errors);
}

QString SieveTools::elementErrors(const QString &text, const QStringList &requirements, Element element)
{
    QString script;
    QStringList switchedOn;
    if (!requirements.isEmpty()) {
        QStringList names;
        for (const QString &requirement : requirements) {
            names << QLatin1Char('"') + requirement + QLatin1Char('"');
            switchedOn << QLatin1Char('+') + requirement;
        }
        script = QStringLiteral("require [%1];\n").arg(names.join(QStringLiteral(", ")));
    }
    script += element == Element::Test ? QStringLiteral("if %1\n{\n    stop;\n}\n").arg(text) : text + QLatin1Char('\n');
    QString errors;
    if (compile(script.toUtf8(), switchedOn, &errors)) {
        return {};
    }
    return QStringLiteral("sievec refused the script:\n%1\n--- script ---\n%2").arg(errors, script);
}

SieveTools::Run SieveTools::run(const QByteArray &script, const QByteArray &mail, const QStringList &arguments)
{
    Run result;
    QTemporaryDir directory;
    if (!prepareDirectory(directory, &result.output)) {
        return result;
    }
    const QString configPath = directory.filePath(QStringLiteral("sieve-test.conf"));
    const QString scriptPath = directory.filePath(QStringLiteral("script.sieve"));
    const QString mailPath = directory.filePath(QStringLiteral("mail.eml"));
    if (!writeFile(configPath, configuration(directory.path())) || !writeFile(scriptPath, script) || !writeFile(mailPath, mail)) {
        result.output = QStringLiteral("cannot write the files for sieve-test");
        return result;
    }
    QStringList all = {QStringLiteral("-c"), configPath};
    all << arguments << scriptPath << mailPath;
    const Finished finished = runTool(QStringLiteral("sieve-test"), all, directory.path());
    result.output = finished.output;
    if (!finished.ok) {
        result.output += finished.errors;
        return result;
    }
    const qsizetype start = finished.output.indexOf(QStringLiteral("Performed actions:"));
    const qsizetype end = finished.output.indexOf(QStringLiteral("Implicit keep:"), start);
    if (start < 0 || end < 0) {
        result.output = QStringLiteral("sieve-test printed no actions: ") + finished.output + finished.errors;
        return result;
    }
    result.actions = finished.output.mid(start, end - start).trimmed();
    result.implicitKeep = finished.output.mid(end + qsizetype(sizeof("Implicit keep:")) - 1).trimmed();
    result.ok = true;
    return result;
}
}
