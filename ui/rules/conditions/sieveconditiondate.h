#pragma once

#include "datetest_p.h"

namespace ZSieveUi
{
// The "date" test: a date part of a date header against a value.
class ZSIEVEUI_TESTS_EXPORT SieveConditionDate : public SieveConditionDateTest
{
    Q_OBJECT
public:
    explicit SieveConditionDate(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionDate() override;

    QString helpText() const override;
};
}
