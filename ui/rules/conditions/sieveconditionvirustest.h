/*
 * Leaves widget building, code generation and loading to the score-test base and replaces only the
 * help text shown for the test.
 */
#pragma once

#include "sieveconditionscoretest_p.h"

namespace ZSieveUi
{
// The "virustest" test: the message's virus score, 0 to 5.
class ZSIEVEUI_TESTS_EXPORT SieveConditionVirusTest : public SieveConditionScoreTest
{
    Q_OBJECT
public:
    explicit SieveConditionVirusTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionVirusTest() override;

    QString helpText() const override;
};
}
