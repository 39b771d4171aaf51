// The small platform pieces the rule widgets stand on: the Return-key catcher, modal dialogs
// through the answerer, the URL opener, dialog sizes in the state configuration, state colours.
#include "zlineediteventhandler.h"
#include "zmodalanswerer.h"
#include "zmodaldialog.h"
#include "zopenurljob.h"
#include "zstatefulbrush.h"
#include "zwindowstatesaver.h"
#include "ztestmain.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace
{
// Receives the URLs the desktop would open for the scheme it is registered for.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival. The test compares the whole list, so a URL delivered twice would
    // fail as well.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds this by the name given as a string, so it has to remain a slot called
    // "open" that takes one QUrl. Renaming it would still compile.
    void open(const QUrl &url)
    {
        opened << url;
    }
};
}

class ZRuleWidgetSupportTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The answerers installed below hold references to locals of their tests, so they must not
    // outlive the test that set them.
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    // Return in a caught field reaches the field's own signal but not the dialog's default button.
    void returnKeyStaysInTheField()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *caught = new QLineEdit(&dialog);
        auto *plain = new QLineEdit(&dialog);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
        layout->addWidget(caught);
        layout->addWidget(plain);
        layout->addWidget(buttons);
        // A dialog presses its default button when a field lets Return through. This makes Ok the
        // button that would wrongly accept.
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        // Only this field gets the catcher; the other one stays as the control case.
        ZLineEditEventHandler::catchReturnKey(caught);
        dialog.show();
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QSignalSpy returned(caught, &QLineEdit::returnPressed);

        QTest::keyClick(caught, Qt::Key_Return);
        QTest::keyClick(caught, Qt::Key_Enter);
        // Both Return and Enter must still give the field's own signal, one each, while the dialog
        // stays open.
        QCOMPARE(returned.count(), 2);
        QCOMPARE(accepted.count(), 0);
        // Text the validator refuses gives no returnPressed, as in a plain line edit.
        caught->setValidator(new QIntValidator(10, 99, caught));
        // With a range of 10 to 99 the text "1" is only the start of a valid number, so the input
        // is not acceptable and the count stays at 2.
        caught->setText(QStringLiteral("1"));
        QTest::keyClick(caught, Qt::Key_Return);
        QCOMPARE(returned.count(), 2);
        // The same key in a field without the catcher does accept: the test sees the difference.
        QTest::keyClick(plain, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
    }

    // The answerer gets the dialog itself, may fill it, and its answer is the result.
    void dialogAnsweredThroughTheSeam()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Pick"));
        auto *edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("field"));
        QList<ZModalAnswerer::Question> asked;
        ZModalAnswerer::install([&asked](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            // The dialog travels in the question's details as a QObject pointer, so an answerer
            // can find its children by name and fill them like a user.
            auto *shown = qobject_cast<QDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
            shown->findChild<QLineEdit *>(QStringLiteral("field"))->setText(QStringLiteral("typed"));
            return int(QDialog::Accepted);
        });
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QCOMPARE(ZModalDialog::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().kind, ZModalAnswerer::Kind::Dialog);
        QCOMPARE(asked.first().title, QStringLiteral("Pick"));
        QCOMPARE(edit->text(), QStringLiteral("typed"));
        // The answer has to end the dialog through its usual finish, so code connected to
        // accepted() also runs when no window was ever shown.
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void dialogDeletedWhileAskedIsRejected()
    {
        // The dialog is on the heap because the answerer deletes it; a local one would be
        // destroyed twice. The QPointer turns null at that moment.
        QPointer<QDialog> dialog = new QDialog;
        ZModalAnswerer::install([](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            delete question.details.value(QStringLiteral("dialog")).value<QObject *>();
            // The answer says Accepted, but the dialog is gone. exec() has to notice that after
            // the answerer returns and give Rejected without touching the dead object.
            return int(QDialog::Accepted);
        });
        QCOMPARE(ZModalDialog::exec(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog);
    }

    void noAnswerIsRejected()
    {
        QDialog dialog;
        ZModalAnswerer::install([](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
            // The optional is present but its QVariant is invalid, which is a refusal and not a
            // request to wait.
            return QVariant();
        });
        QCOMPARE(ZModalDialog::exec(&dialog), int(QDialog::Rejected));
    }

    void urlOpensInTheHandler()
    {
        UrlSink sink;
        // The registration is global and points at a local object, so it is removed again at the
        // end of the test, before the sink goes away.
        QDesktopServices::setUrlHandler(QStringLiteral("zsievetest"), &sink, "open");
        auto *job = new ZIO::OpenUrlJob(QUrl(QStringLiteral("zsievetest://host/page#x")));
        // Nothing here deletes the job. The guard shows that it deletes itself, which may happen
        // some time after the result and is therefore awaited further down.
        QPointer<ZIO::OpenUrlJob> guard(job);
        QSignalSpy result(job, &ZIO::OpenUrlJob::result);
        job->setErrorWindow(nullptr);
        job->start();
        // wait() notices only signals emitted after it is called, so the job has to report from
        // the event loop and not from within start().
        QVERIFY(result.wait(5000));
        QCOMPARE(result.first().first().toBool(), true);
        QCOMPARE(sink.opened, QList<QUrl>{QUrl(QStringLiteral("zsievetest://host/page#x"))});
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
        QDesktopServices::unsetUrlHandler(QStringLiteral("zsievetest"));
    }

    // No handler: the user is told, through the error box, which link failed.
    void urlThatCannotOpenIsShown()
    {
        QList<ZModalAnswerer::Question> asked;
        ZModalAnswerer::install([&asked](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            // Any valid answer closes the error box here. Without an answerer of its own the test
            // would meet the default one, and the text could not be recorded.
            return QVariant(1);
        });
        QWidget window;
        auto *job = new ZIO::OpenUrlJob(QUrl(QStringLiteral("zsievenohandler:nowhere")));
        QSignalSpy result(job, &ZIO::OpenUrlJob::result);
        job->setErrorWindow(&window);
        job->start();
        QVERIFY(result.wait(5000));
        QCOMPARE(result.first().first().toBool(), false);
        QCOMPARE(asked.count(), 1);
        // On failure the whole message is printed, so the text that lacked the link can be seen.
        QVERIFY2(asked.first().text.contains(QStringLiteral("zsievenohandler:nowhere")), qPrintable(asked.first().text));
    }

    void dialogSizeIsKept()
    {
        // A size left by an earlier run would win over the 400 by 300 default and break the first
        // check.
        QFile::remove(ZWindowStateSaver::stateConfigFile());
        {
            QDialog dialog;
            // The size is applied on construction, before the dialog is shown.
            new ZWindowStateSaver(&dialog, QStringLiteral("SomeDialog"), QSize(400, 300));
            QCOMPARE(dialog.size(), QSize(400, 300));
            dialog.show();
            dialog.resize(520, 333);
            // The dialog is hidden and then destroyed at the end of the block, so its last size
            // must have been stored before the file is read below.
            dialog.hide();
        }
        QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
        QCOMPARE(state.value(QStringLiteral("SomeDialog/Size")).toSize(), QSize(520, 333));
        QDialog again;
        new ZWindowStateSaver(&again, QStringLiteral("SomeDialog"), QSize(400, 300));
        // The stored 520 by 333 wins over the default passed here. A dialog of another name finds
        // no entry and gets its own default, so sizes are kept apart by name.
        QCOMPARE(again.size(), QSize(520, 333));
        QDialog other;
        new ZWindowStateSaver(&other, QStringLiteral("OtherDialog"), QSize(300, 200));
        QCOMPARE(other.size(), QSize(300, 200));
    }

    void negativeBackgroundDiffersFromNormal()
    {
        const QPalette palette;
        const QColor normal = ZStatefulBrush(ZColorScheme::View, ZColorScheme::NormalBackground).brush(palette).color();
        const QColor negative = ZStatefulBrush(ZColorScheme::View, ZColorScheme::NegativeBackground).brush(palette).color();
        // The normal state must add no tint of its own: it is exactly the palette's base colour.
        QCOMPARE(normal, palette.color(QPalette::Base));
        QVERIFY(negative != normal);
        // Only the reddish tendency is checked, not an exact shade, so the colour can be tuned
        // without touching the test.
        QVERIFY(negative.red() > negative.green());
    }
};

ZSIEVE_TEST_GUI_MAIN(ZRuleWidgetSupportTest)
#include "tst_zrulewidgetsupport.moc"
