#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "return" command: ends the included script and goes back to the one that includes it.
class ZSIEVEUI_TESTS_EXPORT SieveActionReturn : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionReturn(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionReturn() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
};
}
