/*
 * Drives the header box of a condition, and the dialog it opens for several headers, the way a
 * user would. Tests pick entries through activate(), type into the line edit, and read the Sieve
 * argument back with code(). The dialog is modal, so its answer has to be installed with
 * answerHeadersDialog() before the entry that opens it is picked, and cleanup() takes that answer
 * away again. The last tests use the list widget and the dialog directly, down to the window size
 * that is stored.
 */
#include "sievetools.h"
#include "widgets/selectheadertypecombobox.h"
#include "zmodalanswerer.h"
#include "zwindowstatesaver.h"
#include "ztestmain.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

using ZSieveUi::SelectHeadersDialog;
using ZSieveUi::SelectHeadersWidget;
using ZSieveUi::SelectHeaderTypeComboBox;

namespace
{
// The text of the last entry, which the tests also use to find it, so it must match the box
// character for character, including the ellipsis.
const QString kMultiple = QStringLiteral("Select multiple headers…");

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
    // Setting the index from code does not emit the signals of a user's choice, so they are sent
    // by hand, after the index has changed, so that slots see the new entry as current. An empty
    // text finds the empty first entry. If the text is not in the box, the check fails and no
    // signal is sent.
    const int index = box.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box.setCurrentIndex(index);
    Q_EMIT box.textActivated(text);
    Q_EMIT box.activated(index);
}

// What the user's click or tab does before typing.
bool giveFocus(QWidget &widget)
{
    // A widget gets the keyboard focus just when its window is active, so the order is show,
    // activate, wait, focus. The result is false if the window never becomes active.
    widget.show();
    widget.activateWindow();
    if (!QTest::qWaitForWindowActive(&widget)) {
        return false;
    }
    widget.setFocus(Qt::TabFocusReason);
    return widget.hasFocus();
}

// Answers the headers dialog: ticks the named headers, types the new ones, then gives result.
void answerHeadersDialog(const QStringList &tick, const QStringList &add, int result, QStringList *shownNames = nullptr)
{
    // The function returns at once, and the lambda runs later, when the dialog opens. It therefore
    // holds copies of its arguments. shownNames is copied as a pointer, so the list behind it must
    // still exist when the dialog is answered.
    ZModalAnswerer::install([=](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        auto *dialog = qobject_cast<SelectHeadersDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
        // Another kind of question, or a dialog without the expected children, gets an empty
        // answer.
        if (!dialog) {
            return QVariant();
        }
        auto *list = dialog->findChild<SelectHeadersWidget *>(QStringLiteral("listwidget"));
        auto *newHeader = dialog->findChild<QLineEdit *>(QStringLiteral("newheader"));
        if (!list || !newHeader) {
            return QVariant();
        }
        for (int i = 0; i < list->count(); ++i) {
            // Recorded before this item is ticked below, so shownNames holds what was checked when
            // the dialog opened and not what this answer adds.
            if (shownNames && list->item(i)->checkState() == Qt::Checked) {
                shownNames->append(list->item(i)->text());
            }
            // The items show a label such as "From" and keep the header name "from" under this
            // role, so tick takes header names while shownNames receives labels.
            if (tick.contains(list->item(i)->data(Qt::UserRole + 1).toString())) {
                list->item(i)->setCheckState(Qt::Checked);
            }
        }
        for (const QString &name : add) {
            QTest::keyClicks(newHeader, name);
            // Return in the field adds the typed header, so the field is ready for the next name.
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
        // Qt Test calls this after each test function and data row, so an installed answer cannot
        // reach a later test.
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void items()
    {
        SelectHeaderTypeComboBox headers(false);
        QCOMPARE(itemTexts(headers),
                 QStringList({QString(),
                              QStringLiteral("Content type"),
                              QStringLiteral("Date"),
                              QStringLiteral("Message Id"),
                              QStringLiteral("Reply To"),
                              QStringLiteral("Resent From"),
                              QStringLiteral("Resent To"),
                              QStringLiteral("Bcc"),
                              QStringLiteral("Cc"),
                              QStringLiteral("From"),
                              QStringLiteral("Sender"),
                              QStringLiteral("Subject"),
                              QStringLiteral("To"),
                              kMultiple}));
        QVERIFY(headers.isEditable());
        QCOMPARE(headers.currentIndex(), 0);
        // The items are what addItem() makes, one by one: the names under Qt::UserRole, none
        // for the last entry, the same flags and nothing else.
        QComboBox oneByOne;
        // Stops before the last entry, which is added below without data.
        for (int i = 0; i + 1 < headers.count(); ++i) {
            oneByOne.addItem(headers.itemText(i), headers.itemData(i));
        }
        oneByOne.addItem(kMultiple);
        // The empty first entry carries an empty string, whereas the last entry carries no data at
        // all. That tells "no header" from the entry that opens the dialog.
        QCOMPARE(headers.itemData(0), QVariant(QString()));
        QCOMPARE(headers.itemData(9).toString(), QStringLiteral("from"));
        QVERIFY(!headers.itemData(headers.count() - 1).isValid());
        for (int i = 0; i < headers.count(); ++i) {
            QCOMPARE(headers.model()->itemData(headers.model()->index(i, 0)), oneByOne.model()->itemData(oneByOne.model()->index(i, 0)));
            QCOMPARE(headers.model()->flags(headers.model()->index(i, 0)), oneByOne.model()->flags(oneByOne.model()->index(i, 0)));
        }
        QCOMPARE(headers.model()->columnCount(), 1);
        // Envelope parts are only from and to: Pigeonhole refuses the others.
        SelectHeaderTypeComboBox envelope(true);
        QCOMPARE(itemTexts(envelope), QStringList({QString(), QStringLiteral("From"), QStringLiteral("To"), kMultiple}));
    }

    void code_data()
    {
        // setCode is what a loaded rule passes in, shown the text in the line edit, and code what
        // is written back. readOnly is true for entries that are not free text.
        QTest::addColumn<QString>("setCode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("code");
        QTest::newRow("known header") << QStringLiteral("subject") << QStringLiteral("Subject") << true << QStringLiteral("\"subject\"");
        // Header names are looked up with their case. "Subject" is not the stored name "subject",
        // so it is kept as typed and stays editable, although it looks the same as the row above.
        QTest::newRow("other case stays free text") << QStringLiteral("Subject") << QStringLiteral("Subject") << false << QStringLiteral("\"Subject\"");
        QTest::newRow("free text") << QStringLiteral("X-Spam-Flag") << QStringLiteral("X-Spam-Flag") << false << QStringLiteral("\"X-Spam-Flag\"");
        QTest::newRow("quote and backslash escaped") << QStringLiteral("a\"b\\c") << QStringLiteral("a\"b\\c") << false << QStringLiteral("\"a\\\"b\\\\c\"");
        QTest::newRow("list") << QStringLiteral("[ \"from\", \"cc\" ]") << QStringLiteral("[ \"from\", \"cc\" ]") << true << QStringLiteral("[ \"from\", \"cc\" ]");
        // The leading bracket is enough to lock the line edit, but the text is no valid list and
        // so is written as one quoted string.
        QTest::newRow("bracket that is no list") << QStringLiteral("[x") << QStringLiteral("[x") << true << QStringLiteral("\"[x\"");
        // No header gives no code at all, not even a pair of quotes, and code() skips the compile
        // check for it.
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
            ZSIEVE_VERIFY_ELEMENT_COMPILES(QStringLiteral("header :is ") + code + QStringLiteral(" \"v\""), QStringList(), ZSieveTest::SieveTools::Element::Test);
        }
        // Filled before it is seen, as a loaded rule is: it appears with the clear button its
        // entry needs, and keeps it in step afterwards.
        box.show();
        QCOMPARE(box.lineEdit()->isClearButtonEnabled(), !readOnly);
        // Switches to the opposite kind of entry: a locked row gets free text and a free row gets
        // a known header. The button must then be the reverse of before, so the last comparison is
        // with readOnly itself.
        box.setCode(readOnly ? QStringLiteral("X-Other") : QStringLiteral("from"));
        QCOMPARE(box.lineEdit()->isClearButtonEnabled(), readOnly);
    }

    // The completion over the items comes with the first focus, before anything is typed.
    void completesTypedNames()
    {
        SelectHeaderTypeComboBox box;
        QVERIFY(giveFocus(box));
        QTest::keyClicks(box.lineEdit(), QStringLiteral("sub"));
        // The match ignores case: "sub" finds the entry "Subject", keeps the letters as typed and
        // adds "ject". The added part is selected, so further typing replaces it.
        QCOMPARE(box.lineEdit()->text(), QStringLiteral("subject"));
        QCOMPARE(box.lineEdit()->selectedText(), QStringLiteral("ject"));
    }

    // What a host sets up before the first focus is what the box has after it, and one box's
    // model reaches no other box.
    void completionGivenBeforeFocus()
    {
        SelectHeaderTypeComboBox own;
        // Set before the first focus, when the box would otherwise get its own completion.
        // Afterwards the same object must still be there.
        auto *completer = new QCompleter(QStringList{QStringLiteral("X-Own")}, &own);
        own.setCompleter(completer);
        QVERIFY(giveFocus(own));
        QCOMPARE(own.completer(), completer);

        SelectHeaderTypeComboBox other;
        SelectHeaderTypeComboBox modelled;
        QStringListModel model({QStringLiteral("X-Mailer")});
        modelled.setModel(&model);
        // Having no completer yet is fine for the untouched box. It just must not have one that
        // works on the model given to its neighbour.
        QVERIFY(!other.completer() || other.completer()->model() != &model);
        QVERIFY(giveFocus(modelled));
        QTest::keyClicks(modelled.lineEdit(), QStringLiteral("X-M"));
        QCOMPARE(modelled.lineEdit()->text(), QStringLiteral("X-Mailer"));

        // A box made plain is shown and focused without a line edit or a completion.
        SelectHeaderTypeComboBox plain;
        plain.setEditable(false);
        // Qt warns when a completer is set on a box that cannot be edited. From this line on, such
        // a warning fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QCompleter")));
        QVERIFY(giveFocus(plain));
    }

    void userChoices()
    {
        SelectHeaderTypeComboBox box;
        QSignalSpy changed(&box, &SelectHeaderTypeComboBox::valueChanged);
        activate(box, QStringLiteral("From"));
        // The box shows the label "From", but the code is made from the header name stored with
        // the entry.
        QCOMPARE(box.code(), QStringLiteral("\"from\""));
        QVERIFY(box.lineEdit()->isReadOnly());
        QVERIFY(changed.count() > 0);
        // Picking the empty entry is the way back from a fixed header to free text, so the line
        // edit must accept typing again.
        activate(box, QString());
        QVERIFY(!box.lineEdit()->isReadOnly());
        QTest::keyClicks(box.lineEdit(), QStringLiteral("X-Mine"));
        QCOMPARE(box.code(), QStringLiteral("\"X-Mine\""));
    }

    void multipleHeadersCancelled()
    {
        // The answer ticks a header before it rejects the dialog, to show that a cancelled choice
        // is dropped.
        answerHeadersDialog({QStringLiteral("from")}, {}, QDialog::Rejected);
        SelectHeaderTypeComboBox box;
        QSignalSpy changed(&box, &SelectHeaderTypeComboBox::valueChanged);
        activate(box, kMultiple);
        // The text of the entry that opened the dialog must not remain in the line edit, where it
        // would pass for a header name.
        QCOMPARE(box.lineEdit()->text(), QString());
        QCOMPARE(box.code(), QString());
    }

    // Ticked and typed headers come back as one list, typed names escaped, ready to write.
    void multipleHeadersAccepted()
    {
        answerHeadersDialog({QStringLiteral("to"), QStringLiteral("from")}, {QStringLiteral("X-A\"b")}, QDialog::Accepted);
        SelectHeaderTypeComboBox box;
        QSignalSpy changed(&box, &SelectHeaderTypeComboBox::valueChanged);
        activate(box, kMultiple);
        // The order is that of the dialog's list and not that of the ticks: "to" was named first,
        // yet "from" comes first, and typed names follow at the end. The quote in the typed name
        // is escaped in the list.
        const QString expected = QStringLiteral("[ \"from\", \"to\", \"X-A\\\"b\" ]");
        QCOMPARE(box.lineEdit()->text(), expected);
        QCOMPARE(box.code(), expected);
        QVERIFY(changed.count() > 0);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(QStringLiteral("header :is ") + box.code() + QStringLiteral(" \"v\""), QStringList(), ZSieveTest::SieveTools::Element::Test);

        // Opened again, the dialog shows what was chosen, the typed name after the map's.
        QStringList shown;
        // This answer ticks nothing and accepts, so the headers that come back are those the
        // dialog checked by itself from the current list. shown is filled while activate() runs.
        answerHeadersDialog({}, {}, QDialog::Accepted, &shown);
        activate(box, kMultiple);
        QCOMPARE(shown, QStringList({QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("X-A\"b")}));
        QCOMPARE(box.code(), expected);
    }

    void nothingTickedLeavesItEmpty()
    {
        // An accepted dialog without ticks must give empty text, because "[ ]" would not be valid
        // Sieve.
        answerHeadersDialog({}, {}, QDialog::Accepted);
        SelectHeaderTypeComboBox box;
        activate(box, kMultiple);
        QCOMPARE(box.lineEdit()->text(), QString());
        QCOMPARE(box.code(), QString());
    }

    void headersWidget()
    {
        SelectHeadersWidget list;
        // The entry with the empty name, which stands for no header, must not become an item. So
        // the two named headers and the selected X-Other, which the map lacks, make three, in the
        // order from, to, X-Other.
        const QMap<QString, QString> map{{QString(), QString()}, {QStringLiteral("from"), QStringLiteral("From")}, {QStringLiteral("to"), QStringLiteral("To")}};
        list.setListHeaders(map, {QStringLiteral("to"), QStringLiteral("X-Other")});
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(2)->text(), QStringLiteral("X-Other"));
        QCOMPARE(list.item(2)->checkState(), Qt::Checked);
        QCOMPARE(list.item(0)->checkState(), Qt::Unchecked);
        // Neither the name nor the label of a known header adds a second item, and the existing
        // one does not get ticked by it: "from" is still missing from the list that headers()
        // returns.
        list.addNewHeader(QStringLiteral("from"));
        list.addNewHeader(QStringLiteral("From"));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.headers(), QStringLiteral("[ \"to\", \"X-Other\" ]"));
        list.item(1)->setCheckState(Qt::Unchecked);
        list.item(2)->setCheckState(Qt::Unchecked);
        // With nothing ticked the result is an empty string and not an empty pair of brackets.
        QCOMPARE(list.headers(), QString());
    }

    void dialog()
    {
        // A size stored by an earlier run would replace the default of 400 by 300 that is checked
        // below.
        QFile::remove(ZWindowStateSaver::stateConfigFile());
        {
            SelectHeadersDialog dialog;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Headers"));
            QCOMPARE(dialog.size(), QSize(400, 300));
            auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addnewheader"));
            auto *newHeader = dialog.findChild<QLineEdit *>(QStringLiteral("newheader"));
            QVERIFY(add && newHeader);
            QVERIFY(!add->isEnabled());
            // Spaces alone are not a name, so the button stays off. Around a name they are
            // dropped: " X-New " is added as X-New.
            newHeader->setText(QStringLiteral("   "));
            QVERIFY(!add->isEnabled());
            newHeader->setText(QStringLiteral(" X-New "));
            QVERIFY(add->isEnabled());
            add->click();
            // Adding empties the field for the next name, and the new header is ticked at once, as
            // headers() shows.
            QCOMPARE(newHeader->text(), QString());
            QCOMPARE(dialog.headers(), QStringLiteral("[ \"X-New\" ]"));
            dialog.show();
            // Resized while visible to a size that differs from the default, so the stored value
            // can come from this step alone.
            dialog.resize(450, 320);
            dialog.hide();
        }
        // Read after the inner block has ended, when the dialog is hidden and destroyed and its
        // size must have been stored.
        QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
        QCOMPARE(state.value(QStringLiteral("SelectHeadersDialog/Size")).toSize(), QSize(450, 320));
    }
};

// Focus, key events and the modal dialog need the GUI variant of main.
ZSIEVE_TEST_GUI_MAIN(SelectHeaderTypeComboBoxTest)
#include "tst_selectheadertypecombobox.moc"
