/*
 * Folds a splitter pane by rewriting the splitter's size list, and unfolds it from the list saved
 * before folding. Whether the pane is folded is not stored but read from the splitter, so a pane
 * dragged shut by hand counts too. Moves of the splitter handle and resizes of the neighbour both
 * lead to updateArrowAndPlace(), which keeps arrow and position current.
 */
#include "zsplittercollapserbutton.h"

#include <QEvent>
#include <QSplitter>

namespace
{
// Picks the pane before the child, or the one after it when the child comes first.
QWidget *neighbourOf(QWidget *child, QSplitter *splitter)
{
    const int index = splitter->indexOf(child);
    return splitter->widget(index > 0 ? index - 1 : index + 1);
}
}

ZSplitterCollapserButton::ZSplitterCollapserButton(QWidget *childWidget, QSplitter *splitter)
    : QToolButton(neighbourOf(childWidget, splitter))
    , mChild(childWidget)
    , mSplitter(splitter)
    , mNeighbour(parentWidget())
{
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
    connect(this, &QToolButton::clicked, this, &ZSplitterCollapserButton::toggle);
    connect(mSplitter, &QSplitter::splitterMoved, this, &ZSplitterCollapserButton::updateArrowAndPlace);
    mNeighbour->installEventFilter(this);
    updateArrowAndPlace();
}

ZSplitterCollapserButton::~ZSplitterCollapserButton() = default;

bool ZSplitterCollapserButton::isCollapsed() const
{
    const int index = mSplitter->indexOf(mChild);
    return index >= 0 && mSplitter->sizes().value(index) == 0;
}

void ZSplitterCollapserButton::collapse()
{
    const int index = mSplitter->indexOf(mChild);
    if (index < 0 || isCollapsed()) {
        return;
    }
    mSizesBeforeCollapse = mSplitter->sizes();
    // Sizes 200 and 600 with the first pane folding become 0 and 800.
    QList<int> sizes = mSizesBeforeCollapse;
    // The room of the folded child goes to its neighbour.
    sizes[mSplitter->indexOf(mNeighbour)] += sizes.at(index);
    sizes[index] = 0;
    // Without this a pane that is not collapsible would be held at its minimum size instead of
    // going to 0.
    mSplitter->setCollapsible(index, true);
    mSplitter->setSizes(sizes);
    // setSizes() does not emit splitterMoved, so the arrow is refreshed by hand.
    updateArrowAndPlace();
}

void ZSplitterCollapserButton::restore()
{
    if (!isCollapsed()) {
        return;
    }
    const int index = mSplitter->indexOf(mChild);
    QList<int> sizes = mSizesBeforeCollapse;
    // The saved list is unusable if nothing was saved (the pane was dragged shut), if panes were
    // added or removed since, or if it holds no size for the child. The size hint then stands in.
    if (sizes.size() != mSplitter->count() || sizes.value(index) <= 0) {
        sizes = mSplitter->sizes();
        const QSize hint = mChild->sizeHint();
        sizes[index] = mSplitter->orientation() == Qt::Horizontal ? hint.width() : hint.height();
    }
    mSplitter->setSizes(sizes);
    updateArrowAndPlace();
}

bool ZSplitterCollapserButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mNeighbour && event->type() == QEvent::Resize) {
        updateArrowAndPlace();
    }
    return QToolButton::eventFilter(watched, event);
}

void ZSplitterCollapserButton::toggle()
{
    if (isCollapsed()) {
        restore();
    } else {
        collapse();
    }
}

void ZSplitterCollapserButton::updateArrowAndPlace()
{
    const bool horizontal = mSplitter->orientation() == Qt::Horizontal;
    const bool childAfter = mSplitter->indexOf(mChild) > mSplitter->indexOf(mNeighbour);
    // The arrow points where the edge goes when clicked.
    const bool towardsChild = isCollapsed();
    if (horizontal) {
        setFixedSize(12, 24);
        // With the child on the right, an open pane gives a right arrow and a folded one a left
        // arrow; with the child on the left it is the reverse.
        setArrowType(childAfter == towardsChild ? Qt::LeftArrow : Qt::RightArrow);
        // A neighbour 600 wide puts the 12 wide button at x 588 when the child follows it, else at
        // 0.
        const int x = childAfter ? mNeighbour->width() - width() : 0;
        move(x, (mNeighbour->height() - height()) / 2);
    } else {
        setFixedSize(24, 12);
        setArrowType(childAfter == towardsChild ? Qt::UpArrow : Qt::DownArrow);
        const int y = childAfter ? mNeighbour->height() - height() : 0;
        move((mNeighbour->width() - width()) / 2, y);
    }
    raise();
}
