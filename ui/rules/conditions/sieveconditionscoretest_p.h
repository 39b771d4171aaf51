#pragma once

#include "sievecondition.h"

namespace ZSieveUi
{
// What the spam and virus tests share: a score compared with a relational match and a
// comparator. The comparator defaults to the numeric one where the server has it, since the
// scores are numbers ("10" is below "9" for the text comparators).
class ZSIEVEUI_TESTS_EXPORT SieveConditionScoreTest : public SieveCondition
{
    Q_OBJECT
public:
    SieveConditionScoreTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, int maximum, bool percent, QObject *parent);
    ~SieveConditionScoreTest() override;

    QWidget *createParamWidget(QWidget *parent) const override;
    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error) override;

private:
    const int mMaximum;
    // The ":percent" form, whose score runs from 0 to 100.
    const bool mPercent;
};
}
