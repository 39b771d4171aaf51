#pragma once

#include "zf6_export.h"

class QDialog;

namespace ZModalDialog
{
// Runs dialog modally and returns its result code. With an answerer installed the dialog is
// shown without a modal loop and the question (kind Dialog, the window title as title, the
// dialog itself under "dialog" in the details as a QObject pointer) goes to the answerer,
// which may fill the dialog's fields and answers with the result code (QDialog::Accepted or
// Rejected); no answer counts as rejected. The dialog may be deleted meanwhile: the result is
// then Rejected and the dialog is not touched again.
ZF6_EXPORT int exec(QDialog *dialog);
}
