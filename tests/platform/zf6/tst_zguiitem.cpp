// A button dressed as an item takes all of it, and loses what an earlier item gave it.

#include "zguiitem.h"
#include "ztestmain.h"

#include <QIcon>
#include <QPushButton>
#include <QTest>

class ZGuiItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this once before the other tests. The icon name checked in assign() belongs to a
    // themed icon, so the theme and its search path are fixed here and not left to the desktop.
    void initTestCase()
    {
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("breeze"));
    }

    void assign()
    {
        QPushButton button;
        ZGuiItem::assign(&button, ZGuiItem(QStringLiteral("&First"), QStringLiteral("window-close"), QStringLiteral("tip"), QStringLiteral("help")));
        QCOMPARE(button.text(), QStringLiteral("&First"));
        QCOMPARE(button.icon().name(), QStringLiteral("window-close"));
        QCOMPARE(button.toolTip(), QStringLiteral("tip"));
        QCOMPARE(button.whatsThis(), QStringLiteral("help"));

        // The same button is used again with an item that has only a text, so an icon, tip or help
        // left over from the first would show.
        ZGuiItem::assign(&button, ZGuiItem(QStringLiteral("Second")));
        QCOMPARE(button.text(), QStringLiteral("Second"));
        QVERIFY(button.icon().isNull());
        QVERIFY(button.toolTip().isEmpty());
        QVERIFY(button.whatsThis().isEmpty());
    }

    void standardClose()
    {
        const ZGuiItem close = ZStandardGuiItem::close();
        // text() keeps the ampersand that marks the shortcut letter.
        QCOMPARE(close.text(), QStringLiteral("&Close"));
        QCOMPARE(close.iconName(), QStringLiteral("window-close"));
    }
};

ZSIEVE_TEST_GUI_MAIN(ZGuiItemTest)

#include "tst_zguiitem.moc"
