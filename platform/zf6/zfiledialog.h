#pragma once

#include "zf6_export.h"

#include <QStringList>

class QFileDialog;

namespace ZFileDialog
{
// Runs a prepared file dialog and returns the files chosen, empty when it was cancelled or
// destroyed meanwhile. With an answerer installed nothing is shown: the question (kind
// FileDialog, the dialog's caption as title; in the details "acceptMode", "fileMode",
// "nameFilters", "directory" and "selectedFile", the suggested file) goes to the answerer,
// whose answer is the chosen path.
ZF6_EXPORT QStringList exec(QFileDialog *dialog);
}
