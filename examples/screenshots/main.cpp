// Writes a PNG of every registered widget and dialog into the folder given as argument.
#include "screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <map>
#include <string>

namespace Screenshots
{
namespace
{
// The function-local static is built on first use, so Registration objects constructed before main
// find a ready map whatever order the files are initialised in. The map also sorts the pictures by
// name.
std::map<std::string, Maker> &pictures()
{
    static std::map<std::string, Maker> all;
    return all;
}
}

Registration::Registration(const char *name, Maker maker)
{
    // emplace keeps the first entry, so a second maker under the same name is dropped.
    pictures().emplace(name, std::move(maker));
}
}

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks its platform plugin on construction. A value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zsieve-screenshots"));
    // The offscreen platform has no icon search path of its own.
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    int failures = 0;
    for (const auto &[name, maker] : Screenshots::pictures()) {
        std::unique_ptr<QWidget> widget = maker();
        widget->show();
        // Lets pending layout and paint events run before the grab.
        QApplication::processEvents();
        const QString path = QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".png"));
        if (widget->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            // A failed picture does not stop the others, but makes the exit status 1.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
