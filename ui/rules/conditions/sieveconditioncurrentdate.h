#pragma once

#include "datetest_p.h"

namespace ZSieveUi
{
// The "currentdate" test: a date part of the time of delivery against a value.
class ZSIEVEUI_TESTS_EXPORT SieveConditionCurrentDate : public SieveConditionDateTest
{
    Q_OBJECT
public:
    explicit SieveConditionCurrentDate(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionCurrentDate() override;

    QString helpText() const override;
};
}
