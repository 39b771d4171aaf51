/*
 * Provides an action that carries a menu and becomes a tool button when it is put in a toolbar.
 * createWidget() makes that button, which takes text, icon and menu from the action and the popup
 * mode from setPopupMode(). The mode is read once, so a later change does not reach existing
 * buttons.
 */
#include "zactionmenu.h"

#include <QMenu>
#include <QToolBar>

class ZActionMenuPrivate
{
public:
    QToolButton::ToolButtonPopupMode mPopupMode = QToolButton::DelayedPopup;
};

ZActionMenu::ZActionMenu(const QString &text, QObject *parent)
    : QWidgetAction(parent)
    , d(std::make_unique<ZActionMenuPrivate>())
{
    setText(text);
}

ZActionMenu::ZActionMenu(const QIcon &icon, const QString &text, QObject *parent)
    : ZActionMenu(text, parent)
{
    setIcon(icon);
}

ZActionMenu::~ZActionMenu() = default;

QMenu *ZActionMenu::menu() const
{
    return QAction::menu<QMenu *>();
}

void ZActionMenu::setMenu(QMenu *menu)
{
    QAction::setMenu(menu);
}

QToolButton::ToolButtonPopupMode ZActionMenu::popupMode() const
{
    return d->mPopupMode;
}

void ZActionMenu::setPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    d->mPopupMode = mode;
}

QWidget *ZActionMenu::createWidget(QWidget *parent)
{
    // Only a toolbar gets a button of its own; a menu shows the action as its submenu.
    auto toolBar = qobject_cast<QToolBar *>(parent);
    if (!toolBar) {
        return nullptr;
    }
    auto button = new QToolButton(toolBar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(toolBar->iconSize());
    button->setToolButtonStyle(toolBar->toolButtonStyle());
    // The lines above copy the toolbar's values once; these connections keep the button in step
    // with later changes.
    connect(toolBar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    connect(toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    button->setDefaultAction(this);
    // Has to follow setDefaultAction(), which switches the button to MenuButtonPopup when the
    // action has a menu.
    button->setPopupMode(d->mPopupMode);
    return button;
}
