#pragma once

#include "sieveconditionannotationtest_p.h"

namespace ZSieveUi
{
// The "metadata" test: a mailbox annotation compared with a value by a match type.
class ZSIEVEUI_TESTS_EXPORT SieveConditionMetaData : public SieveConditionAnnotationTest
{
    Q_OBJECT
public:
    explicit SieveConditionMetaData(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionMetaData() override;

    QString helpText() const override;
};
}
