/*
 * Stacks a script control above a find bar held in a sliding container. The control's find and
 * replace requests arrive as signals and go on to SieveFindBarSupport, together with the control,
 * the bar and the container. The bar's own hide signal slides the container out again.
 */
#include "sievetexteditwidget.h"
#include "sievefindbarsupport_p.h"
#include "sievetextedit.h"

#include <plaintexteditfindbar.h>
#include <slidecontainer.h>

#include <QVBoxLayout>

namespace ZSieveUi
{
class SieveTextEditWidgetPrivate
{
public:
    SieveTextEdit *textEdit = nullptr;
    ScribaWidgets::SlideContainer *sliderContainer = nullptr;
    ScribaEditor::PlainTextEditFindBar *findBar = nullptr;
};

SieveTextEditWidget::SieveTextEditWidget(QWidget *parent)
    : SieveTextEditWidget(nullptr, parent)
{
}

SieveTextEditWidget::SieveTextEditWidget(SieveTextEdit *customTextEdit, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<SieveTextEditWidgetPrivate>())
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // Adding the control to the layout below makes it a child of this widget, so a control passed
    // in is deleted along with it.
    d->textEdit = customTextEdit ? customTextEdit : new SieveTextEdit;
    d->textEdit->setObjectName(QStringLiteral("textedit"));
    d->textEdit->setShowHelpMenu(false);
    layout->addWidget(d->textEdit);

    d->sliderContainer = new ScribaWidgets::SlideContainer(this);
    d->sliderContainer->setObjectName(QStringLiteral("slidercontainer"));
    d->findBar = new ScribaEditor::PlainTextEditFindBar(d->textEdit, this);
    d->findBar->setObjectName(QStringLiteral("findbar"));
    // Closing is left to the container: the bar's hideFindBar signal makes it slide out with the
    // bar still inside.
    d->findBar->setHideWhenClose(false);
    connect(d->findBar, &ScribaEditor::PlainTextEditFindBar::hideFindBar, d->sliderContainer, &ScribaWidgets::SlideContainer::slideOut);
    d->sliderContainer->setContent(d->findBar);
    layout->addWidget(d->sliderContainer);

    connect(d->textEdit, &SieveTextEdit::findText, this, &SieveTextEditWidget::slotFind);
    connect(d->textEdit, &SieveTextEdit::replaceText, this, &SieveTextEditWidget::slotReplace);
}

SieveTextEditWidget::~SieveTextEditWidget() = default;

SieveTextEdit *SieveTextEditWidget::textEdit() const
{
    return d->textEdit;
}

void SieveTextEditWidget::setReadOnly(bool readOnly)
{
    d->textEdit->setReadOnly(readOnly);
}

void SieveTextEditWidget::slotFind()
{
    SieveFindBarSupport::openFind(d->textEdit, d->findBar, d->sliderContainer);
}

void SieveTextEditWidget::slotReplace()
{
    SieveFindBarSupport::openReplace(d->textEdit, d->findBar, d->sliderContainer);
}
}
