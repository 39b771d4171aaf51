/*
 * Builds the private surroundings of a test process and takes them down again. The constructor has
 * to run before the application object exists, since Qt picks its platform plugin from the
 * environment at that point; the main macro keeps that order.
 */
#include "ztestmain.h"

#include "zmodalanswerer.h"

#include <QDir>
#include <QFile>

namespace ZSieveTest
{
TestEnvironment::TestEnvironment()
    : mHome(QDir::tempPath() + QStringLiteral("/zsieve-home-XXXXXX"))
{
    // Ends the process at once, as going on would leave the caller's real HOME in place.
    if (!mHome.isValid()) {
        qFatal("cannot create a private home for the test: %s", qPrintable(mHome.errorString()));
    }
    const QString home = mHome.path();
    const struct {
        const char *variable;
        const char *directory;
    } layout[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_CACHE_HOME", "/.cache"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_RUNTIME_DIR", "/runtime"},
    };
    // HOME has an empty suffix and so is the temporary directory itself; the others lie below it.
    for (const auto &entry : layout) {
        const QString path = home + QLatin1String(entry.directory);
        QDir().mkpath(path);
        qputenv(entry.variable, QFile::encodeName(path));
    }
    // Qt insists on a private runtime directory.
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_DATA_DIRS");
    // A platform chosen by the caller wins, for instance to watch a test on screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

TestEnvironment::~TestEnvironment()
{
    // The answerer is process-wide, so it must not outlive the environment.
    ZModalAnswerer::uninstall();
}

void TestEnvironment::installRefusingAnswerer()
{
    ZModalAnswerer::install([](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        qWarning("unexpected modal question refused: %s / %s", qPrintable(question.title), qPrintable(question.text));
        // An engaged optional that holds an invalid QVariant: the question counts as answered,
        // with no value.
        return QVariant();
    });
}
}
