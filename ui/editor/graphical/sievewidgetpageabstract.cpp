/*
 * Stores a page's kind, which stays IfBlockPage until setPageKind is called, so other pages must
 * set their own.
 */
#include "sievewidgetpageabstract.h"

namespace ZSieveUi
{
SieveWidgetPageAbstract::SieveWidgetPageAbstract(QWidget *parent)
    : QWidget(parent)
{
}

SieveWidgetPageAbstract::~SieveWidgetPageAbstract() = default;

void SieveWidgetPageAbstract::setPageKind(PageType kind)
{
    mPageType = kind;
}

SieveWidgetPageAbstract::PageType SieveWidgetPageAbstract::pageKind() const
{
    return mPageType;
}
}
