/*
 * Sets up the shared date test for dates taken from headers, by passing true as its first
 * argument, and supplies the help text.
 */
#include "sieveconditiondate.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionDate::SieveConditionDate(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionDateTest(true, sieveGraphicalModeWidget, QStringLiteral("date"), i18n("Date"), parent)
{
}

SieveConditionDate::~SieveConditionDate() = default;

QString SieveConditionDate::helpText() const
{
    return i18n("The date test matches date/time information derived from headers containing date-time values.");
}
}
