/*
 * Checks a message line widget and a store of integer lists kept in a state file. The widget tests
 * work from outside: they reach the inner label and buttons by object name or layout position,
 * click them or emit their signals, and count what the widget reports back. The store test writes
 * through one group object and reads through fresh ones, so the values have to be found by group
 * and key name rather than in the object that wrote them.
 */
#include "zmessagewidget.h"
#include "zstateconfiggroup.h"
#include "zwindowstatesaver.h"
#include "ztestmain.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// The message line of the editors and the state configuration groups beside the dialog sizes.
class ZMessageWidgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kindsTextAndCloseButton_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("error") << int(ZMessageWidget::Error);
        QTest::newRow("warning") << int(ZMessageWidget::Warning);
        QTest::newRow("positive") << int(ZMessageWidget::Positive);
    }

    void kindsTextAndCloseButton()
    {
        QFETCH(int, type);
        ZMessageWidget widget;
        widget.setMessageType(ZMessageWidget::MessageType(type));
        widget.setText(QStringLiteral("Some <b>text</b>"));
        widget.setWordWrap(true);
        QCOMPARE(widget.messageType(), ZMessageWidget::MessageType(type));
        QCOMPARE(widget.text(), QStringLiteral("Some <b>text</b>"));
        QVERIFY(widget.wordWrap());

        QSignalSpy shown(&widget, &ZMessageWidget::showAnimationFinished);
        QSignalSpy hidden(&widget, &ZMessageWidget::hideAnimationFinished);
        widget.animatedShow();
        // No event loop runs between animatedShow() and these checks, so the widget must be
        // visible and have sent showAnimationFinished by the time the call returns. An animation
        // that really took time would fail here.
        QVERIFY(widget.isVisible());
        QCOMPARE(shown.count(), 1);
        QVERIFY(widget.isCloseButtonVisible());
        auto *close = widget.findChild<QToolButton *>(QStringLiteral("messagewidgetclose"));
        QVERIFY(close);
        // click() delivers its signals directly, so the hiding and its single
        // hideAnimationFinished are likewise expected before the next line.
        close->click();
        QVERIFY(!widget.isVisible());
        QCOMPARE(hidden.count(), 1);
        widget.setCloseButtonVisible(false);
        QVERIFY(!widget.isCloseButtonVisible());
    }

    void linksAreReported()
    {
        ZMessageWidget widget(QStringLiteral("See <a href=\"details\">the details</a>."));
        QSignalSpy links(&widget, &ZMessageWidget::linkActivated);
        auto *label = widget.findChild<QLabel *>(QStringLiteral("messagewidgettext"));
        QVERIFY(label);
        // Emitting the label's own signal stands in for a mouse click on the link. The widget has
        // to pass the href on unchanged, here "details".
        Q_EMIT label->linkActivated(QStringLiteral("details"));
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.constFirst().constFirst().toString(), QStringLiteral("details"));
    }

    // Actions are offered as buttons before the close button, and go with their action.
    void actionsAreButtons()
    {
        ZMessageWidget widget(QStringLiteral("Problem"));
        auto *first = new QAction(QStringLiteral("Switch"), &widget);
        auto *second = new QAction(QStringLiteral("Stay"), &widget);
        widget.addAction(first);
        widget.addAction(second);
        QSignalSpy triggered(first, &QAction::triggered);
        const auto buttonTexts = [&widget]() {
            QStringList texts;
            // The cast is unchecked, so the widget's top layout has to stay a QBoxLayout. Items
            // that hold no tool button are skipped, and the close button is known by its object
            // name, whatever text it carries.
            auto *layout = static_cast<QBoxLayout *>(widget.layout());
            for (int i = 0; i < layout->count(); ++i) {
                if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget())) {
                    texts << (button->objectName() == QStringLiteral("messagewidgetclose") ? QStringLiteral("close") : button->text());
                }
            }
            return texts;
        };
        QCOMPARE(buttonTexts(), QStringList({QStringLiteral("Switch"), QStringLiteral("Stay"), QStringLiteral("close")}));
        widget.show();
        auto *layout = static_cast<QBoxLayout *>(widget.layout());
        // Position 2 must be the button of the first action, which the trigger count below
        // confirms. Putting another item in front of the actions shifts this index.
        qobject_cast<QToolButton *>(layout->itemAt(2)->widget())->click();
        QCOMPARE(triggered.count(), 1);
        // removeAction() only detaches the action, which lives on as a child of the widget. The
        // button must therefore go because of the removal, not because the action was destroyed.
        widget.removeAction(first);
        QCOMPARE(buttonTexts(), QStringList({QStringLiteral("Stay"), QStringLiteral("close")}));
    }

    void stateGroupsKeepIntegerLists()
    {
        ZStateConfigGroup group(QStringLiteral("SieveEditor"));
        QCOMPARE(group.readIntList(QStringLiteral("mainSplitter"), {400, 100}), QList<int>({400, 100}));
        // Reading with a default must not store that default, so the key is still missing after
        // the read above.
        QVERIFY(!group.hasKey(QStringLiteral("mainSplitter")));
        group.writeIntList(QStringLiteral("mainSplitter"), {250, 250});
        QCOMPARE(ZStateConfigGroup(QStringLiteral("SieveEditor")).readIntList(QStringLiteral("mainSplitter"), {400, 100}), QList<int>({250, 250}));
        // Another group of the same file is another namespace.
        QCOMPARE(ZStateConfigGroup(QStringLiteral("Other")).readIntList(QStringLiteral("mainSplitter"), {1}), QList<int>({1}));
        QVERIFY(QFile::exists(ZWindowStateSaver::stateConfigFile()));
        // A stored text that is no list of numbers counts as missing: the whole default {400, 100}
        // comes back, not an empty or partial list.
        group.writeEntry(QStringLiteral("mainSplitter"), QStringLiteral("not numbers"));
        QCOMPARE(group.readIntList(QStringLiteral("mainSplitter"), {400, 100}), QList<int>({400, 100}));
    }
};

ZSIEVE_TEST_GUI_MAIN(ZMessageWidgetTest)
#include "tst_zmessagewidget.moc"
