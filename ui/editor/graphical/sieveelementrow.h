#pragma once

#include "sievelisterrow.h"

#include <QList>

class QComboBox;
class QLabel;
class QGridLayout;
class QToolButton;
class QXmlStreamReader;

namespace ZSieveUi
{
class SieveCommonActionCondition;
class SieveEditorGraphicalModeWidgetAbstract;
class SieveHelpButton;

// What a condition row and an action row share: a combo of the rule elements the server
// offers (and an empty item for none), the chosen element's parameter widget, its help and
// its comment. The row owns its element objects. A long script fills many rows never seen:
// the combo and the buttons are made when the row is first shown.
class ZSIEVEUI_TESTS_EXPORT SieveElementRow : public SieveListerRow
{
    Q_OBJECT
public:
    ~SieveElementRow() override;

    // Back to the empty item: placeholder shown, help and comment off.
    void reset() override;
    // Puts comment lines before and after the chosen element's own comment; false, and nothing
    // kept, on the empty item.
    bool extendComment(const QString &before, const QString &after);

protected:
    SieveElementRow(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent);

    // Builds the row around the elements it offers, which it takes over.
    // commentDialogHasParent: whether the comment dialog is a child of the row.
    void buildRow(const QList<SieveCommonActionCondition *> &elements, const QString &placeholder, ChangeOrder order, bool commentDialogHasParent);
    // The element chosen in the combo, null on the empty item.
    SieveCommonActionCondition *selectedElement() const;
    QWidget *paramWidget() const;
    // The combo index whose keyword is name (exact), -1 when not offered.
    int indexOfName(const QString &name) const;
    // Chooses the element at index (the empty item when out of range) and builds its widget.
    void selectIndex(int index);
    // Adds the chosen element's required extensions not yet in requireModules, in order.
    void appendRequiredExtensions(QStringList &requireModules) const;
    // What choosing an element does besides the widget; actions switch their add button.
    virtual void elementActivated(SieveCommonActionCondition *element);
    // The keyword is not offered: the element is skipped and reported.
    static void reportUnsupported(const QString &kind, const QString &name, QXmlStreamReader &reader, QString &error);
    // A loaded element that uses a variable of the "global" namespace is reported.
    void reportGlobalNamespace(QString &error) const;

    SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget() const;

    void showEvent(QShowEvent *event) override;

private:
    void slotActivated(int index);
    void showParamWidget(QWidget *widget);
    void setElementButtonsEnabled(bool help, bool comment);
    // The help and comment buttons, the combo and the placeholder, made when the row is first
    // shown; until then the row keeps the chosen index itself.
    void makeElementButtons();
    void makeCombo();
    // Widgets made later come last in the window's tab order: the row's own are put back in
    // the order they stand in, from the help button to the remove button.
    void orderTabs();
    void showHelp();
    void editComment();

    QList<SieveCommonActionCondition *> mElements;
    QComboBox *mCombo = nullptr;
    QGridLayout *mLayout = nullptr;
    SieveHelpButton *mHelpButton = nullptr;
    QToolButton *mCommentButton = nullptr;
    QWidget *mParamWidget = nullptr;
    QLabel *mPlaceholderLabel = nullptr;
    SieveEditorGraphicalModeWidgetAbstract *const mGraphicalModeWidget;
    QString mPlaceholder;
    bool mCommentDialogHasParent = true;
    bool mHelpEnabled = false;
    bool mCommentEnabled = false;
    // Index into mElements, -1 for the empty item.
    int mSelected = -1;
};
}
