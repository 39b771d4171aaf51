/*
 * Declares the "ihave" condition, which needs the same extension whatever its field holds.
 */
#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// The "ihave" test: whether the server supports the extensions named, typed separated by ",".
class ZSIEVEUI_TESTS_EXPORT SieveConditionIhave : public SieveCondition
{
    Q_OBJECT
public:
    explicit SieveConditionIhave(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveConditionIhave() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    // The widget is not looked at: the result is the fixed name "ihave".
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    // Not const, because a comment found in the script is stored in the condition itself.
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;
};
}
