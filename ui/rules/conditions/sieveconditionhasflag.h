/*
 * Declares a condition whose state is split between a parameter widget and the condition object.
 * The const methods take the widget as an argument or need none, while setParamWidgetValue is not
 * const, so reading a script may change the condition as well as its widget.
 */
#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "hasflag" test: whether the flags (of a variable, or the internal ones) match a value.
class ZSIEVEUI_TESTS_EXPORT SieveConditionHasFlag : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionHasFlag(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionHasFlag() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
