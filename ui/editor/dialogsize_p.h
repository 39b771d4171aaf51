#pragma once

#include <QSize>
#include <QString>

class QDialog;

namespace ZSieveUi
{
// Gives the dialog the size remembered under name (defaultSize the first time) and remembers
// its size again when it finishes.
void keepDialogSize(QDialog *dialog, const QString &name, const QSize &defaultSize);
}
