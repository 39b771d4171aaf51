#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The base of the header-editing actions: offered only with the editheader extension.
class ZSIEVEUI_TESTS_EXPORT SieveActionAbstractEditHeader : public SieveAction
{
    Q_OBJECT
public:
    SieveActionAbstractEditHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent = nullptr);
    ~SieveActionAbstractEditHeader() override;

    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
};
}
