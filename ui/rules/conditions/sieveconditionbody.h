#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "body" test: a transform of the body (raw, text, or parts of given content types), a
// match type with the negation folded in, and one value or a list.
class ZSIEVEUI_TESTS_EXPORT SieveConditionBody : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionBody(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionBody() override;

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
