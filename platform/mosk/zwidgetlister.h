#pragma once

#include "moskcommon_export.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace ZMOSK
{
class ZWidgetListerPrivate;

// A column of rows of one kind between a minimum and a maximum count. Subclasses make the
// rows (makeRow) and clear them (resetRow). The maximum bounds what the user can add
// (slotMore and the optional buttons); a caller that inserts rows itself, such as a loader
// that must not drop what a script holds, may go beyond it. Removed rows are hidden at once
// and deleted later, so a row may ask for its own removal from inside its own signal.
class MOSKCOMMON_EXPORT ZWidgetLister : public QWidget
{
    Q_OBJECT
public:
    // fewerMoreButton: show "More" and "Fewer" buttons below the rows.
    ZWidgetLister(bool fewerMoreButton, int minWidgets, int maxWidgets, QWidget *parent = nullptr);
    ~ZWidgetLister() override;

    // The rows in display order.
    QList<QWidget *> widgets() const;
    int widgetsMinimum() const;
    int widgetsMaximum() const;

public Q_SLOTS:
    // One more row at the end, unless the maximum is reached.
    virtual void slotMore();
    // One row less at the end, unless the minimum is reached.
    virtual void slotFewer();
    // Back to the minimum of rows, each of them reset.
    virtual void slotClear();

Q_SIGNALS:
    void widgetAdded(QWidget *widget);
    void widgetRemoved(QWidget *widget);
    void clearWidgets();

protected:
    // Appends w (or a new row when null) at the end.
    virtual void addWidgetAtEnd(QWidget *w = nullptr);
    virtual void removeLastWidget();
    // Clears one row; the base does nothing.
    virtual void resetRow(QWidget *row);
    // A new row with the given parent; the base makes an empty QWidget.
    virtual QWidget *makeRow(QWidget *parent);
    // Adds or removes rows at the end until count rows are shown (within the bounds).
    virtual void setNumberOfShownWidgetsTo(int count);
    // Takes row out (never below the minimum) and deletes it later.
    virtual void removeWidget(QWidget *row);
    // Inserts widget (or a new, reset row when null) right after currentWidget, or at the
    // end when currentWidget is not a row of this lister.
    virtual void addWidgetAfterThisWidget(QWidget *currentWidget, QWidget *widget = nullptr);

private:
    void updateButtons();
    std::unique_ptr<ZWidgetListerPrivate> const d;
};
}
