/*
 * Checks a button that folds one pane of a splitter to nothing and brings it back at its former
 * size. Each data row picks an orientation and the index of the pane to fold; the other pane is
 * then always at 1 - folded.
 */
#include "ztestmain.h"

#include <zsplittercollapserbutton.h>

#include <QLabel>
#include <QSplitter>

// Folding a splitter's child away and back, with the button kept out of the splitter's panes.
class ZSplitterCollapserButtonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foldsAndRestores_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("folded");
        QTest::newRow("last child, horizontal") << Qt::Horizontal << 1;
        QTest::newRow("first child, vertical") << Qt::Vertical << 0;
    }

    void foldsAndRestores()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, folded);
        QSplitter splitter(orientation);
        splitter.addWidget(new QLabel(QStringLiteral("editor")));
        splitter.addWidget(new QLabel(QStringLiteral("pane")));
        // The splitter itself now refuses to collapse its children by dragging, so a size of 0 has
        // to be the button's doing.
        splitter.setChildrenCollapsible(false);
        auto button = new ZSplitterCollapserButton(splitter.widget(folded), &splitter);
        QCOMPARE(splitter.count(), 2);
        // The button sits on the pane that stays, so it can still be clicked while the other one
        // is folded, and it does not count as a third pane.
        QCOMPARE(button->parentWidget(), splitter.widget(1 - folded));
        splitter.resize(500, 500);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        splitter.setSizes({300, 200});
        // The handle takes some of the 500 pixels, so the real sizes may differ from the 300 and
        // 200 asked for. They are read back and used for comparison.
        const QList<int> before = splitter.sizes();

        button->click();
        QVERIFY(button->isCollapsed());
        QCOMPARE(splitter.sizes().at(folded), 0);
        // The remaining pane takes over all the space: sizes of 300 and 200 would become 500 and
        // 0.
        QCOMPARE(splitter.sizes().at(1 - folded), before.at(0) + before.at(1));
        button->click();
        QVERIFY(!button->isCollapsed());
        QCOMPARE(splitter.sizes(), before);
    }
};

ZSIEVE_TEST_GUI_MAIN(ZSplitterCollapserButtonTest)
#include "tst_zsplittercollapserbutton.moc"
