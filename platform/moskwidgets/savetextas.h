#pragma once

#include "moskcommonwidgets_export.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace MoskCommon
{
namespace Util
{
// Asks for a file and writes text to it as UTF-8. url is where the dialog starts, caption its
// title. False when cancelled or when the file cannot be written (the user is told why).
MOSKCOMMONWIDGETS_EXPORT bool saveTextAs(const QString &text, const QString &filter, QWidget *parent, const QUrl &url = {}, const QString &caption = {});
// Writes text to a local file as UTF-8, replacing it whole or leaving it as it was.
MOSKCOMMONWIDGETS_EXPORT bool saveToFile(const QString &fileName, const QString &text);
}
}
