#pragma once

#include <QSize>
#include <QString>

class QDialog;

namespace ZSieveUi
{
// The editor's state configuration (dialog and splitter sizes), an INI file.
QString stateFile();
// Gives the dialog the size remembered under name (defaultSize the first time) and remembers
// its size again when it finishes.
void keepDialogSize(QDialog *dialog, const QString &name, const QSize &defaultSize);
}
