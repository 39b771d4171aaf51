/*
 * Makes the folder for pictures and writes a widget's picture into it, answering a failure with a
 * warning and an empty or false result.
 */
#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace ZSieveTest
{
QString screenshotFolder(int argc, char **argv, const QString &fallback)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback;
    if (!QDir().mkpath(folder)) {
        qWarning("cannot make %s", qPrintable(folder));
        return {};
    }
    return folder;
}

bool saveScreenshot(QWidget *widget, const QString &folder, const QString &name)
{
    // Without this, layout and paint work still queued could be missing from the picture.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        qWarning("cannot write %s", qPrintable(path));
        return false;
    }
    qInfo("%s", qPrintable(path));
    return true;
}
}
