/*
 * Supplies the return command to the graphical Sieve editor as fixed text. It has no arguments, so
 * no parameter widget is built here and the one passed in is ignored.
 */
#include "sieveactionreturn.h"

#include "sievehelp.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveActionReturn::SieveActionReturn(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("return"), i18n("Return"), parent)
{
}

SieveActionReturn::~SieveActionReturn() = default;

QString SieveActionReturn::generateCode(QWidget *) const
{
    return QStringLiteral("return;");
}

QStringList SieveActionReturn::requiredExtensions(QWidget *) const
{
    // The command is defined by the include extension, so a script that uses it has to require
    // "include"; there is no extension named "return".
    return {QStringLiteral("include")};
}

bool SieveActionReturn::checksServerCapability() const
{
    return true;
}

QString SieveActionReturn::serverCapability() const
{
    return QStringLiteral("include");
}

QString SieveActionReturn::helpText() const
{
    return i18n("The \"return\" command stops processing of the immediately included script only and returns processing control to the script that includes it.");
}

QUrl SieveActionReturn::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}
}
