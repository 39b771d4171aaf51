#pragma once

#include "zsieveui_export.h"

#include <QTabWidget>
#include <QUrl>

class QMenu;

namespace ZSieveUi
{
class SieveEditorHelpHtmlWidget;

// The editor in its first tab and help pages in the tabs after it.
class ZSIEVEUI_TESTS_EXPORT SieveEditorTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit SieveEditorTabWidget(QWidget *parent = nullptr);
    ~SieveEditorTabWidget() override;

    bool currentPageIsHelpPage() const;
    QString currentHelpTitle() const;
    QUrl currentHelpUrl() const;

    // The context menu for the tab at index, or null when none is offered; the caller owns it.
    QMenu *createTabContextMenu(int index);

public Q_SLOTS:
    void slotAddHelpPage(const QUrl &url);

Q_SIGNALS:
    void copyAvailable(bool);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    void slotTitleChanged(SieveEditorHelpHtmlWidget *widget, const QString &title);
    void slotProgressChangedByIndicator(SieveEditorHelpHtmlWidget *widget, const QPixmap &pixmap);
    void slotLoadFinished(SieveEditorHelpHtmlWidget *widget, bool success);
    void slotTabCloseRequested(int index);
    void slotTabContextMenuRequest(const QPoint &pos);
    void closeTab(int index);
    void closeAllTabExcept(int index = -1);
};
}
