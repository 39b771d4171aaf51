#include "zdatecombobox.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QStyle>
#include <QTest>

// A date or time box shows its whole value beside the clear button, also laid out in a row
// that gives it no more than it asks for.
class ZDateComboBoxTest : public QObject
{
    Q_OBJECT

    static void checkWholeValueFits(QComboBox *box)
    {
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        box->resize(box->sizeHint());
        const QLineEdit *edit = box->lineEdit();
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
        // The text area is the line edit less its clear button and margins.
        const int clearButton = edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit);
        QVERIFY2(edit->width() - clearButton > needed, qPrintable(QStringLiteral("%1 px for %2 px of text").arg(edit->width() - clearButton).arg(needed)));
    }

private Q_SLOTS:
    void dateFits()
    {
        ZDateComboBox box;
        box.setDate(QDate(2026, 12, 31));
        checkWholeValueFits(&box);
    }

    void timeFits()
    {
        ZTimeComboBox box;
        box.setTime(QTime(23, 58, 59));
        checkWholeValueFits(&box);
    }
};

ZSIEVE_TEST_GUI_MAIN(ZDateComboBoxTest)

#include "tst_zdatecombobox.moc"
