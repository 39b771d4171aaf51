#pragma once

#include "addresstest_p.h"

namespace ZSieveUi
{
// The "envelope" test: a part of the SMTP envelope's addresses against one value or more.
class ZSIEVEUI_TESTS_EXPORT SieveConditionEnvelope : public SieveConditionAddressTest
{
    Q_OBJECT
public:
    explicit SieveConditionEnvelope(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionEnvelope() override;

    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
};
}
