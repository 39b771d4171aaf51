/*
 * Plugs the ereject command into the rule editor through the SieveAction interface: build a
 * parameter widget, fill it from XML, turn it into script text. No member data is added, as the
 * reason stays in the widget handed to the calls.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The "ereject" action: refuses the message at the protocol level, with a reason.
class ZSIEVEUI_TESTS_EXPORT SieveActionEReject : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionEReject(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionEReject() override;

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
