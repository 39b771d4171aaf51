/*
 * Supplies the stop command to the graphical Sieve editor as fixed text, with no arguments to read
 * or load.
 */
#include "sieveactionstop.h"

#include "sievehelp.h"
#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveActionStop::SieveActionStop(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("stop"), i18n("Stop"), parent)
{
}

SieveActionStop::~SieveActionStop() = default;

// The widget is ignored. The command belongs to the base Sieve language, so this class overrides
// neither requiredExtensions nor the server capability methods.
QString SieveActionStop::generateCode(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    return QStringLiteral("stop;");
}

QString SieveActionStop::helpText() const
{
    return i18n("The \"stop\" action ends all processing.  If the implicit keep has not been cancelled, then it is taken.");
}

QUrl SieveActionStop::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}
}
