#include "zdialogs.h"
#include "zdialogsupport_p.h"
#include "zmodalanswerer.h"

#include <QFileDialog>

namespace ZFileDialog
{
namespace
{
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
}
