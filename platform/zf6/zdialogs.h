#pragma once

#include "zf6_export.h"

#include <QString>

class QDialog;
class QWidget;

// File dialogs and the library's own modal dialogs, asked through ZModalAnswerer first so that
// tests answer them; a real dialog runs only when no answerer is installed.
namespace ZFileDialog
{
// The chosen path, or an empty string when cancelled. Question kind FileDialog, details:
// "mode" "save", "directory", "filter".
ZF6_EXPORT QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter);
}

namespace ZDialogRunner
{
// Runs the dialog modally and returns its result code. Question kind Dialog, details: "dialog"
// (the dialog as a QObject pointer, for the answerer to fill in) and "objectName". The answer
// is the result code; no answer counts as rejected.
ZF6_EXPORT int exec(QDialog *dialog);
}
