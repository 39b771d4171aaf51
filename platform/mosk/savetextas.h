#pragma once

#include "moskcommon_export.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace MoskCommon
{
namespace Util
{
// Asks for a file (a save dialog with filter, the suggested file and caption) and writes
// text to it as UTF-8. The file is replaced only once the whole text is written, so a failed
// write leaves an existing file as it was; the failure is shown in an error box with the
// file's own reason. False when nothing was written (also when the user cancelled).
MOSKCOMMON_EXPORT bool saveTextAs(const QString &text, const QString &filter, QWidget *parent, const QUrl &url = {}, const QString &caption = {});

// The write step alone: errorText gets the reason when it fails.
MOSKCOMMON_EXPORT bool saveTextToFile(const QString &text, const QString &fileName, QString *errorText = nullptr);
}
}
