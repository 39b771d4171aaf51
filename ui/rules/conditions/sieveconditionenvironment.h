/*
 * Declares a condition with two free text values, which are kept in the parameter widget and not
 * in the class. Its extension and server capability share the test's keyword, and the widget
 * argument of requiredExtensions has no influence on the result.
 */
#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "environment" test: an item of the server's environment compared with a value (or a list).
class ZSIEVEUI_TESTS_EXPORT SieveConditionEnvironment : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionEnvironment(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionEnvironment() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    // Has no place for a negation or a match type; both are reported through error.
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
