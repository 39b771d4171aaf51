/*
 * Checks the small input widgets that the action rows are built from. The combo test runs once for
 * each data row, has makeBox() create the box named there, and compares its entries, its start
 * value, the effect of setCode() and when valueChanged is sent. The multi-line edit has a test of
 * its own for its defaults, its change signal and its size hints.
 */
#include "ruletestsupport.h"
#include "widgets/multilineedit.h"
#include "widgets/selectargumentcombobox.h"
#include "ztestmain.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using ZSieveUi::SelectArgumentComboBox;

namespace
{
// A kind that matches none of the names gives the variable modifier box, so a misspelt kind in a
// data row shows up as wrong codes and not as a null box.
std::unique_ptr<SelectArgumentComboBox> makeBox(const QString &kind)
{
    if (kind == QStringLiteral("position")) {
        return std::make_unique<ZSieveUi::SelectAddHeaderPositionCombobox>();
    }
    if (kind == QStringLiteral("importance")) {
        return std::make_unique<ZSieveUi::SelectImportanceCombobox>();
    }
    if (kind == QStringLiteral("vacation")) {
        return std::make_unique<ZSieveUi::SelectVacationComboBox>();
    }
    return std::make_unique<ZSieveUi::SelectVariableModifierComboBox>();
}
}

class ActionArgumentWidgetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // codes lists the item data in order, code is what setCode() is given, selected is what code()
    // returns afterwards, and error is the exact report, line break included.
    void combos_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("error");
        const QStringList position{QString(), QStringLiteral(":last")};
        const QStringList importance{QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        const QStringList vacation{QStringLiteral(":days"), QStringLiteral(":seconds")};
        const QStringList modifier{QString(), QStringLiteral(":lower"), QStringLiteral(":upper"), QStringLiteral(":lowerfirst"), QStringLiteral(":upperfirst"), QStringLiteral(":quotewildcard"), QStringLiteral(":length")};
        QTest::newRow("position empty") << QStringLiteral("position") << position << QString() << QString() << QString();
        QTest::newRow("position last") << QStringLiteral("position") << position << QStringLiteral(":last") << QStringLiteral(":last") << QString();
        QTest::newRow("importance empty") << QStringLiteral("importance") << importance << QString() << QString() << QString();
        // An unknown code selects the first entry, here the empty one, and is reported.
        QTest::newRow("importance unknown") << QStringLiteral("importance") << importance << QStringLiteral("4") << QString() << QStringLiteral("Cannot find item \"4\" in widget \"notify\"\n");
        // This box has no empty entry, so an empty code counts as unknown: it ends on ":days" with
        // a report, where the position box takes the same code silently.
        QTest::newRow("vacation empty") << QStringLiteral("vacation") << vacation << QString() << QStringLiteral(":days") << QStringLiteral("Cannot find item \"\" in widget \"notify\"\n");
        QTest::newRow("vacation seconds") << QStringLiteral("vacation") << vacation << QStringLiteral(":seconds") << QStringLiteral(":seconds") << QString();
        QTest::newRow("modifier empty") << QStringLiteral("modifier") << modifier << QString() << QString() << QString();
        // The lookup is exact: ":LOWER" does not find ":lower".
        QTest::newRow("modifier case-sensitive") << QStringLiteral("modifier") << modifier << QStringLiteral(":LOWER") << QString()
                                                 << QStringLiteral("Cannot find item \":LOWER\" in widget \"notify\"\n");
        QTest::newRow("modifier length") << QStringLiteral("modifier") << modifier << QStringLiteral(":length") << QStringLiteral(":length") << QString();
    }

    void combos()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, codes);
        QFETCH(QString, code);
        QFETCH(QString, selected);
        QFETCH(QString, error);
        const std::unique_ptr<SelectArgumentComboBox> box = makeBox(kind);
        QStringList data;
        for (int i = 0; i < box->count(); ++i) {
            data << box->itemData(i).toString();
        }
        QCOMPARE(data, codes);
        QCOMPARE(box->code(), codes.first());
        // The spy is set up before the index and the code are changed, so that a signal from
        // either would be counted.
        QSignalSpy changed(box.get(), &SelectArgumentComboBox::valueChanged);
        // Leaves the first entry, so that a refused code must visibly go back to it: importance
        // starts at "1" here, and setCode("4") has to end on the empty code. Index 1 exists in the
        // shortest lists too, which have two entries.
        box->setCurrentIndex(1);
        QString errors;
        box->setCode(code, QStringLiteral("notify"), errors);
        QCOMPARE(box->code(), selected);
        QCOMPARE(errors, error);
        // Only the user's choice says so.
        QCOMPARE(changed.count(), 0);
        // Qt sends activated only when a user picks an entry, so the test emits it by hand.
        Q_EMIT box->activated(0);
        QCOMPARE(changed.count(), 1);
    }

    void multiLineEdit()
    {
        ZSieveUi::MultiLineEdit edit;
        QCOMPARE(edit.placeholderText(), QStringLiteral("Enter message…"));
        QVERIFY(!edit.searchSupport());
        QCOMPARE(edit.toPlainText(), QString());
        QCOMPARE(edit.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QSignalSpy changed(&edit, &ZSieveUi::MultiLineEdit::valueChanged);
        edit.setPlainText(QStringLiteral("a\nb\nc"));
        // Unlike the combo boxes, this edit also reports text set from code, once for the whole
        // text and not per line.
        QCOMPARE(changed.count(), 1);
        // Three short lines keep the floor of 50 pixels of contents.
        QStyleOptionFrame opt;
        // initFrom() fills in the rectangle and state from the widget, so the values below must be
        // set after it.
        opt.initFrom(&edit);
        opt.rect = QRect(0, 0, 100, 50);
        opt.lineWidth = edit.lineWidth();
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        // The style adds its own frame and margins to the 100 by 50 contents. Asking it here, and
        // not writing down a size, keeps the test independent of the style in use.
        const QSize expected = edit.style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(100, 50), &edit);
        QCOMPARE(edit.sizeHint(), expected);
        QCOMPARE(edit.minimumSizeHint(), expected);
    }
};

ZSIEVE_TEST_GUI_MAIN(ActionArgumentWidgetsTest)
#include "tst_actionargumentwidgets.moc"
