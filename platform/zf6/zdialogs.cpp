#include "zdialogs.h"
#include "zdialogsupport_p.h"
#include "zmodalanswerer.h"

#include <QDialog>
#include <QFileDialog>

namespace ZFileDialog
{
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
{
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::FileDialog;
    question.title = caption;
    question.details = {
        {QStringLiteral("mode"), QStringLiteral("save")},
        {QStringLiteral("directory"), directory},
        {QStringLiteral("filter"), filter},
    };
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        return answer->toString();
    }
    if (!ZF6Private::canShowDialogs()) {
        return {};
    }
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}
}

namespace ZDialogRunner
{
int exec(QDialog *dialog)
{
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::Dialog;
    question.title = dialog->windowTitle();
    question.details = {
        {QStringLiteral("dialog"), QVariant::fromValue<QObject *>(dialog)},
        {QStringLiteral("objectName"), dialog->objectName()},
    };
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        const int result = answer->isValid() ? answer->toInt() : int(QDialog::Rejected);
        dialog->setResult(result);
        return result;
    }
    return dialog->exec();
}
}
