/*
 * Supplies the "discard" action, which has no parameters and so writes the same command whatever
 * widget it is given.
 */
#include "sieveactiondiscard.h"

#include "sievehelp.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveActionDiscard::SieveActionDiscard(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("discard"), i18n("Discard"), parent)
{
}

SieveActionDiscard::~SieveActionDiscard() = default;

QString SieveActionDiscard::generateCode(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    return QStringLiteral("discard;");
}

QString SieveActionDiscard::helpText() const
{
    return i18n("Discard is used to silently throw away the message.");
}

QUrl SieveActionDiscard::helpUrl() const
{
    // Found through the action's name, so the keyword given to the constructor also selects the
    // help topic.
    return helpUrlForTopic(helpTopicForKeyword(name()));
}
}
