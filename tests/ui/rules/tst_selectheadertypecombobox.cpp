#include "sievetools.h"
#include "widgets/selectheadertypecombobox.h"
#include "zmodalanswerer.h"
#include "zwindowstatesaver.h"
#include "ztestmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using ZSieveUi::SelectHeadersDialog;
using ZSieveUi::SelectHeadersWidget;
using ZSieveUi::SelectHeaderTypeComboBox;

namespace
{
const QString kMultiple = u"Select multiple headers…"_s;

QStringList itemTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts << box.itemText(i);
    }
    return texts;
}

// What a user does: pick an item of the box.
void activate(SelectHeaderTypeComboBox &box, const QString &text)
{
    const int index = box.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box.setCurrentIndex(index);
    Q_EMIT box.textActivated(text);
    Q_EMIT box.activated(index);
}

// Answers the headers dialog: ticks the named headers, types the new ones, then gives result.
void answerHeadersDialog(const QStringList &tick, const QStringList &add, int result, QStringList *shownNames = nullptr)
{
    ZModalAnswerer::install([=](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        auto *dialog = qobject_cast<SelectHeadersDialog *>(question.details.value(u"dialog"_s).value<QObject *>());
        if (!dialog) {
            return QVariant();
        }
        auto *list = dialog->findChild<SelectHeadersWidget *>(u"listwidget"_s);
        auto *newHeader = dialog->findChild<QLineEdit *>(u"newheader"_s);
        if (!list || !newHeader) {
            return QVariant();
        }
        for (int i = 0; i < list->count(); ++i) {
            if (shownNames && list->item(i)->checkState() == Qt::Checked) {
                shownNames->append(list->item(i)->text());
            }
            if (tick.contains(list->item(i)->data(Qt::UserRole + 1).toString())) {
                list->item(i)->setCheckState(Qt::Checked);
            }
        }
        for (const QString &name : add) {
            QTest::keyClicks(newHeader, name);
            QTest::keyClick(newHeader, Qt::Key_Return);
        }
        return result;
    });
}
}

class SelectHeaderTypeComboBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void items()
    {
        SelectHeaderTypeComboBox headers(false);
        QCOMPARE(itemTexts(headers),
                 QStringList({QString(),
                              u"Content type"_s,
                              u"Date"_s,
                              u"Message Id"_s,
                              u"Reply To"_s,
                              u"Resent From"_s,
                              u"Resent To"_s,
                              u"Bcc"_s,
                              u"Cc"_s,
                              u"From"_s,
                              u"Sender"_s,
                              u"Subject"_s,
                              u"To"_s,
                              kMultiple}));
        QVERIFY(headers.isEditable());
        QCOMPARE(headers.currentIndex(), 0);
        // Envelope parts are only from and to: Pigeonhole refuses the others.
        SelectHeaderTypeComboBox envelope(true);
        QCOMPARE(itemTexts(envelope), QStringList({QString(), u"From"_s, u"To"_s, kMultiple}));
    }

    void code_data()
    {
        QTest::addColumn<QString>("setCode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("code");
        QTest::newRow("known header") << u"subject"_s << u"Subject"_s << true << u"\"subject\""_s;
        QTest::newRow("other case stays free text") << u"Subject"_s << u"Subject"_s << false << u"\"Subject\""_s;
        QTest::newRow("free text") << u"X-Spam-Flag"_s << u"X-Spam-Flag"_s << false << u"\"X-Spam-Flag\""_s;
        QTest::newRow("quote and backslash escaped") << u"a\"b\\c"_s << u"a\"b\\c"_s << false << u"\"a\\\"b\\\\c\""_s;
        QTest::newRow("list") << u"[ \"from\", \"cc\" ]"_s << u"[ \"from\", \"cc\" ]"_s << true << u"[ \"from\", \"cc\" ]"_s;
        QTest::newRow("bracket that is no list") << u"[x"_s << u"[x"_s << true << u"\"[x\""_s;
        QTest::newRow("empty") << QString() << QString() << false << QString();
    }
    // Every code is a valid header argument of a Sieve test.
    void code()
    {
        QFETCH(QString, setCode);
        QFETCH(QString, shown);
        QFETCH(bool, readOnly);
        QFETCH(QString, code);
        SelectHeaderTypeComboBox box;
        box.setCode(setCode);
        QCOMPARE(box.lineEdit()->text(), shown);
        QCOMPARE(box.lineEdit()->isReadOnly(), readOnly);
        QCOMPARE(box.code(), code);
        if (!code.isEmpty()) {
            ZSIEVE_VERIFY_ELEMENT_COMPILES(u"header :is "_s + code + u" \"v\""_s, QStringList(), ZSieveTest::SieveTools::Element::Test);
        }
    }

    void userChoices()
    {
        SelectHeaderTypeComboBox box;
        QSignalSpy changed(&box, &SelectHeaderTypeComboBox::valueChanged);
        activate(box, u"From"_s);
        QCOMPARE(box.code(), u"\"from\""_s);
        QVERIFY(box.lineEdit()->isReadOnly());
        QVERIFY(changed.count() > 0);
        activate(box, QString());
        QVERIFY(!box.lineEdit()->isReadOnly());
        QTest::keyClicks(box.lineEdit(), u"X-Mine"_s);
        QCOMPARE(box.code(), u"\"X-Mine\""_s);
    }

    void multipleHeadersCancelled()
    {
        answerHeadersDialog({u"from"_s}, {}, QDialog::Rejected);
        SelectHeaderTypeComboBox box;
        QSignalSpy changed(&box, &SelectHeaderTypeComboBox::valueChanged);
        activate(box, kMultiple);
        QCOMPARE(box.lineEdit()->text(), QString());
        QCOMPARE(box.code(), QString());
    }

    // Ticked and typed headers come back as one list, typed names escaped, ready to write.
    void multipleHeadersAccepted()
    {
        answerHeadersDialog({u"to"_s, u"from"_s}, {u"X-A\"b"_s}, QDialog::Accepted);
        SelectHeaderTypeComboBox box;
        QSignalSpy changed(&box, &SelectHeaderTypeComboBox::valueChanged);
        activate(box, kMultiple);
        const QString expected = u"[ \"from\", \"to\", \"X-A\\\"b\" ]"_s;
        QCOMPARE(box.lineEdit()->text(), expected);
        QCOMPARE(box.code(), expected);
        QVERIFY(changed.count() > 0);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(u"header :is "_s + box.code() + u" \"v\""_s, QStringList(), ZSieveTest::SieveTools::Element::Test);

        // Opened again, the dialog shows what was chosen, the typed name after the map's.
        QStringList shown;
        answerHeadersDialog({}, {}, QDialog::Accepted, &shown);
        activate(box, kMultiple);
        QCOMPARE(shown, QStringList({u"From"_s, u"To"_s, u"X-A\"b"_s}));
        QCOMPARE(box.code(), expected);
    }

    void nothingTickedLeavesItEmpty()
    {
        answerHeadersDialog({}, {}, QDialog::Accepted);
        SelectHeaderTypeComboBox box;
        activate(box, kMultiple);
        QCOMPARE(box.lineEdit()->text(), QString());
        QCOMPARE(box.code(), QString());
    }

    void headersWidget()
    {
        SelectHeadersWidget list;
        const QMap<QString, QString> map{{QString(), QString()}, {u"from"_s, u"From"_s}, {u"to"_s, u"To"_s}};
        list.setListHeaders(map, {u"to"_s, u"X-Other"_s});
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(2)->text(), u"X-Other"_s);
        QCOMPARE(list.item(2)->checkState(), Qt::Checked);
        QCOMPARE(list.item(0)->checkState(), Qt::Unchecked);
        list.addNewHeader(u"from"_s);
        list.addNewHeader(u"From"_s);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.headers(), u"[ \"to\", \"X-Other\" ]"_s);
        list.item(1)->setCheckState(Qt::Unchecked);
        list.item(2)->setCheckState(Qt::Unchecked);
        QCOMPARE(list.headers(), QString());
    }

    void dialog()
    {
        QFile::remove(ZWindowStateSaver::stateConfigFile());
        {
            SelectHeadersDialog dialog;
            QCOMPARE(dialog.windowTitle(), u"Headers"_s);
            QCOMPARE(dialog.size(), QSize(400, 300));
            auto *add = dialog.findChild<QPushButton *>(u"addnewheader"_s);
            auto *newHeader = dialog.findChild<QLineEdit *>(u"newheader"_s);
            QVERIFY(add && newHeader);
            QVERIFY(!add->isEnabled());
            newHeader->setText(u"   "_s);
            QVERIFY(!add->isEnabled());
            newHeader->setText(u" X-New "_s);
            QVERIFY(add->isEnabled());
            add->click();
            QCOMPARE(newHeader->text(), QString());
            QCOMPARE(dialog.headers(), u"[ \"X-New\" ]"_s);
            dialog.show();
            dialog.resize(450, 320);
            dialog.hide();
        }
        QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
        QCOMPARE(state.value(u"SelectHeadersDialog/Size"_s).toSize(), QSize(450, 320));
    }
};

ZSIEVE_TEST_GUI_MAIN(SelectHeaderTypeComboBoxTest)
#include "tst_selectheadertypecombobox.moc"
