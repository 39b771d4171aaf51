#include "savetextas.h"

#include "zfiledialog.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"

#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>

namespace MoskCommon
{
namespace Util
{
bool saveTextToFile(const QString &text, const QString &fileName, QString *errorText)
{
    QSaveFile file(fileName);
    const QByteArray data = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (errorText) {
            *errorText = file.errorString();
        }
        file.cancelWriting();
        return false;
    }
    return true;
}

bool saveTextAs(const QString &text, const QString &filter, QWidget *parent, const QUrl &url, const QString &caption)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
        dialog->selectFile(url.toLocalFile());
    }
    const QStringList files = ZFileDialog::exec(dialog);
    delete dialog;
    if (files.isEmpty()) {
        return false;
    }
    const QString fileName = files.constFirst();
    QString reason;
    if (!saveTextToFile(text, fileName, &reason)) {
        ZMessageBox::error(parent, i18n("Could not save the file %1:\n%2", fileName, reason), i18n("Save File"));
        return false;
    }
    return true;
}
}
}
