/*
 * Supplies the pieces from which rule elements make their parameter widgets: named and connected
 * fields, a margin-free grid, and lookups that find a field by its name to read its text. The name
 * given at creation must be the one used for reading, as a failed lookup just yields an empty
 * text. The loading helpers report a negation or comparator that is not kept through the element.
 */
#include "rulewidgets_p.h"

#include "scripttextutil.h"
#include "sievecommonactioncondition.h"
#include "widgets/multilineedit.h"
#include "zlineediteventhandler.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ZSieveUi
{
namespace RuleWidgets
{
QLineEdit *lineEdit(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    ZLineEditEventHandler::catchReturnKey(edit);
    QObject::connect(edit, &QLineEdit::textChanged, element, &SieveCommonActionCondition::valueChanged);
    return edit;
}

QString text(const QWidget *parent, QLatin1String name)
{
    const auto *edit = child<QLineEdit>(parent, name);
    return edit ? edit->text() : QString();
}

QString message(const QWidget *parent, QLatin1String name)
{
    const auto *edit = child<MultiLineEdit>(parent, name);
    return edit ? edit->toPlainText() : QString();
}

// Both forms end the statement, so the caller adds no semicolon. In the multi-line form it comes
// from multiLineText: "Hi" gives "text:", "Hi", "." and ";", each on its own line.
QString requiredMessage(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("\"\";") : QStringLiteral("text:") + ScriptTextUtil::multiLineText(text);
}

QGridLayout *grid(QWidget *widget)
{
    auto *layout = new QGridLayout(widget);
    layout->setContentsMargins({});
    return layout;
}

void addRow(QGridLayout *grid, int row, const QString &label, QWidget *field)
{
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}
}
}

#include "sievecondition.h"

namespace ZSieveUi
{
namespace RuleWidgets
{
void reportDroppedNegation(const SieveCondition &condition, bool notCondition, QString &error)
{
    if (notCondition) {
        condition.reportUnknownTag(u"not", error);
    }
}
}
}

#include "widgets/selectmatchtypecombobox.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>

namespace ZSieveUi
{
namespace RuleWidgets
{
// With negated set, the tag "contains" reaches the selector as "[NOT]:contains", otherwise as
// ":contains". The result says only that setCode was called; a code it does not accept can show up
// only in error.
bool loadMatchTypeTag(const QString &tag, SelectMatchTypeComboBox *matchType, const SieveCommonActionCondition &element, bool negated, QString &error)
{
    if (tag == QLatin1String("comparator")) {
        qCDebug(ZSIEVEUI_LOG) << "comparator not kept";
        element.reportUnknownTag(tag, error);
        return false;
    }
    matchType->setCode(ScriptTextUtil::negatableTag(tag, negated), element.name(), error);
    return true;
}

// The edit sits inside a wrapper, so text() finds it by name when given the returned widget.
QWidget *singleLineEdit(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element)
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    layout->addWidget(lineEdit(w, name, element));
    return w;
}
}
}
