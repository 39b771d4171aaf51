/*
 * Exercises the description dialog without anyone at the screen. runDialog installs an answerer
 * that stands in for the user, runs the dialog modally and hands back the text a caller would end
 * up with. The data rows drive it with accepted and rejected results, while a separate test builds
 * the dialog directly and looks at its buttons. The answerer is shared state, so it has to be
 * installed before the dialog runs and replaced afterwards.
 */
#include "sievescriptdescriptiondialog.h"
#include "zmodalanswerer.h"
#include "zmodaldialog.h"
#include "ztestmain.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>


namespace
{
// Runs the dialog as a caller does; the answerer may edit the text and answers with code.
QString runDialog(const QString &initial, const std::function<void(QPlainTextEdit *)> &edit, int code, QString *title = nullptr)
{
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        if (title) {
            *title = question.title;
        }
        // The question carries the dialog as a QObject; if the cast gives null the edit is
        // skipped, and an accepted row then fails because the text is still "original".
        auto *dialog = qobject_cast<QDialog *>(question.details.value(QStringLiteral("dialog")).value<QObject *>());
        if (dialog && edit) {
            edit(dialog->findChild<QPlainTextEdit *>(QStringLiteral("description")));
        }
        return code;
    });
    QString text = initial;
    QPointer<ZSieveUi::SieveScriptDescriptionDialog> dialog = new ZSieveUi::SieveScriptDescriptionDialog;
    dialog->setDescription(text);
    // The description is read back on acceptance alone; after any other code the initial text is
    // returned as it was.
    if (ZModalDialog::exec(dialog) == QDialog::Accepted) {
        text = dialog->description();
    }
    delete dialog;
    // The lambda refers to this call's parameters, so it must be replaced before they go out of
    // scope.
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    return text;
}
}

// The description and comment editor.
class SieveScriptDescriptionDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("result");
        QTest::newRow("ok takes the text") << QStringLiteral("line one\nline two") << int(QDialog::Accepted) << QStringLiteral("line one\nline two");
        QTest::newRow("ok with an emptied editor") << QString() << int(QDialog::Accepted) << QString();
        // The editor holds "changed" when the dialog is rejected, yet the caller must still see
        // "original".
        QTest::newRow("cancel keeps the caller's text") << QStringLiteral("changed") << int(QDialog::Rejected) << QStringLiteral("original");
    }

    void answers()
    {
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, result);
        QString title;
        const QString text = runDialog(
            QStringLiteral("original"),
            [&](QPlainTextEdit *editor) {
                // Inside the lambda a failed check leaves the lambda only; the failure is still
                // recorded for the test.
                QVERIFY(editor);
                QCOMPARE(editor->toPlainText(), QStringLiteral("original"));
                editor->setPlainText(typed);
            },
            code,
            &title);
        QCOMPARE(text, result);
        QCOMPARE(title, QStringLiteral("Description"));
    }

    void okIsTheDefaultWithCtrlReturn()
    {
        // The shortcut map itself is the platform's; here the button must carry it.
        ZSieveUi::SieveScriptDescriptionDialog dialog;
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        QVERIFY(buttons->button(QDialogButtonBox::Cancel));
        // No modal loop runs here, so the click itself has to set the result.
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

ZSIEVE_TEST_GUI_MAIN(SieveScriptDescriptionDialogTest)
#include "tst_sievescriptdescriptiondialog.moc"
