/*
 * Puts a ZActionMenu into a tool bar and into a menu and checks what each makes of it. In the tool
 * bar it has to become a QToolButton that carries the action's popup mode and menu and follows the
 * bar's style. In a menu it has to stay an ordinary entry with a submenu.
 */
#include "ztestmain.h"

#include <zactionmenu.h>

#include <QMenu>
#include <QToolBar>

class ZActionMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void toolbarButtonOpensTheMenu_data()
    {
        // The mode travels as an int and is cast back to the enum in the test.
        QTest::addColumn<int>("mode");
        QTest::newRow("instant") << int(QToolButton::InstantPopup);
        QTest::newRow("delayed") << int(QToolButton::DelayedPopup);
        QTest::newRow("menu button") << int(QToolButton::MenuButtonPopup);
    }

    void toolbarButtonOpensTheMenu()
    {
        QFETCH(int, mode);
        QToolBar toolBar;
        toolBar.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QMenu menu;
        menu.addAction(QStringLiteral("Entry"));
        // The tool bar is the action's parent and deletes it; the menu stays a local of the test.
        auto action = new ZActionMenu(QIcon::fromTheme(QStringLiteral("document-share")), QStringLiteral("Share…"), &toolBar);
        // The mode is set before addAction(), so the button has to pick it up when it is created.
        action->setPopupMode(static_cast<QToolButton::ToolButtonPopupMode>(mode));
        action->setMenu(&menu);
        QCOMPARE(action->menu(), &menu);
        toolBar.addAction(action);

        auto button = qobject_cast<QToolButton *>(toolBar.widgetForAction(action));
        // Ends the test on a null pointer, before the lines below use it.
        QVERIFY(button);
        QCOMPARE(int(button->popupMode()), mode);
        QCOMPARE(button->defaultAction(), action);
        // The button opens its default action's menu.
        QCOMPARE(button->defaultAction()->menu(), &menu);
        QCOMPARE(button->text(), QStringLiteral("Share…"));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        // The button already exists here, so it must follow a later change of style too.
        toolBar.setToolButtonStyle(Qt::ToolButtonIconOnly);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    // In a menu the action is an entry that opens its menu as a submenu, not an embedded widget.
    void inAMenuItIsASubmenu()
    {
        QMenu outer;
        QMenu inner;
        // Declared after both menus, the action is destroyed first and takes itself out of the
        // outer menu.
        ZActionMenu action(QStringLiteral("Share…"), nullptr);
        action.setMenu(&inner);
        outer.addAction(&action);
        outer.show();
        QCOMPARE(action.menu(), &inner);
        QVERIFY(outer.findChildren<QToolButton *>().isEmpty());
        QCOMPARE(outer.actions(), QList<QAction *>{&action});
    }
};

ZSIEVE_TEST_GUI_MAIN(ZActionMenuTest)
#include "tst_zactionmenu.moc"
