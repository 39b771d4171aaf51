#pragma once

#include "sieveelementrow.h"

class QXmlStreamReader;

namespace ZSieveUi
{
// One test of an if or elsif block.
class ZSIEVEUI_TESTS_EXPORT SieveConditionWidget : public SieveElementRow
{
    Q_OBJECT
public:
    SieveConditionWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent);
    ~SieveConditionWidget() override;

    // The chosen test's text and a line end; nothing on the empty item.
    void appendScriptText(QString &script, QStringList &requireModules) const;
    // Chooses the test by keyword and loads it from the test element the reader stands on.
    void selectCondition(const QString &name, QXmlStreamReader &reader, bool notCondition, QString &error);
};

// The tests of a block, joined with ", " for the block's allof or anyof.
class ZSIEVEUI_EXPORT SieveConditionWidgetLister : public SieveRowLister
{
    Q_OBJECT
public:
    SieveConditionWidgetLister(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent = nullptr);
    ~SieveConditionWidgetLister() override;

    // count grows by the number of tests written.
    void appendScriptText(QString &script, int &count, QStringList &requireModules, bool insideForEveryPart) const;
    // The reader stands on the block's test. Every test of a list gets a row, also beyond the
    // maximum that bounds the add buttons.
    void loadScript(QXmlStreamReader &reader, bool singleTest, bool notCondition, QString &error);

protected:
    SieveListerRow *createRow(QWidget *parent) override;

private:
    SieveEditorGraphicalModeWidgetAbstract *const mGraphicalModeWidget;
};
}
