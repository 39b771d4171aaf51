#pragma once

#include <QString>

class QWidget;

namespace ZSieveTest
{
// The folder the pictures go to: the program's first argument, else fallback; made if need be.
// Empty, with a warning, when it cannot be made.
QString screenshotFolder(int argc, char **argv, const QString &fallback);
// Writes widget's picture, once pending events are handled, to folder/name.png and prints the
// path; false with a warning when it cannot be written.
bool saveScreenshot(QWidget *widget, const QString &folder, const QString &name);
}
