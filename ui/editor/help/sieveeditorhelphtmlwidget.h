/*
 * Declares the widget for one help page, which reports title, load progress and selection changes
 * by signals.
 */
#pragma once

#include "zsieveui_export.h"

#include <QUrl>
#include <QWidget>

namespace ScribaWidgets
{
class SlideContainer;
}

namespace ZSieveUi
{
class FindBarWebEngineView;
class SieveEditorLoadProgressIndicator;
class SieveEditorWebEngineView;

// One help page: the web view with its slide-in find bar, title and zoom.
class ZSIEVEUI_TESTS_EXPORT SieveEditorHelpHtmlWidget : public QWidget
{
    Q_OBJECT
public:
    // Limits and step in percent, the unit of mZoomFactor; zoomIn and zoomOut never leave this
    // range.
    static constexpr double minimumZoom = 10;
    static constexpr double maximumZoom = 300;
    static constexpr double zoomStep = 20;

    explicit SieveEditorHelpHtmlWidget(QWidget *parent = nullptr);
    ~SieveEditorHelpHtmlWidget() override;

    void openUrl(const QUrl &url);
    QUrl url() const;
    QString title() const;
    void copy();
    void selectAll();
    bool hasSelection() const;
    void zoomIn();
    void zoomOut();
    void zoomReset();
    // The zoom in percent.
    double zoomFactor() const;
    void find();

Q_SIGNALS:
    void titleChanged(ZSieveUi::SieveEditorHelpHtmlWidget *widget, const QString &title);
    void progressIndicatorPixmapChanged(ZSieveUi::SieveEditorHelpHtmlWidget *widget, const QPixmap &pixmap);
    // Sent after the progress animation has stopped, for failed loads too, with success false.
    void loadFinished(ZSieveUi::SieveEditorHelpHtmlWidget *widget, bool success);
    // Sent on each selection change, with whether there is now a selection to copy.
    void copyAvailable(bool);

private:
    void applyZoom();

    QString mTitle;
    // These three are children of this widget, which deletes them.
    SieveEditorWebEngineView *const mWebView;
    SieveEditorLoadProgressIndicator *const mProgressIndicator;
    ScribaWidgets::SlideContainer *const mSliderContainer;
    FindBarWebEngineView *mFindBar = nullptr;
    // A double, so that dividing by 100 in applyZoom keeps the fraction.
    double mZoomFactor = 100;
};
}
