/*
 * Declares a shared base for the argument-less tests and two thin classes on top of it. The base
 * builds the widget, writes the code and loads it, all driven by the name it was constructed with;
 * the derived classes supply that name, a label and the help text.
 */
#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "true" and "false" tests; they have no negated form in
// their widgets, so a loaded "not" is kept by the element and written back.
class ZSIEVEUI_TESTS_EXPORT SieveConditionConstant : public SieveCondition
{
    Q_OBJECT
public:
    ~SieveConditionConstant() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;

protected:
    // Protected, so that the base is created only through a subclass that fixes the keyword.
    SieveConditionConstant(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent);

private:
    // Set on each load and read by generateCode; a row that was never loaded stays unnegated.
    bool mNegated = false;
};

class ZSIEVEUI_TESTS_EXPORT SieveConditionTrue : public SieveConditionConstant
{
    Q_OBJECT
public:
    explicit SieveConditionTrue(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionTrue() override;

    QString helpText() const override;
};

class ZSIEVEUI_TESTS_EXPORT SieveConditionFalse : public SieveConditionConstant
{
    Q_OBJECT
public:
    explicit SieveConditionFalse(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionFalse() override;

    QString helpText() const override;
};
}
