#pragma once

#include "sievecommonactioncondition.h"

#include <QLatin1String>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLineEdit;
class QXmlStreamReader;

namespace ZSieveUi
{
// What the parameter widgets of the rule elements share in how they are built and read back.
namespace RuleWidgets
{
// The child of a parameter widget (or row) by class and object name; null without a parent.
template<typename T>
T *child(const QWidget *parent, QLatin1String name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

// A line edit of a parameter widget: named, Return caught, each edit a valueChanged of element.
QLineEdit *lineEdit(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element);
// The text of the named line edit, empty when there is none.
QString text(const QWidget *parent, QLatin1String name);
// An argument widget of class T (one with valueChanged: an argument box, a message editor):
// named, each change a valueChanged of element.
template<typename T>
T *argument(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element)
{
    auto *widget = new T(parent);
    widget->setObjectName(name);
    QObject::connect(widget, &T::valueChanged, element, &SieveCommonActionCondition::valueChanged);
    return widget;
}
// The Sieve text of the named argument box of class T, empty when there is none.
template<typename T>
QString code(const QWidget *parent, QLatin1String name)
{
    const auto *box = child<T>(parent, name);
    return box ? box->code() : QString();
}
// The text of the named message editor, empty when there is none.
QString message(const QWidget *parent, QLatin1String name);
// A message that is required: a multi-line string, or "" when empty; with the ";".
QString requiredMessage(const QString &text);
// A grid layout without margins for widget.
QGridLayout *grid(QWidget *widget);
// Adds a label (context "@label:textbox", translated by the caller) and the field at row.
void addRow(QGridLayout *grid, int row, const QString &label, QWidget *field);
}
}

namespace ZSieveUi
{
class SieveCondition;
namespace RuleWidgets
{
// A test loaded from inside "not" that the element has no negated form for: the user is told
// the negation is not kept, rather than the test silently turning positive.
void reportDroppedNegation(const SieveCondition &condition, bool notCondition, QString &error);
}
}

namespace ZSieveUi
{
class SelectMatchTypeComboBox;
namespace RuleWidgets
{
// A tag of a string test, its text already read: a comparator (not kept) is reported, anything
// else goes to the match-type selector (negated when asked). True when the selector was set.
// The caller's walk consumes the argument of a tag that takes one (the comparator's name, the
// relation): it is the next string or list, with comments and line feeds read as such before it.
bool loadMatchTypeTag(const QString &tag, SelectMatchTypeComboBox *matchType, const SieveCommonActionCondition &element, bool negated, QString &error);
// A parameter widget holding one line edit of that name, margins 0.
QWidget *singleLineEdit(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element);
}
}
