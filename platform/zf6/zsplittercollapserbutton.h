#pragma once

#include "zf6_export.h"

#include <QList>
#include <QToolButton>

class QSplitter;

// A small arrow button that folds one child of a splitter away and brings it back at the size
// it had. It sits on the edge of the child's neighbour that faces the child, as a child of that
// neighbour: a child of the splitter itself would become one of its panes.
class ZF6_EXPORT ZSplitterCollapserButton : public QToolButton
{
    Q_OBJECT
public:
    // childWidget is already in the splitter, beside at least one other child.
    ZSplitterCollapserButton(QWidget *childWidget, QSplitter *splitter);
    ~ZSplitterCollapserButton() override;

    bool isCollapsed() const;
    void collapse();
    void restore();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();
    void updateArrowAndPlace();

    QWidget *const mChild;
    QSplitter *const mSplitter;
    QWidget *const mNeighbour;
    QList<int> mSizesBeforeCollapse;
};
