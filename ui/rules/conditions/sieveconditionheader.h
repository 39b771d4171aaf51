#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "header" test: a match type (with the negation folded in), one header or a list, and
// one value or a list.
class ZSIEVEUI_TESTS_EXPORT SieveConditionHeader : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionHeader(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionHeader() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    QString helpText() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
