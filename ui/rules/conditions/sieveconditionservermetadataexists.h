/*
 * Declares the "servermetadataexists" condition, which adds no state and overrides only the help
 * text of the shared annotation test.
 */
#pragma once

#include "sieveconditionannotationtest_p.h"

namespace ZSieveUi
{
// The "servermetadataexists" test: whether annotations of the server exist.
class ZSIEVEUI_TESTS_EXPORT SieveConditionServerMetaDataExists : public SieveConditionAnnotationTest
{
    Q_OBJECT
public:
    explicit SieveConditionServerMetaDataExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionServerMetaDataExists() override;

    QString helpText() const override;
};
}
