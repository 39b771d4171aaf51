#pragma once

#include "sieveconditionannotationtest_p.h"

namespace ZSieveUi
{
// The "metadataexists" test: whether annotations of a mailbox exist.
class ZSIEVEUI_TESTS_EXPORT SieveConditionMetaDataExists : public SieveConditionAnnotationTest
{
    Q_OBJECT
public:
    explicit SieveConditionMetaDataExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionMetaDataExists() override;

    QString helpText() const override;
};
}
