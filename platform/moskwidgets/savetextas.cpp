#include "savetextas.h"

#include <zdialogs.h>
#include <zlocalizedstring.h>
#include <zmessagebox.h>

#include <QSaveFile>

namespace MoskCommon::Util
{
bool saveToFile(const QString &fileName, const QString &text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool saveTextAs(const QString &text, const QString &filter, QWidget *parent, const QUrl &url, const QString &caption)
{
    const QString fileName = ZFileDialog::getSaveFileName(parent, caption, url.isLocalFile() ? url.toLocalFile() : url.toString(), filter);
    if (fileName.isEmpty()) {
        return false;
    }
    if (!saveToFile(fileName, text)) {
        ZMessageBox::error(parent, i18n("Could not write the file %1.", fileName), i18nc("@title:window", "Error"));
        return false;
    }
    return true;
}
}
