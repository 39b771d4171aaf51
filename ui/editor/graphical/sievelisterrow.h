#pragma once

#include "zsieveui_export.h"
#include "zwidgetlister.h"

#include <QWidget>

class QGridLayout;
class QPushButton;

namespace ZSieveUi
{
// What every row of the graphical editor's listers has: add and remove buttons at the end of
// its grid row, the requests to its lister and a change signal.
class ZSIEVEUI_TESTS_EXPORT SieveListerRow : public QWidget
{
    Q_OBJECT
public:
    explicit SieveListerRow(QWidget *parent = nullptr);
    ~SieveListerRow() override;

    void setAddRemoveEnabled(bool addEnabled, bool removeEnabled);
    void setAddEnabled(bool enabled);
    // Back to the state of a new row.
    virtual void reset() = 0;

Q_SIGNALS:
    // The row passes itself.
    void addWidget(QWidget *w);
    void removeWidget(QWidget *w);
    void valueChanged();

protected:
    enum class ChangeOrder { ChangeFirst, RequestFirst };
    // The buttons go into grid row 1 at column and column + 1; a click sends the request and
    // valueChanged in the given order. They are made when the row is first shown: a long
    // script fills many rows that are never seen.
    void placeRowButtons(QGridLayout *grid, int column, ChangeOrder order);
    void showEvent(QShowEvent *event) override;
    // The add and remove buttons once made, else nothing.
    QList<QWidget *> rowButtons() const;

private:
    void makeRowButtons();

    QGridLayout *mButtonGrid = nullptr;
    QPushButton *mAdd = nullptr;
    QPushButton *mRemove = nullptr;
    int mButtonColumn = 0;
    ChangeOrder mChangeOrder = ChangeOrder::ChangeFirst;
    bool mAddEnabled = true;
    bool mRemoveEnabled = true;
};

// A lister of such rows, at least one: rows ask it to add a row after them or to remove
// them, and every row's buttons follow the row count. The user can add up to the maximum;
// loaders insert rows through the base directly, so nothing a script holds is dropped.
class ZSIEVEUI_TESTS_EXPORT SieveRowLister : public ZMOSK::ZWidgetLister
{
    Q_OBJECT
public:
    SieveRowLister(int maximum, QWidget *parent);
    ~SieveRowLister() override;

    int rowCount() const;

public Q_SLOTS:
    void slotAddWidget(QWidget *w);
    void slotRemoveWidget(QWidget *w);

Q_SIGNALS:
    void valueChanged();

protected:
    // The lister's own kind of row; the base connects it.
    virtual SieveListerRow *createRow(QWidget *parent) = 0;
    void resetRow(QWidget *row) override;
    QWidget *makeRow(QWidget *parent) override;
    // Builds the minimum of rows; derived constructors call it once their own state is set.
    void initializeRows();
    void refreshRowButtons();
    // The last row, or a new one after it when the last row already holds something.
    QWidget *rowForNextItem(bool lastRowTaken);

private:
    void connectRow(QWidget *row);
};
}
