#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "exists" test: true when every named header is there; its negation has a box of its own.
class ZSIEVEUI_TESTS_EXPORT SieveConditionExists : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionExists() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
