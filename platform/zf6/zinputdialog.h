#pragma once

#include "zf6_export.h"

#include <QLineEdit>
#include <QString>

class QWidget;

// The one-line text prompt. It asks ZModalAnswerer first (kind InputDialog, the label as the
// question's text, "text" the proposed answer) and shows a real QInputDialog only when no
// answerer is installed.
namespace ZInputDialog
{
// Cancel gives an empty text and, when ok is given, false in ok.
ZF6_EXPORT QString getText(QWidget *parent,
                           const QString &title,
                           const QString &label,
                           QLineEdit::EchoMode echo = QLineEdit::Normal,
                           const QString &text = {},
                           bool *ok = nullptr);
}
