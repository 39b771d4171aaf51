/*
 * Shows web pages in a view limited to http and https, with its own in-memory profile and most
 * optional browser features switched off. Each navigation request passes the page's scheme check
 * before the base class decides on it. Downloads are announced by the profile and end in a file
 * dialog, and requests for a new window come back to the same view. The context menu is built anew
 * for each click from the page actions enabled at that moment.
 */
#include "sieveeditorwebengineview.h"

#include <zdialogs.h>
#include <zlocalizedstring.h>

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace ZSieveUi
{
SieveEditorWebEnginePage::SieveEditorWebEnginePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool SieveEditorWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Help comes from the web: a page must not lead the view to local files or other schemes.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        Q_EMIT navigationRefused(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

SieveEditorWebEngineView::SieveEditorWebEngineView(QWidget *parent)
    : QWebEngineView(parent)
{
    // No storage name: off the record, nothing kept on disk, one profile per view.
    auto profile = new QWebEngineProfile;
    auto page = new SieveEditorWebEnginePage(profile, this);
    // A profile must outlive its page. As a child of the page it is deleted in the QObject base
    // destructor, after the QWebEnginePage destructor has run. The page needs the profile to be
    // constructed, so the parent can only be set afterwards.
    profile->setParent(page);

    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::XSSAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    // Without the built-in viewer a PDF is downloaded instead, and so reaches handleDownload().
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);

    // The profile serves this view alone, so only downloads of this view arrive here.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &SieveEditorWebEngineView::handleDownload);
    setPage(page);
}

SieveEditorWebEngineView::~SieveEditorWebEngineView() = default;

void SieveEditorWebEngineView::handleDownload(QWebEngineDownloadRequest *download)
{
    const QString fileName = ZFileDialog::getSaveFileName(this, i18nc("@title:window", "Save Web Page"), QString(), QString());
    // An empty name means that the dialog was cancelled.
    if (fileName.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo info(fileName);
    // Format, folder and name must be set before accept(), which starts the download with them. A
    // choice of /tmp/a.html is split into the folder /tmp and the name a.html.
    download->setSavePageFormat(QWebEngineDownloadRequest::SingleHtmlSaveFormat);
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    download->accept();
}

// The menu has no parent, so the caller must delete it. Its entries belong to the page, and
// deleting the menu leaves them alive for the next one.
QMenu *SieveEditorWebEngineView::createContextMenu()
{
    auto menu = new QMenu;
    const auto addIfEnabled = [this, menu](QWebEnginePage::WebAction action, const QString &icon = QString()) {
        QAction *entry = pageAction(action);
        if (!entry->isEnabled()) {
            return false;
        }
        if (!icon.isEmpty()) {
            entry->setIcon(QIcon::fromTheme(icon));
        }
        menu->addAction(entry);
        return true;
    };
    addIfEnabled(QWebEnginePage::Back);
    addIfEnabled(QWebEnginePage::Forward);
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    if (hasSelection()) {
        addIfEnabled(QWebEnginePage::Copy, QStringLiteral("edit-copy"));
    }
    // If Back is offered and nothing is selected, this separator directly follows the first one;
    // QMenu shows such neighbours as one by default.
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    addIfEnabled(QWebEnginePage::Reload);
    addIfEnabled(QWebEnginePage::SelectAll, QStringLiteral("edit-select-all"));
    addIfEnabled(QWebEnginePage::CopyLinkToClipboard);
    if (pageAction(QWebEnginePage::SavePage)->isEnabled()) {
        menu->addSeparator();
        addIfEnabled(QWebEnginePage::SavePage, QStringLiteral("document-save"));
    }
    return menu;
}

void SieveEditorWebEngineView::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createContextMenu());
    menu->exec(event->globalPos());
}

QWebEngineView *SieveEditorWebEngineView::createWindow(QWebEnginePage::WebWindowType type)
{
    // Returning this view makes a link that asks for a new window or tab open here.
    Q_UNUSED(type)
    return this;
}
}
