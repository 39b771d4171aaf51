/*
 * Gives every row its add and remove buttons and lets the lister act on their clicks. A row first
 * only records where its buttons go and whether they are enabled, and builds them from that record
 * once it is visible. A click emits a request that carries the row itself; the lister connected
 * that request to its slots when it made the row. After each such request the lister recomputes
 * the button states of all rows from the row count.
 */
#include "sievelisterrow.h"

#include <QGridLayout>
#include <QPushButton>

namespace ZSieveUi
{
SieveListerRow::SieveListerRow(QWidget *parent)
    : QWidget(parent)
{
}

SieveListerRow::~SieveListerRow() = default;

void SieveListerRow::setAddRemoveEnabled(bool addEnabled, bool removeEnabled)
{
    // Stored even while there are no buttons, because makeRowButtons reads both flags when it
    // creates them. Testing mAdd alone is enough below, as the two buttons are made together.
    mAddEnabled = addEnabled;
    mRemoveEnabled = removeEnabled;
    if (mAdd) {
        mAdd->setEnabled(addEnabled);
        mRemove->setEnabled(removeEnabled);
    }
}

void SieveListerRow::setAddEnabled(bool enabled)
{
    mAddEnabled = enabled;
    if (mAdd) {
        mAdd->setEnabled(enabled);
    }
}

void SieveListerRow::placeRowButtons(QGridLayout *grid, int column, ChangeOrder order)
{
    mButtonGrid = grid;
    mButtonColumn = column;
    mChangeOrder = order;
    // A row that is already on screen may get no further show event, so its buttons are made here.
    if (isVisible()) {
        makeRowButtons();
    }
}

void SieveListerRow::showEvent(QShowEvent *event)
{
    makeRowButtons();
    // The row was laid out just before this, without the buttons: they take their places now,
    // not one pass of the event loop later.
    if (layout()) {
        layout()->activate();
    }
    QWidget::showEvent(event);
}

QList<QWidget *> SieveListerRow::rowButtons() const
{
    if (!mAdd) {
        return {};
    }
    return {mAdd, mRemove};
}

void SieveListerRow::makeRowButtons()
{
    // Show events come again whenever the row is hidden and shown, and must not add a second pair.
    // Without a grid there is no place for the buttons yet.
    if (mAdd || !mButtonGrid) {
        return;
    }
    mAdd = new QPushButton(this);
    mAdd->setObjectName(QStringLiteral("addbutton"));
    mAdd->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    mAdd->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mAdd->setEnabled(mAddEnabled);
    mRemove = new QPushButton(this);
    mRemove->setObjectName(QStringLiteral("removebutton"));
    mRemove->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    mRemove->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mRemove->setEnabled(mRemoveEnabled);
    mButtonGrid->addWidget(mAdd, 1, mButtonColumn);
    mButtonGrid->addWidget(mRemove, 1, mButtonColumn + 1);
    // A layout shows children added to a visible parent only through a queued call, so they are
    // shown directly.
    if (isVisible()) {
        mAdd->show();
        mRemove->show();
    }
    // Which request a click sends, with valueChanged before or after it.
    const auto request = [this, order = mChangeOrder](void (SieveListerRow::*signal)(QWidget *)) {
        if (order == ChangeOrder::ChangeFirst) {
            Q_EMIT valueChanged();
        }
        Q_EMIT(this->*signal)(this);
        if (order == ChangeOrder::RequestFirst) {
            Q_EMIT valueChanged();
        }
    };
    connect(mAdd, &QPushButton::clicked, this, [request]() {
        request(&SieveListerRow::addWidget);
    });
    connect(mRemove, &QPushButton::clicked, this, [request]() {
        request(&SieveListerRow::removeWidget);
    });
}

SieveRowLister::SieveRowLister(int maximum, QWidget *parent)
    : ZMOSK::ZWidgetLister(false, 1, maximum, parent)
{
}

SieveRowLister::~SieveRowLister() = default;

int SieveRowLister::rowCount() const
{
    return widgets().count();
}

void SieveRowLister::slotAddWidget(QWidget *w)
{
    // A row's add button can be enabled at the maximum (an action row re-enables its own).
    if (rowCount() < widgetsMaximum()) {
        addWidgetAfterThisWidget(w, nullptr);
    }
    // Done even when no row was added, so that an add button wrongly enabled at the maximum is
    // disabled again.
    refreshRowButtons();
}

void SieveRowLister::slotRemoveWidget(QWidget *w)
{
    removeWidget(w);
    refreshRowButtons();
}

void SieveRowLister::resetRow(QWidget *row)
{
    if (auto *listerRow = qobject_cast<SieveListerRow *>(row)) {
        listerRow->reset();
        // Runs after the row's own reset, so the row count has the last word on both buttons.
        refreshRowButtons();
    }
    Q_EMIT valueChanged();
}

QWidget *SieveRowLister::makeRow(QWidget *parent)
{
    SieveListerRow *row = createRow(parent);
    connectRow(row);
    return row;
}

void SieveRowLister::initializeRows()
{
    slotClear();
    refreshRowButtons();
}

void SieveRowLister::refreshRowButtons()
{
    // With a minimum of 1 and a maximum of 8, one row can add but not remove, and eight rows can
    // remove but not add. Ten loaded rows behave like eight.
    const int count = rowCount();
    const bool addEnabled = count <= widgetsMinimum() || count < widgetsMaximum();
    const bool removeEnabled = count > widgetsMinimum();
    const QList<QWidget *> rows = widgets();
    for (QWidget *row : rows) {
        if (auto *listerRow = qobject_cast<SieveListerRow *>(row)) {
            listerRow->setAddRemoveEnabled(addEnabled, removeEnabled);
        }
    }
}

QWidget *SieveRowLister::rowForNextItem(bool lastRowTaken)
{
    QWidget *last = widgets().constLast();
    if (lastRowTaken) {
        // Goes past the maximum check in slotAddWidget, which is meant for the user's clicks only.
        addWidgetAfterThisWidget(last, nullptr);
        last = widgets().constLast();
    }
    return last;
}

void SieveRowLister::connectRow(QWidget *row)
{
    auto *listerRow = qobject_cast<SieveListerRow *>(row);
    if (!listerRow) {
        return;
    }
    // Unique connections keep a row that is connected twice from adding two rows on one click.
    connect(listerRow, &SieveListerRow::addWidget, this, &SieveRowLister::slotAddWidget, Qt::UniqueConnection);
    connect(listerRow, &SieveListerRow::removeWidget, this, &SieveRowLister::slotRemoveWidget, Qt::UniqueConnection);
    connect(listerRow, &SieveListerRow::valueChanged, this, &SieveRowLister::valueChanged, Qt::UniqueConnection);
}
}
