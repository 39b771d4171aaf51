#pragma once

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QWidget;
class QXmlStreamReader;

namespace ZSieveUi
{
class SieveCommonActionCondition;

// The argument widgets of the actions in their plainest form: a combo box whose item data is
// the Sieve text of the argument (empty data: no argument), and a plain-text editor for a
// message body. Both are found again by object name.
namespace ActionArguments
{
using Items = QList<QPair<QString, QString>>; // label, Sieve text

// The choice only a user's pick reports as a change, never a selection from a script.
QComboBox *choice(QWidget *parent, QLatin1String name, const Items &items, const SieveCommonActionCondition *element);
QString choiceCode(const QWidget *parent, QLatin1String name);
// Selects the item whose Sieve text is code; an unknown one is reported for the element and
// leaves the first item.
void setChoiceCode(const QWidget *parent, QLatin1String name, const QString &code, const SieveCommonActionCondition &element, QString &error);

QPlainTextEdit *message(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element);
QString messageText(const QWidget *parent, QLatin1String name);
// A text argument that is required: a multi-line string, or "" when empty; with the ";".
QString requiredText(const QString &text);

// The end of an action's walk: a comment or line break is skipped, anything else reported as
// unknown and skipped whole.
void skipOther(QXmlStreamReader &reader, const SieveCommonActionCondition &element, QString &error);
}
}
