/*
 * Ties a web view, a load indicator and a sliding find bar into one help page. The view's load
 * signals drive the indicator, and the page passes on the indicator's signals with itself as the
 * first argument, so a receiver with several pages knows which one sent them. Zoom is kept in
 * percent and converted only when it is applied to the view.
 */
#include "sieveeditorhelphtmlwidget.h"
#include "findbarwebengineview.h"
#include "sieveeditorloadprogressindicator.h"
#include "sieveeditorwebengineview.h"

#include <slidecontainer.h>

#include <QVBoxLayout>

namespace ZSieveUi
{
SieveEditorHelpHtmlWidget::SieveEditorHelpHtmlWidget(QWidget *parent)
    : QWidget(parent)
    , mWebView(new SieveEditorWebEngineView(this))
    , mProgressIndicator(new SieveEditorLoadProgressIndicator(this))
    , mSliderContainer(new ScribaWidgets::SlideContainer(this))
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});

    mProgressIndicator->setObjectName(QStringLiteral("progressindicator"));
    connect(mProgressIndicator, &SieveEditorLoadProgressIndicator::pixmapChanged, this, [this](const QPixmap &pixmap) {
        Q_EMIT progressIndicatorPixmapChanged(this, pixmap);
    });
    connect(mProgressIndicator, &SieveEditorLoadProgressIndicator::loadFinished, this, [this](bool success) {
        Q_EMIT loadFinished(this, success);
    });

    mWebView->setObjectName(QStringLiteral("webview"));
    connect(mWebView, &SieveEditorWebEngineView::titleChanged, this, [this](const QString &title) {
        // A title equal to the stored one is not announced again.
        if (title != mTitle) {
            mTitle = title;
            Q_EMIT titleChanged(this, title);
        }
    });
    connect(mWebView, &SieveEditorWebEngineView::loadStarted, mProgressIndicator, &SieveEditorLoadProgressIndicator::startAnimation);
    // The end of a load takes a detour: stopAnimation stops the timer and then emits the
    // indicator's loadFinished, which the lambda above passes on. So no frame follows the page's
    // loadFinished.
    connect(mWebView, &SieveEditorWebEngineView::loadFinished, mProgressIndicator, &SieveEditorLoadProgressIndicator::stopAnimation);
    connect(mWebView, &SieveEditorWebEngineView::selectionChanged, this, [this] {
        Q_EMIT copyAvailable(hasSelection());
    });
    layout->addWidget(mWebView);

    mSliderContainer->setObjectName(QStringLiteral("slidercontainer"));
    layout->addWidget(mSliderContainer);
    mFindBar = new FindBarWebEngineView(mWebView, this);
    mFindBar->setObjectName(QStringLiteral("findbar"));
    // Closing the bar slides the container out, the counterpart of slideIn in find().
    connect(mFindBar, &FindBarWebEngineView::hideFindBar, mSliderContainer, &ScribaWidgets::SlideContainer::slideOut);
    mSliderContainer->setContent(mFindBar);
}

SieveEditorHelpHtmlWidget::~SieveEditorHelpHtmlWidget() = default;

void SieveEditorHelpHtmlWidget::openUrl(const QUrl &url)
{
    mWebView->load(url);
}

QUrl SieveEditorHelpHtmlWidget::url() const
{
    return mWebView->url();
}

QString SieveEditorHelpHtmlWidget::title() const
{
    return mTitle;
}

void SieveEditorHelpHtmlWidget::copy()
{
    mWebView->triggerPageAction(QWebEnginePage::Copy);
}

void SieveEditorHelpHtmlWidget::selectAll()
{
    mWebView->triggerPageAction(QWebEnginePage::SelectAll);
}

bool SieveEditorHelpHtmlWidget::hasSelection() const
{
    return mWebView->hasSelection();
}

void SieveEditorHelpHtmlWidget::zoomIn()
{
    if (mZoomFactor >= maximumZoom) {
        return;
    }
    // The last step is cut to the limit: from 290, 310 becomes 300.
    mZoomFactor = std::min(mZoomFactor + zoomStep, maximumZoom);
    applyZoom();
}

void SieveEditorHelpHtmlWidget::zoomOut()
{
    if (mZoomFactor <= minimumZoom) {
        return;
    }
    // From 100 the steps are 80, 60, 40, 20 and then 10, as 0 is below the minimum. Zooming in
    // again from there gives 30, not 20.
    mZoomFactor = std::max(mZoomFactor - zoomStep, minimumZoom);
    applyZoom();
}

void SieveEditorHelpHtmlWidget::zoomReset()
{
    mZoomFactor = 100;
    applyZoom();
}

double SieveEditorHelpHtmlWidget::zoomFactor() const
{
    return mZoomFactor;
}

void SieveEditorHelpHtmlWidget::applyZoom()
{
    // The view takes a factor, so 120 percent becomes 1.2.
    mWebView->setZoomFactor(mZoomFactor / 100);
}

void SieveEditorHelpHtmlWidget::find()
{
    if (mWebView->hasSelection()) {
        // New text in the field also queues a search through textChanged, so the selected phrase
        // is looked up without a further key. Without a selection the field keeps its text.
        mFindBar->setText(mWebView->selectedText());
    }
    mSliderContainer->slideIn();
    mFindBar->focusAndSetCursor();
}
}
