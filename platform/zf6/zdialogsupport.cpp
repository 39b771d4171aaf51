/*
 * Tells whether a real dialog can be shown, and opens INI settings by file name in the user's
 * generic configuration directory.
 */
#include "zdialogsupport_p.h"
#include "zf6_debug.h"

#include <QApplication>
#include <QStandardPaths>

namespace ZF6Private
{
bool canShowDialogs()
{
    // The cast also gives null when no application object exists.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        return true;
    }
    qCWarning(ZF6_LOG) << "no widget application: a dialog cannot be shown and counts as cancelled";
    return false;
}

std::unique_ptr<QSettings> settingsFile(const QString &name)
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(directory + QLatin1Char('/') + name, QSettings::IniFormat);
}
}
