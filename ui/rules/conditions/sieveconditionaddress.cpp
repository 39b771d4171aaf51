/*
 * Defines the address test as a thin subclass: the constructor hands Kind::Address, the keyword
 * "address" and a translated label to SieveConditionAddressTest, which declares the widget, code
 * generation and loading, while the help text is supplied here.
 */
#include "sieveconditionaddress.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionAddress::SieveConditionAddress(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionAddressTest(Kind::Address, sieveGraphicalModeWidget, QStringLiteral("address"), i18n("Address"), parent)
{
}

SieveConditionAddress::~SieveConditionAddress() = default;

QString SieveConditionAddress::helpText() const
{
    return i18n(
        "The \"address\" test matches Internet addresses in structured headers that contain addresses.  It returns true if any header contains any key in the "
        "specified part of the address, as modified by the comparator and the match keyword.");
}
}
