/*
 * Adapts the shared ConvertElement helpers to the condition interface: widget creation, argument
 * text, loading and help text come from there. What is left here is the keyword, the extension and
 * capability names, the comment and the handling of a negated test.
 */
#include "sieveconditionconvert.h"

#include "convertelement_p.h"
#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionConvert::SieveConditionConvert(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, QStringLiteral("convert"), i18n("Convert"), parent)
{
}

SieveConditionConvert::~SieveConditionConvert() = default;

QString SieveConditionConvert::generateCode(QWidget *paramWidget) const
{
    const QString arguments = ConvertElement::arguments(paramWidget);
    // Without arguments the whole result is empty, comment included, rather than a bare keyword.
    return arguments.isEmpty() ? QString() : QStringLiteral("convert ") + arguments + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionConvert::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("convert")};
}

bool SieveConditionConvert::checksServerCapability() const
{
    return true;
}

QString SieveConditionConvert::serverCapability() const
{
    return QStringLiteral("convert");
}

QString SieveConditionConvert::helpText() const
{
    return ConvertElement::helpText();
}

QWidget *SieveConditionConvert::createParamWidget(QWidget *parent) const
{
    return ConvertElement::createParamWidget(parent, this);
}

void SieveConditionConvert::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    // generateCode has no negated form to write, so a loaded "not" is reported through error
    // before the arguments are read.
    RuleWidgets::reportDroppedNegation(*this, notCondition, error);
    QString commentStr;
    ConvertElement::load(reader, widget, *this, &commentStr, error);
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
