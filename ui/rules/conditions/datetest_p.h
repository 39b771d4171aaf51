#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// What the date and currentdate tests share: a match type with the negation folded in and a
// date part with its value; the date test names its header first.
class ZSIEVEUI_TESTS_EXPORT SieveConditionDateTest : public SieveCondition
{
    Q_OBJECT
public:
    ~SieveConditionDateTest() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    // "date", then the match type's.
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;

protected:
    SieveConditionDateTest(bool hasHeader, SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent);

private:
    const bool mHasHeader;
};
}
