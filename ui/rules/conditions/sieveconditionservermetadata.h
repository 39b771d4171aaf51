#pragma once

#include "sieveconditionannotationtest_p.h"

namespace ZSieveUi
{
// The "servermetadata" test: a server annotation compared with a value by a match type.
class ZSIEVEUI_TESTS_EXPORT SieveConditionServerMetaData : public SieveConditionAnnotationTest
{
    Q_OBJECT
public:
    explicit SieveConditionServerMetaData(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionServerMetaData() override;

    QString helpText() const override;
};
}
