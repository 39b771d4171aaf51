/*
 * Runs a caller's dialog through the answerer when one is installed, otherwise through its own
 * exec(), and reduces every failure to Rejected.
 */
#include "zmodaldialog.h"
#include "zdialogsupport_p.h"
#include "zmodalanswerer.h"

#include <QDialog>
#include <QPointer>

namespace ZModalDialog
{
int exec(QDialog *dialog)
{
    if (!dialog) {
        return QDialog::Rejected;
    }
    // Event loops run below, and the dialog may be deleted in them; the guard then turns null.
    QPointer<QDialog> guard(dialog);
    if (ZModalAnswerer::isInstalled()) {
        dialog->show();
        ZModalAnswerer::Question question;
        question.kind = ZModalAnswerer::Kind::Dialog;
        question.title = dialog->windowTitle();
        question.details.insert(QStringLiteral("dialog"), QVariant::fromValue<QObject *>(dialog));
        const std::optional<QVariant> answer = ZModalAnswerer::ask(question);
        if (!guard) {
            return QDialog::Rejected;
        }
        const int code = answer && answer->isValid() ? answer->toInt() : int(QDialog::Rejected);
        // Closes the dialog shown above and makes its result match the returned code.
        dialog->done(code);
        return code;
    }
    if (!ZF6Private::canShowDialogs()) {
        return QDialog::Rejected;
    }
    const int code = dialog->exec();
    return guard ? code : int(QDialog::Rejected);
}
}
