#pragma once

#include "zsieveui_export.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace ZSieveUi
{
// The page of a help view: it goes only to http and https pages, whoever asks.
class ZSIEVEUI_TESTS_EXPORT SieveEditorWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    SieveEditorWebEnginePage(QWebEngineProfile *profile, QObject *parent);

Q_SIGNALS:
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};

// A locked-down browser view for help pages, with a private profile of its own.
class ZSIEVEUI_TESTS_EXPORT SieveEditorWebEngineView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit SieveEditorWebEngineView(QWidget *parent = nullptr);
    ~SieveEditorWebEngineView() override;

    // The context menu for the current state; the caller owns it.
    QMenu *createContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    void handleDownload(QWebEngineDownloadRequest *download);
};
}
