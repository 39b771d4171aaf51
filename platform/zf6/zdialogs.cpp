/*
 * Asks for file paths, either from an installed answerer or through a real QFileDialog. Each entry
 * point puts a question to ZModalAnswerer first, then checks that a dialog can be shown, and only
 * then opens one. Cancelling, or having no means to show a dialog, gives an empty result.
 */
#include "zdialogs.h"
#include "zdialogsupport_p.h"
#include "zmodalanswerer.h"

#include <QFileDialog>
#include <QPointer>

namespace ZFileDialog
{
namespace
{
// The optional tells two cases apart: a value, even an empty one, is final and goes back to the
// caller, while nullopt means the real dialog has to run.
std::optional<QString> askFileName(const QString &mode, const QString &caption, const QString &directory, const QString &filter)
{
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::FileDialog;
    question.title = caption;
    question.details = {
        {QStringLiteral("mode"), mode},
        {QStringLiteral("directory"), directory},
        {QStringLiteral("filter"), filter},
    };
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        // An invalid QVariant turns into an empty string here, so it reads as cancelled.
        return answer->toString();
    }
    if (!ZF6Private::canShowDialogs()) {
        return QString();
    }
    return std::nullopt;
}
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
{
    if (const std::optional<QString> answer = askFileName(QStringLiteral("save"), caption, directory, filter)) {
        return *answer;
    }
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
{
    if (const std::optional<QString> answer = askFileName(QStringLiteral("open"), caption, directory, filter)) {
        return *answer;
    }
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QStringList exec(QFileDialog *dialog)
{
    if (!dialog) {
        return {};
    }
    // The dialog can be deleted while its event loop runs; the guard then turns null, and it is
    // checked before the dialog is used again.
    QPointer<QFileDialog> guard(dialog);
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::FileDialog;
    question.title = dialog->windowTitle();
    const QStringList selected = dialog->selectedFiles();
    question.details = {
        {QStringLiteral("acceptMode"), int(dialog->acceptMode())},
        {QStringLiteral("fileMode"), int(dialog->fileMode())},
        {QStringLiteral("nameFilters"), dialog->nameFilters()},
        {QStringLiteral("directory"), dialog->directory().absolutePath()},
        {QStringLiteral("selectedFile"), selected.isEmpty() ? QString() : selected.constFirst()},
    };
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        if (!guard || !answer->isValid() || answer->toString().isEmpty()) {
            return {};
        }
        // An answer is one path, so the list has one entry whatever the file mode.
        return {answer->toString()};
    }
    if (!ZF6Private::canShowDialogs()) {
        return {};
    }
    const int code = dialog->exec();
    if (!guard || code != QDialog::Accepted) {
        return {};
    }
    return dialog->selectedFiles();
}
}
