#include "customtreeview.h"

#include <QPainter>

namespace MoskCommon
{
CustomTreeView::CustomTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
}

CustomTreeView::~CustomTreeView() = default;

void CustomTreeView::setDefaultText(const QString &text)
{
    if (mDefaultText != text) {
        mDefaultText = text;
        viewport()->update();
    }
}

QString CustomTreeView::defaultText() const
{
    return mDefaultText;
}

bool CustomTreeView::isShowingDefaultText() const
{
    return mShowDefaultText && topLevelItemCount() == 0;
}

void CustomTreeView::paintEvent(QPaintEvent *event)
{
    if (!isShowingDefaultText()) {
        QTreeWidget::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    QFont font = painter.font();
    font.setItalic(true);
    painter.setFont(font);
    QColor color = palette().color(QPalette::Text);
    color.setAlphaF(0.6);
    painter.setPen(color);
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, mDefaultText);
}
}
