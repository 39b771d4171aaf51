#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace ZF6Private
{
// Real dialogs need a widget application; a console host gets the refusing answer instead.
bool canShowDialogs();
// The platform layer's own small configuration files, in the user's configuration folder.
std::unique_ptr<QSettings> settingsFile(const QString &name);
}
