/*
 * Gets one line of text from an installed answerer or, failing that, from a real input dialog, and
 * reports acceptance separately from the text.
 */
#include "zinputdialog.h"
#include "zdialogsupport_p.h"
#include "zmodalanswerer.h"

#include <QInputDialog>

namespace ZInputDialog
{
QString getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode echo, const QString &text, bool *ok)
{
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::InputDialog;
    question.title = title;
    question.text = label;
    question.details = {
        {QStringLiteral("text"), text},
        {QStringLiteral("echoMode"), int(echo)},
    };
    // Stays false when there is neither an answerer nor a way to show a dialog, which callers see
    // as a cancel.
    bool accepted = false;
    QString result;
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        // A valid but empty answer counts as accepted; only ok tells it from a cancel.
        accepted = answer->isValid();
        result = accepted ? answer->toString() : QString();
    } else if (ZF6Private::canShowDialogs()) {
        result = QInputDialog::getText(parent, title, label, echo, text, &accepted);
    }
    if (ok) {
        *ok = accepted;
    }
    return accepted ? result : QString();
}
}
