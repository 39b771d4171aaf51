#pragma once

#include "sievewidgetpageabstract.h"
#include "actions/sieveactionsetvariable.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QXmlStreamReader;

namespace ZSieveUi
{
class SieveActionWidgetLister;
class SieveConditionWidgetLister;
class SieveEditorGraphicalModeWidgetAbstract;

enum BlockMatchMode : quint8 {
    MatchAnyOf = 0,
    MatchAllOf = 1,
    MatchAllMessages = 2,
};

// One "if", "elsif" or "else" of a rule: its match mode, its conditions and its actions.
class ZSIEVEUI_EXPORT SieveScriptBlockWidget : public SieveWidgetPageAbstract
{
    Q_OBJECT
public:
    SieveScriptBlockWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalWidget, QWidget *parent = nullptr);
    ~SieveScriptBlockWidget() override;

    void appendScriptText(QString &script, QStringList &requireModules, bool insideForEveryPart) override;
    // followedByBlocks: an elsif or else comes after this block, so it must open an "if"
    // even when it has no test of its own.
    void appendScriptText(QString &script, QStringList &requireModules, bool insideForEveryPart, bool followedByBlocks);
    void setPageKind(PageType kind) override;

    // onlyActions: the reader stands on one top-level action, which gets actionComment;
    // otherwise on an if, elsif or else control, which is read to its end.
    void loadScript(QXmlStreamReader &reader, bool onlyActions, QString &error, const QString &actionComment = QString());
    void loadSetAction(const VariableElement &element, const QString &comment = QString());
    // Adds comment lines behind the last action's own; false when the block has no action.
    bool appendCommentToLastAction(const QString &comment);

    BlockMatchMode matchMode() const;
    void syncMatchButtons();
    void updateWidgets();
    // The match buttons and the "Add new block" row are made when the block is first shown;
    // its page makes them earlier, before its own tabs, so that they keep their place in the
    // tab order.
    void makeControls();

Q_SIGNALS:
    void addNewBlock(QWidget *widget, ZSieveUi::SieveWidgetPageAbstract::PageType type);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setMatchMode(BlockMatchMode mode);

    void applyControlStates();

    BlockMatchMode mMatchMode = MatchAllOf;
    QGroupBox *const mConditions;
    QGroupBox *const mActions;
    SieveConditionWidgetLister *const mConditionLister;
    SieveActionWidgetLister *const mActionLister;
    QRadioButton *mAllOf = nullptr;
    QRadioButton *mAnyOf = nullptr;
    QRadioButton *mAllMessages = nullptr;
    QComboBox *mBlockType = nullptr;
    QPushButton *mAddBlock = nullptr;
    // What the controls show once made.
    bool mAddBlockEnabled = true;
    bool mAllMessagesShown = true;
};
}
