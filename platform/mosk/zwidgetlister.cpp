#include "zwidgetlister.h"

#include "zlocalizedstring.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZMOSK
{
class ZWidgetListerPrivate
{
public:
    QList<QWidget *> mRows;
    QVBoxLayout *mLayout = nullptr;
    QPushButton *mMoreButton = nullptr;
    QPushButton *mFewerButton = nullptr;
    QPushButton *mClearButton = nullptr;
    int mMinimum = 1;
    int mMaximum = 8;
};

ZWidgetLister::ZWidgetLister(bool fewerMoreButton, int minWidgets, int maxWidgets, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ZWidgetListerPrivate>())
{
    d->mMinimum = qMax(minWidgets, 0);
    d->mMaximum = qMax(maxWidgets, d->mMinimum);
    d->mLayout = new QVBoxLayout(this);
    d->mLayout->setContentsMargins({});
    d->mLayout->setSpacing(4);
    if (fewerMoreButton) {
        auto *buttons = new QWidget(this);
        auto *buttonLayout = new QHBoxLayout(buttons);
        buttonLayout->setContentsMargins({});
        d->mMoreButton = new QPushButton(i18n("More"), buttons);
        d->mFewerButton = new QPushButton(i18n("Fewer"), buttons);
        d->mClearButton = new QPushButton(i18n("Clear"), buttons);
        buttonLayout->addWidget(d->mMoreButton);
        buttonLayout->addWidget(d->mFewerButton);
        buttonLayout->addStretch(1);
        buttonLayout->addWidget(d->mClearButton);
        d->mLayout->addWidget(buttons);
        connect(d->mMoreButton, &QPushButton::clicked, this, &ZWidgetLister::slotMore);
        connect(d->mFewerButton, &QPushButton::clicked, this, &ZWidgetLister::slotFewer);
        connect(d->mClearButton, &QPushButton::clicked, this, &ZWidgetLister::slotClear);
    }
    d->mLayout->addStretch(1);
}

ZWidgetLister::~ZWidgetLister() = default;

QList<QWidget *> ZWidgetLister::widgets() const
{
    return d->mRows;
}

int ZWidgetLister::widgetsMinimum() const
{
    return d->mMinimum;
}

int ZWidgetLister::widgetsMaximum() const
{
    return d->mMaximum;
}

void ZWidgetLister::slotMore()
{
    if (d->mRows.count() < d->mMaximum) {
        addWidgetAtEnd();
    }
}

void ZWidgetLister::slotFewer()
{
    if (d->mRows.count() > d->mMinimum) {
        removeLastWidget();
    }
}

void ZWidgetLister::slotClear()
{
    setNumberOfShownWidgetsTo(d->mMinimum);
    for (QWidget *row : std::as_const(d->mRows)) {
        resetRow(row);
    }
    Q_EMIT clearWidgets();
}

void ZWidgetLister::addWidgetAtEnd(QWidget *w)
{
    addWidgetAfterThisWidget(d->mRows.isEmpty() ? nullptr : d->mRows.constLast(), w);
}

void ZWidgetLister::removeLastWidget()
{
    if (!d->mRows.isEmpty()) {
        removeWidget(d->mRows.constLast());
    }
}

void ZWidgetLister::resetRow(QWidget *row)
{
    Q_UNUSED(row)
}

QWidget *ZWidgetLister::makeRow(QWidget *parent)
{
    return new QWidget(parent);
}

void ZWidgetLister::setNumberOfShownWidgetsTo(int count)
{
    const int wanted = qBound(d->mMinimum, count, d->mMaximum);
    while (d->mRows.count() > wanted) {
        const int before = d->mRows.count();
        removeLastWidget();
        if (d->mRows.count() == before) {
            break;
        }
    }
    while (d->mRows.count() < wanted) {
        addWidgetAtEnd();
    }
}

void ZWidgetLister::removeWidget(QWidget *row)
{
    if (d->mRows.count() <= d->mMinimum) {
        return;
    }
    if (!d->mRows.removeOne(row)) {
        return;
    }
    d->mLayout->removeWidget(row);
    row->hide();
    // The row may be inside its own click handler or signal: delete it once that returns.
    row->deleteLater();
    updateButtons();
    Q_EMIT widgetRemoved(row);
}

void ZWidgetLister::addWidgetAfterThisWidget(QWidget *currentWidget, QWidget *widget)
{
    QWidget *row = widget ? widget : makeRow(this);
    if (row->parentWidget() != this) {
        row->setParent(this);
    }
    const int index = d->mRows.indexOf(currentWidget);
    const int position = index < 0 ? d->mRows.count() : index + 1;
    d->mRows.insert(position, row);
    // Rows come first in the layout; the More and Fewer buttons and the stretch follow.
    d->mLayout->insertWidget(position, row);
    if (!widget) {
        resetRow(row);
    }
    // A row never hidden appears with the lister; showing it while the lister is hidden would
    // polish it and lay it out now, and again when it is really shown.
    if (isVisible() || row->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        row->show();
    }
    updateButtons();
    Q_EMIT widgetAdded(row);
}

void ZWidgetLister::updateButtons()
{
    if (d->mMoreButton) {
        d->mMoreButton->setEnabled(d->mRows.count() < d->mMaximum);
        d->mFewerButton->setEnabled(d->mRows.count() > d->mMinimum);
    }
}
}
