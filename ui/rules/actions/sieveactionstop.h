/*
 * Declares the stop action, which has no arguments and so overrides just the code and help
 * methods, leaving the rest to SieveAction.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "stop": processing ends here.
class ZSIEVEUI_TESTS_EXPORT SieveActionStop : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionStop(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionStop() override;

    QString generateCode(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
};
}
