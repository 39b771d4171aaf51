/*
 * Resolves a plug-in identifier to a file once, in the constructor; validity afterwards just means
 * that a file was found. Nothing is loaded here.
 */
#include "zpluginmetadata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

ZPluginMetaData::ZPluginMetaData(const QString &pluginId)
    : mPluginId(pluginId)
{
    if (pluginId.isEmpty()) {
        return;
    }
    const QStringList paths = QCoreApplication::libraryPaths();
    for (const QString &folder : paths) {
        const QString base = QDir(folder).filePath(pluginId);
        // In each folder the name with ".so" is tried before the bare name, and the first match
        // ends the search, so earlier library paths win.
        for (const QString &candidate : QStringList{base + QStringLiteral(".so"), base}) {
            const QFileInfo info(candidate);
            if (info.isFile() && QLibrary::isLibrary(info.fileName())) {
                mFileName = info.absoluteFilePath();
                return;
            }
        }
    }
}

QString ZPluginMetaData::pluginId() const
{
    return mPluginId;
}

QString ZPluginMetaData::fileName() const
{
    return mFileName;
}

bool ZPluginMetaData::isValid() const
{
    return !mFileName.isEmpty();
}
