/*
 * Binds the "convert" action to the ConvertElement helpers, which build the parameter widget, turn
 * it into arguments and load it again. What is left here is the framing as an action: the keyword,
 * the closing semicolon, the extension name and the help address.
 */
#include "sieveactionconvert.h"

#include "convertelement_p.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveActionConvert::SieveActionConvert(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("convert"), i18n("Convert"), parent)
{
}

SieveActionConvert::~SieveActionConvert() = default;

QString SieveActionConvert::generateCode(QWidget *paramWidget) const
{
    const QString arguments = ConvertElement::arguments(paramWidget);
    // No arguments means no command at all: an empty text is returned, not a bare "convert ;",
    // which would be no valid Sieve.
    return arguments.isEmpty() ? QString() : QStringLiteral("convert ") + arguments + QLatin1Char(';');
}

QStringList SieveActionConvert::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("convert")};
}

bool SieveActionConvert::checksServerCapability() const
{
    return true;
}

QString SieveActionConvert::serverCapability() const
{
    // The same name as in requiredExtensions(); keep the two in step.
    return QStringLiteral("convert");
}

QString SieveActionConvert::helpText() const
{
    return ConvertElement::helpText();
}

QUrl SieveActionConvert::helpUrl() const
{
    return QUrl(QStringLiteral("https://datatracker.ietf.org/doc/html/draft-ietf-sieve-convert-06"));
}

QWidget *SieveActionConvert::createParamWidget(QWidget *parent) const
{
    return ConvertElement::createParamWidget(parent, this);
}

void SieveActionConvert::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    ConvertElement::load(reader, widget, *this, nullptr, error);
}
}
