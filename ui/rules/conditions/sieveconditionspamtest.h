#pragma once

#include "sieveconditionscoretest_p.h"

namespace ZSieveUi
{
// The "spamtest" test: the message's spam score (0 to 10, or a percentage with spamtestplus).
class ZSIEVEUI_TESTS_EXPORT SieveConditionSpamTest : public SieveConditionScoreTest
{
    Q_OBJECT
public:
    explicit SieveConditionSpamTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionSpamTest() override;

    QString helpText() const override;
};
}
