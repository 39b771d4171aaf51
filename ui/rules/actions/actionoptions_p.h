#pragma once

#include <QLatin1String>
#include <QString>

class QBoxLayout;
class QCheckBox;
class QWidget;

namespace ZSieveUi
{
class SieveAction;

// The check boxes of an action's optional tags (":copy", ":create", ":list"): each named
// after its tag, present only where the server offers the tag.
namespace ActionOptions
{
// A new box in the layout; its clicks reach the action's valueChanged.
QCheckBox *addOptionBox(QBoxLayout *layout, QLatin1String objectName, const QString &text, const SieveAction *action);
bool isChecked(const QWidget *paramWidget, QLatin1String objectName);
// Checks the box of a loaded tag; false when the widget has none.
bool check(const QWidget *widget, const QString &objectName);
}
}
