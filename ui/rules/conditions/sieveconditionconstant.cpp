/*
 * Implements the tests that take no arguments, so a row shows just a label and the script text is
 * the test's own keyword. The one piece of state here is the negation flag: loading a script sets
 * it and code generation reads it back, since the widget has nowhere to hold it. The two concrete
 * classes hand their keyword and label to the shared base and add a help text.
 */
#include "sieveconditionconstant.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "zlocalizedstring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
SieveConditionConstant::SieveConditionConstant(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                               const QString &name,
                                               const QString &label,
                                               QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, name, label, parent)
{
}

SieveConditionConstant::~SieveConditionConstant() = default;

QWidget *SieveConditionConstant::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    // The keyword given by the subclass picks the label; a name other than "true" shows as
    // "false".
    const QString text = name() == QLatin1String("true") ? i18nc("@label:textbox", "true") : i18nc("@label:textbox", "false");
    layout->addWidget(new QLabel(text, w));
    return w;
}

QString SieveConditionConstant::generateCode(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    return ScriptTextUtil::notPrefix(mNegated) + name() + ScriptTextUtil::commentLines(comment());
}

QUrl SieveConditionConstant::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionConstant::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    Q_UNUSED(widget)
    mNegated = notCondition;
    QString commentStr;
    // There are no arguments to read, so a comment or line feed is the only child taken and the
    // rest is skipped as unknown. The loop runs to the end of the element, which leaves the reader
    // where the caller can go on.
    while (reader.readNextStartElement()) {
        if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // An element without a comment leaves the one already set in place.
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}

SieveConditionTrue::SieveConditionTrue(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionConstant(sieveGraphicalModeWidget, QStringLiteral("true"), i18n("True"), parent)
{
}

SieveConditionTrue::~SieveConditionTrue() = default;

QString SieveConditionTrue::helpText() const
{
    return i18n("The \"true\" test always evaluates to true.");
}

SieveConditionFalse::SieveConditionFalse(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionConstant(sieveGraphicalModeWidget, QStringLiteral("false"), i18n("False"), parent)
{
}

SieveConditionFalse::~SieveConditionFalse() = default;

QString SieveConditionFalse::helpText() const
{
    return i18n("The \"false\" test always evaluates to false.");
}
}
