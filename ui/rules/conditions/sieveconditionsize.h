#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "size" test: the message is over or under a size. It has no negated form in its
// widgets, so a loaded "not" is kept by the element and written back.
class ZSIEVEUI_TESTS_EXPORT SieveConditionSize : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionSize(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionSize() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;

private:
    bool mNegated = false;
};
}
