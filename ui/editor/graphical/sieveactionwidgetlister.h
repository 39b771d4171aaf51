#pragma once

#include "sieveelementrow.h"
#include "actions/sieveactionsetvariable.h"

class QXmlStreamReader;

namespace ZSieveUi
{
// One action of a block, or of the script's top level.
class ZSIEVEUI_TESTS_EXPORT SieveActionWidget : public SieveElementRow
{
    Q_OBJECT
public:
    SieveActionWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent);
    ~SieveActionWidget() override;

    // The chosen action with its comment lines, indented for where it stands.
    void appendScriptText(QString &script, QStringList &requireModules, bool atTopLevel, bool insideForEveryPart) const;
    // Chooses the action by keyword, loads it from the element the reader stands on and gives
    // it comment.
    void selectAction(const QString &name, QXmlStreamReader &reader, const QString &comment, QString &error);
    // Chooses "set" for the variable, when the server offers it.
    void selectSetAction(const VariableElement &variable);
    bool actionSelected() const;

protected:
    void elementActivated(SieveCommonActionCondition *element) override;
};

class ZSIEVEUI_EXPORT SieveActionWidgetLister : public SieveRowLister
{
    Q_OBJECT
public:
    SieveActionWidgetLister(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent = nullptr);
    ~SieveActionWidgetLister() override;

    void appendScriptText(QString &script, QStringList &requireModules, bool atTopLevel, bool insideForEveryPart) const;
    // topLevelAction: the reader stands on one action outside any block, which gets
    // topLevelComment; otherwise on a block, whose every action gets a row, also beyond the
    // maximum that bounds the add buttons.
    void loadScript(QXmlStreamReader &reader, bool topLevelAction, QString &error, const QString &topLevelComment = QString());
    void loadSetAction(const VariableElement &variable, const QString &comment = QString());
    bool appendCommentToLastAction(const QString &comment);

protected:
    SieveListerRow *createRow(QWidget *parent) override;

private:
    // The last row, or a new one after it when the last row holds an action.
    SieveActionWidget *freeLastRow();

    SieveEditorGraphicalModeWidgetAbstract *const mGraphicalModeWidget;
};
}
