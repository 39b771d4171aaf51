/*
 * Declares the reject action of the graphical Sieve editor. The widget that createParamWidget
 * builds is handed back to setParamWidgetValue for loading and to generateCode for writing, so the
 * class itself declares no field for the reason.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "reject": delivery is refused with a reason.
class ZSIEVEUI_TESTS_EXPORT SieveActionReject : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionReject(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionReject() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;
};
}
