#pragma once

#include "zf6_export.h"

#include <QString>

// Names one plug-in by its identifier, a path relative to the plug-in folders
// ("mosk6/libzsieve/emaillineeditplugin"); the file is looked up in the application's library
// paths (QCoreApplication::libraryPaths(), which QT_PLUGIN_PATH extends).
class ZF6_EXPORT ZPluginMetaData
{
public:
    explicit ZPluginMetaData(const QString &pluginId);

    QString pluginId() const;
    // The plug-in's file, empty when no plug-in folder holds it.
    QString fileName() const;
    bool isValid() const;

private:
    QString mPluginId;
    QString mFileName;
};
