/*
 * Sets up the shared score-test base for the virus test, whose scale ends at 5 where the spam
 * test's ends at 10; beyond the constructor arguments only the help text differs.
 */
#include "sieveconditionvirustest.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionVirusTest::SieveConditionVirusTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionScoreTest(sieveGraphicalModeWidget, QStringLiteral("virustest"), i18n("Virus Test"), 5, false, parent)
{
}

SieveConditionVirusTest::~SieveConditionVirusTest() = default;

QString SieveConditionVirusTest::helpText() const
{
    return i18n("Sieve implementations that implement the \"virustest\" test have an identifier of \"virustest\" for use with the capability mechanism.");
}
}
