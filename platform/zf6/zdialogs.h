#pragma once

#include "zf6_export.h"

#include <QString>

class QWidget;

// File dialogs, asked through ZModalAnswerer first so that tests answer them; a real dialog runs
// only when no answerer is installed and dialogs can be shown.
namespace ZFileDialog
{
// The chosen path, or an empty string when cancelled. Question kind FileDialog, details:
// "mode" "save", "directory", "filter".
ZF6_EXPORT QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter);
// The same for an existing file to read; details "mode" "open".
ZF6_EXPORT QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter);
}
