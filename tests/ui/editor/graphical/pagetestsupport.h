#pragma once

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

namespace ZSieveTest
{
// Runs script through the real parser into its XML form and hands the reader, standing on
// each top-level command (action or control) in turn, to load with the command's name. False
// when the parser refused the script.
bool forEachTopLevelCommand(const QString &script, const std::function<void(QXmlStreamReader &reader, const QString &name)> &load);

// "require [...];" for the names, or nothing for none.
QString requireLine(const QStringList &names);
}
