#pragma once

#include "zf6_export.h"

#include <QToolButton>
#include <QWidgetAction>

#include <memory>

class QMenu;
class ZActionMenuPrivate;

// An action that stands for a menu: in a menu it opens the menu as a submenu, in a toolbar it
// is a button that pops the menu up in the chosen popup mode. The menu is set by the caller
// and not owned by the action.
class ZF6_EXPORT ZActionMenu : public QWidgetAction
{
    Q_OBJECT
public:
    ZActionMenu(const QString &text, QObject *parent);
    ZActionMenu(const QIcon &icon, const QString &text, QObject *parent);
    ~ZActionMenu() override;

    QMenu *menu() const;
    void setMenu(QMenu *menu);

    // How the toolbar buttons made from now on open the menu; DelayedPopup by default.
    QToolButton::ToolButtonPopupMode popupMode() const;
    void setPopupMode(QToolButton::ToolButtonPopupMode mode);

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    std::unique_ptr<ZActionMenuPrivate> const d;
};
