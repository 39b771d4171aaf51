/*
 * Declares the condition built on the convert helpers; it keeps no state of its own, so the values
 * live in the parameter widget that createParamWidget makes and that generateCode and
 * setParamWidgetValue are later given.
 */
#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "convert" test: whether the image parts of one type can be converted to another.
class ZSIEVEUI_TESTS_EXPORT SieveConditionConvert : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionConvert(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionConvert() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
