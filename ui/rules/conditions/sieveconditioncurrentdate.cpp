/*
 * Sets up the shared date test for the current time and supplies its help text; the rest of the
 * behaviour is inherited.
 */
#include "sieveconditioncurrentdate.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
// The false passed first is true in the date test.
SieveConditionCurrentDate::SieveConditionCurrentDate(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionDateTest(false, sieveGraphicalModeWidget, QStringLiteral("currentdate"), i18n("Currentdate"), parent)
{
}

SieveConditionCurrentDate::~SieveConditionCurrentDate() = default;

QString SieveConditionCurrentDate::helpText() const
{
    return i18n("The currentdate test is similar to the date test, except that it operates on the current date/time rather than a value extracted from the message header.");
}
}
