/*
 * Creates, reads and fills the combo boxes and message editors that hold an action's arguments.
 * The widgets are not kept in variables: the creating function sets an object name, and the
 * reading and filling ones must be given the same name to find the widget under the parent. When
 * it is not found, reading gives an empty string and filling does nothing.
 */
#include "actionarguments_p.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievecommonactioncondition.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace ActionArguments
{
QComboBox *choice(QWidget *parent, QLatin1String name, const Items &items, const SieveCommonActionCondition *element)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto &[label, code] : items) {
        // The label is what the user sees; the code travels as item data, which choiceCode()
        // returns and setChoiceCode() searches.
        box->addItem(label, code);
    }
    QObject::connect(box, &QComboBox::activated, element, &SieveCommonActionCondition::valueChanged);
    return box;
}

QString choiceCode(const QWidget *parent, QLatin1String name)
{
    const auto *box = RuleWidgets::child<QComboBox>(parent, name);
    return box ? box->currentData().toString() : QString();
}

void setChoiceCode(const QWidget *parent, QLatin1String name, const QString &code, const SieveCommonActionCondition &element, QString &error)
{
    auto *box = RuleWidgets::child<QComboBox>(parent, name);
    if (!box) {
        return;
    }
    const int index = box->findData(code);
    if (index < 0) {
        ScriptTextUtil::reportItemNotFound(code, element.name(), error);
    }
    // findData() gives -1 for an unknown code, which would leave the box without a selection;
    // qMax() turns it into 0, the first item.
    box->setCurrentIndex(qMax(index, 0));
}

QPlainTextEdit *message(QWidget *parent, QLatin1String name, const SieveCommonActionCondition *element)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(i18nc("@info:placeholder", "Enter message…"));
    edit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // Room for three lines and the frame: a line spacing of 17 and a frame of 1 give 17 × 3 + 2 ×
    // 1 = 53 pixels.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 2 * edit->frameWidth());
    QObject::connect(edit, &QPlainTextEdit::textChanged, element, &SieveCommonActionCondition::valueChanged);
    return edit;
}

QString messageText(const QWidget *parent, QLatin1String name)
{
    const auto *edit = RuleWidgets::child<QPlainTextEdit>(parent, name);
    return edit ? edit->toPlainText() : QString();
}

QString requiredText(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("\"\";") : QStringLiteral("text:") + ScriptTextUtil::multiLineText(text);
}

void skipOther(QXmlStreamReader &reader, const SieveCommonActionCondition &element, QString &error)
{
    if (reader.name() != QLatin1String("comment") && reader.name() != QLatin1String("crlf")) {
        qCDebug(ZSIEVEUI_LOG) << "unknown element" << reader.name();
        element.reportUnknownTag(reader.name(), error);
    }
    // Leaves the reader at the end of this element, so the caller's loop goes on with the next
    // sibling.
    reader.skipCurrentElement();
}
}
}
