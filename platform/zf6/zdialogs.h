#pragma once

#include "zf6_export.h"

#include <QStringList>

class QFileDialog;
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
// Runs a prepared file dialog and returns the files chosen, empty when it was cancelled or
// destroyed meanwhile. With an answerer installed nothing is shown: the question (kind
// FileDialog, the dialog's caption as title; in the details "acceptMode", "fileMode",
// "nameFilters", "directory" and "selectedFile", the suggested file) goes to the answerer,
// whose answer is the chosen path.
ZF6_EXPORT QStringList exec(QFileDialog *dialog);
}
