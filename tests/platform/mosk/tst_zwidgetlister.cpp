/*
 * Tests ZWidgetLister through a small subclass whose rows are plain widgets, named "1", "2", "3"
 * in the order they are made. The names show where a row ended up, and the recorded resets show
 * which rows were handed to resetRow(). The tests change the rows through the slots and through
 * methods that the subclass makes public, then compare order, count, resets and button states.
 */
#include "zwidgetlister.h"
#include "ztestmain.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace
{
// A lister of numbered rows that records which rows it was asked to reset.
class NumberLister : public ZMOSK::ZWidgetLister
{
public:
    NumberLister(bool buttons, int minimum, int maximum)
        : ZMOSK::ZWidgetLister(buttons, minimum, maximum)
    {
        // Fills the lister here because makeRow() and resetRow() are virtual: during the base
        // class's constructor a call would not reach the overrides below.
        slotClear();
    }
    QList<QWidget *> resets;
    int made = 0;

    using ZMOSK::ZWidgetLister::addWidgetAfterThisWidget;
    using ZMOSK::ZWidgetLister::removeWidget;
    using ZMOSK::ZWidgetLister::setNumberOfShownWidgetsTo;

protected:
    QWidget *makeRow(QWidget *parent) override
    {
        auto *row = new QWidget(parent);
        // The count goes up first, so the first row is "1". Numbers are not reused after a
        // removal.
        row->setObjectName(QString::number(++made));
        return row;
    }
    void resetRow(QWidget *row) override
    {
        resets << row;
    }
};

QStringList names(const QList<QWidget *> &rows)
{
    QStringList list;
    for (QWidget *row : rows) {
        list << row->objectName();
    }
    return list;
}
}

// The lister the rule editor's columns build on: bounds, order, reset of new rows and the
// deferred deletion of removed rows.
class ZWidgetListerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheMinimumOfResetRows()
    {
        NumberLister lister(false, 2, 5);
        QCOMPARE(names(lister.widgets()), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        // The rows are reset in two full passes, so the expected order is 1, 2, 1, 2 and not 1, 1,
        // 2, 2.
        QCOMPARE(lister.resets, lister.widgets() + lister.widgets());
        QCOMPARE(lister.widgetsMinimum(), 2);
        QCOMPARE(lister.widgetsMaximum(), 5);
    }

    void moreAndFewerStayWithinTheBounds()
    {
        NumberLister lister(true, 1, 3);
        // Five steps against room for two: the count goes from 1 to 3 and stays there. The five
        // steps down stop at 1 in the same way.
        for (int i = 0; i < 5; ++i) {
            lister.slotMore();
        }
        QCOMPARE(lister.widgets().count(), 3);
        for (int i = 0; i < 5; ++i) {
            lister.slotFewer();
        }
        QCOMPARE(lister.widgets().count(), 1);
        // A number above the maximum is cut to it, here from 10 to 3.
        lister.setNumberOfShownWidgetsTo(10);
        QCOMPARE(lister.widgets().count(), 3);
        lister.slotClear();
        QCOMPARE(lister.widgets().count(), 1);
    }

    void insertsAfterTheGivenRowAndResetsNewRows()
    {
        NumberLister lister(false, 1, 8);
        QWidget *first = lister.widgets().constFirst();
        lister.addWidgetAfterThisWidget(first);
        // Both rows go directly after the first, so the later one pushes the earlier one down: 1,
        // 2 becomes 1, 3, 2.
        lister.addWidgetAfterThisWidget(first);
        QCOMPARE(names(lister.widgets()), QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
        QVERIFY(lister.resets.contains(lister.widgets().at(1)));
        // A row of the caller's making is taken as it is.
        auto *own = new QWidget;
        own->setObjectName(QStringLiteral("own"));
        // With no row to follow, the new one goes to the end. The lister becomes its parent and
        // with that its owner.
        lister.addWidgetAfterThisWidget(nullptr, own);
        QCOMPARE(lister.widgets().constLast(), own);
        QCOMPARE(own->parentWidget(), &lister);
        QVERIFY(!lister.resets.contains(own));
    }

    void callersMayGoBeyondTheMaximum()
    {
        // Loaders keep every item of a script; only the user's additions are bounded.
        NumberLister lister(false, 1, 2);
        // One row plus four makes five against a maximum of 2. slotMore() then adds nothing, but
        // does not cut the surplus either.
        for (int i = 0; i < 4; ++i) {
            lister.addWidgetAfterThisWidget(lister.widgets().constLast());
        }
        QCOMPARE(lister.widgets().count(), 5);
        lister.slotMore();
        QCOMPARE(lister.widgets().count(), 5);
    }

    void removedRowsGoOnlyAfterTheirSignalsReturn()
    {
        NumberLister lister(false, 1, 8);
        lister.addWidgetAfterThisWidget(lister.widgets().constLast());
        // A QPointer turns null when its widget is deleted, which tells a row that is merely
        // removed from one that is gone.
        QPointer<QWidget> second = lister.widgets().at(1);
        QSignalSpy removed(&lister, &ZMOSK::ZWidgetLister::widgetRemoved);
        lister.removeWidget(second);
        QCOMPARE(lister.widgets().count(), 1);
        QCOMPARE(removed.count(), 1);
        // The row has left the list but still exists, so a signal handler of the row that caused
        // the removal can return into a living object.
        QVERIFY(second);
        QVERIFY(second->isHidden());
        // Carries out the pending deletions at once, without an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
    }

    void neverRemovesBelowTheMinimumOrForeignRows()
    {
        NumberLister lister(false, 1, 8);
        QWidget *only = lister.widgets().constFirst();
        lister.removeWidget(only);
        QWidget stranger;
        // This widget lives on the stack and was never in the list; the lister must neither count
        // it nor delete it.
        lister.removeWidget(&stranger);
        QCOMPARE(lister.widgets(), QList<QWidget *>({only}));
    }

    void buttonsFollowTheCount()
    {
        NumberLister lister(true, 1, 2);
        // Relies on the order of the buttons: the first adds a row and the second removes one. The
        // third is only counted.
        const QList<QPushButton *> buttons = lister.findChildren<QPushButton *>();
        QCOMPARE(buttons.count(), 3);
        QVERIFY(buttons.at(0)->isEnabled());
        QVERIFY(!buttons.at(1)->isEnabled());
        // One click takes the count from the minimum of 1 to the maximum of 2, so the two buttons
        // swap states.
        buttons.at(0)->click();
        QVERIFY(!buttons.at(0)->isEnabled());
        QVERIFY(buttons.at(1)->isEnabled());
    }
};

ZSIEVE_TEST_GUI_MAIN(ZWidgetListerTest)
#include "tst_zwidgetlister.moc"
