/*
 * Specialises the shared address test for the envelope through its Kind argument. Unlike the
 * widget and code handling, which are inherited, the extension and the server capability are named
 * here.
 */
#include "sieveconditionenvelope.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionEnvelope::SieveConditionEnvelope(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionAddressTest(Kind::Envelope, sieveGraphicalModeWidget, QStringLiteral("envelope"), i18n("Envelope"), parent)
{
}

SieveConditionEnvelope::~SieveConditionEnvelope() = default;

QStringList SieveConditionEnvelope::requiredExtensions(QWidget *paramWidget) const
{
    // The base list depends on what is chosen in the widget, so it is added to the test's own
    // extension, not replaced by it.
    return QStringList{QStringLiteral("envelope")} + SieveConditionAddressTest::requiredExtensions(paramWidget);
}

bool SieveConditionEnvelope::checksServerCapability() const
{
    return true;
}

QString SieveConditionEnvelope::serverCapability() const
{
    return QStringLiteral("envelope");
}

QString SieveConditionEnvelope::helpText() const
{
    return i18n("The \"envelope\" test is true if the specified part of the [SMTP] (or equivalent) envelope matches the specified key.");
}
}
