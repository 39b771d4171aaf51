#pragma once

#include "addresstest_p.h"

namespace ZSieveUi
{
// The "address" test: a part of the addresses in address headers against one value or more.
class ZSIEVEUI_TESTS_EXPORT SieveConditionAddress : public SieveConditionAddressTest
{
    Q_OBJECT
public:
    explicit SieveConditionAddress(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionAddress() override;

    QString helpText() const override;
};
}
