/*
 * Keeps one widget in a frame that starts hidden, and shows or hides the frame with a signal after
 * each step.
 */
#include "slidecontainer.h"

#include <QVBoxLayout>

namespace ScribaWidgets
{
SlideContainer::SlideContainer(QWidget *parent)
    : QFrame(parent)
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // As tall as its bar, never more: the editor above takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
}

SlideContainer::~SlideContainer() = default;

QWidget *SlideContainer::content() const
{
    return mContent;
}

void SlideContainer::setContent(QWidget *content)
{
    // The former content leaves the layout but is not deleted and stays a child of the container.
    if (mContent) {
        layout()->removeWidget(mContent);
    }
    mContent = content;
    if (content) {
        layout()->addWidget(content);
        content->setVisible(isVisible());
    }
}

void SlideContainer::slideIn()
{
    // The content may be hidden on its own, so showing only the frame could leave it empty.
    if (mContent) {
        mContent->show();
    }
    show();
    Q_EMIT slidedIn();
}

void SlideContainer::slideOut()
{
    hide();
    Q_EMIT slidedOut();
}
}
