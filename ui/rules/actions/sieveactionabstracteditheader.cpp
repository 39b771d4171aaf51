/*
 * Ties the actions derived from it to the "editheader" extension. The same name serves as the
 * server capability to check for and as the extension the script must require, so the two must
 * stay equal.
 */
#include "sieveactionabstracteditheader.h"

namespace ZSieveUi
{
SieveActionAbstractEditHeader::SieveActionAbstractEditHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                                             const QString &name,
                                                             const QString &label,
                                                             QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, name, label, parent)
{
}

SieveActionAbstractEditHeader::~SieveActionAbstractEditHeader() = default;

// The parameter widget is ignored: the extension is needed whatever the row contains.
QStringList SieveActionAbstractEditHeader::requiredExtensions(QWidget *) const
{
    return {QStringLiteral("editheader")};
}

bool SieveActionAbstractEditHeader::checksServerCapability() const
{
    return true;
}

QString SieveActionAbstractEditHeader::serverCapability() const
{
    return QStringLiteral("editheader");
}
}
