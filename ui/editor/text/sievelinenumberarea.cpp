/*
 * A child widget of the text control that hands its width and its painting back to that control.
 */
#include "sievelinenumberarea.h"
#include "sievetextedit.h"

namespace ZSieveUi
{
SieveLineNumberArea::SieveLineNumberArea(SieveTextEdit *editor)
    : QWidget(editor)
    , mEditor(editor)
{
}

QSize SieveLineNumberArea::sizeHint() const
{
    return {mEditor->lineNumberAreaWidth(), 0};
}

void SieveLineNumberArea::paintEvent(QPaintEvent *event)
{
    mEditor->lineNumberAreaPaintEvent(event);
}
}
