/*
 * Passes the spam test's name, translated label and scale limit of 10 to the shared score-test
 * base, which receives here all that sets this test apart except the help text.
 */
#include "sieveconditionspamtest.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionSpamTest::SieveConditionSpamTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionScoreTest(sieveGraphicalModeWidget, QStringLiteral("spamtest"), i18n("Spam Test"), 10, true, parent)
{
}

SieveConditionSpamTest::~SieveConditionSpamTest() = default;

QString SieveConditionSpamTest::helpText() const
{
    return i18n("Sieve implementations that implement the \"spamtest\" test use an identifier of either \"spamtest\" or \"spamtestplus\" for use with the capability mechanism.");
}
}
