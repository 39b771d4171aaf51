/*
 * Exercises the password dialog along both of its paths, then a permission lookup and an
 * error-text function. With an answerer installed, exec() turns the dialog into a question and
 * takes the user name and password from the reply; without one, the real dialog opens and a timer
 * callback fills and clicks it. Both paths begin with the same prepared dialog and must agree on
 * the outcome: accepting takes over the new values, cancelling leaves the old ones.
 */
#include "zauthorized.h"
#include "zioerror.h"
#include "zmodalanswerer.h"
#include "zpassworddialog.h"
#include "ztestmain.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

// The password dialog through the test seam and for real, the reveal permission and the
// error-text builder.
class ZPasswordDialogTest : public QObject
{
    Q_OBJECT

private:
    // The caller owns the dialog. The values "alice" and "old" are the ones the cancelled rows
    // expect to find unchanged, so a change here has to be matched in the test data.
    static std::unique_ptr<ZPasswordDialog> makeDialog()
    {
        auto dialog = std::make_unique<ZPasswordDialog>(nullptr, ZPasswordDialog::ShowUsernameLine | ZPasswordDialog::ShowKeepPassword);
        dialog->setUsername(QStringLiteral("alice"));
        dialog->setPassword(QStringLiteral("old"));
        dialog->setKeepPassword(true);
        dialog->setWindowTitle(QStringLiteral("Sieve Authentication Details"));
        dialog->addCommentLine(QString(), QStringLiteral("Please enter your details."));
        return dialog;
    }

private Q_SLOTS:
    // The answerer is static and the tests replace or remove it, so the refusing one is put back
    // after each of them.
    void cleanup()
    {
        ZSieveTest::TestEnvironment::installRefusingAnswerer();
    }

    void answered_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QVariantMap typed{{QStringLiteral("username"), QStringLiteral("bob")}, {QStringLiteral("password"), QStringLiteral("s3cret")}, {QStringLiteral("keep"), false}};
        QTest::newRow("accepted") << QVariant(typed) << false << int(QDialog::Accepted) << QStringLiteral("bob") << QStringLiteral("s3cret");
        // With a fixed user name the "bob" in the reply is ignored and "alice" stays, while the
        // password from the same reply is still taken.
        QTest::newRow("accepted, user name fixed") << QVariant(typed) << true << int(QDialog::Accepted) << QStringLiteral("alice") << QStringLiteral("s3cret");
        // An invalid QVariant is the refusal: exec() gives Rejected and neither value changes.
        QTest::newRow("cancelled") << QVariant() << false << int(QDialog::Rejected) << QStringLiteral("alice") << QStringLiteral("old");
    }

    void answered()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, readOnly);
        QFETCH(int, result);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QList<ZModalAnswerer::Question> asked;
        // Each question is recorded before it is answered, so the checks after exec() can look at
        // what was asked and that it was asked once.
        ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
            asked << question;
            return answer;
        });
        auto dialog = makeDialog();
        dialog->setUsernameReadOnly(readOnly);
        dialog->setRevealPasswordMode(ZPasswordDialog::RevealNever);
        QCOMPARE(dialog->exec(), result);
        QCOMPARE(dialog->username(), username);
        QCOMPARE(dialog->password(), password);
        QCOMPARE(asked.size(), 1);
        const ZModalAnswerer::Question question = asked.constFirst();
        QCOMPARE(question.kind, ZModalAnswerer::Kind::PasswordDialog);
        QCOMPARE(question.title, QStringLiteral("Sieve Authentication Details"));
        QCOMPARE(question.text, QStringLiteral("Please enter your details."));
        // The question carries the name the dialog had before the answer, so this is "alice" even
        // in the row where "bob" is accepted.
        QCOMPARE(question.details.value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
        QCOMPARE(question.details.value(QStringLiteral("revealMode")).toInt(), int(ZPasswordDialog::RevealNever));
        // The known password is not handed out with the question.
        for (const QVariant &value : question.details) {
            QVERIFY(value.toString() != QLatin1String("old"));
        }
    }

    void realDialog_data()
    {
        QTest::addColumn<int>("reveal");
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted, may reveal") << int(ZPasswordDialog::RevealOnRequest) << true;
        QTest::newRow("accepted, never reveals") << int(ZPasswordDialog::RevealNever) << true;
        QTest::newRow("cancelled") << int(ZPasswordDialog::RevealOnRequest) << false;
    }

    void realDialog()
    {
        QFETCH(int, reveal);
        QFETCH(bool, accept);
        // Without an answerer exec() has to open a real dialog.
        ZModalAnswerer::uninstall();
        auto dialog = makeDialog();
        dialog->setRevealPasswordMode(ZPasswordDialog::RevealPasswordMode(reveal));
        bool seen = false;
        // The timer is set before exec() blocks and fires inside the dialog's own event loop, when
        // the dialog is the active modal widget. The flag checked after exec() proves that the
        // callback got that far.
        QTimer::singleShot(0, this, [&] {
            auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(shown);
            seen = true;
            QCOMPARE(shown->windowTitle(), QStringLiteral("Sieve Authentication Details"));
            auto *user = shown->findChild<QLineEdit *>(QStringLiteral("usernameedit"));
            auto *pass = shown->findChild<QLineEdit *>(QStringLiteral("passwordedit"));
            QVERIFY(user && pass);
            QCOMPARE(pass->echoMode(), QLineEdit::Password);
            // The reveal action is looked up by name below the password field. It must exist for
            // RevealOnRequest and be absent, not merely disabled, for RevealNever.
            QCOMPARE(bool(pass->findChild<QAction *>(QStringLiteral("revealpassword"))), reveal == ZPasswordDialog::RevealOnRequest);
            user->setText(QStringLiteral("carol"));
            pass->setText(QStringLiteral("typed"));
            auto *buttons = shown->findChild<QDialogButtonBox *>();
            // The click ends the dialog's loop and lets exec() below return.
            buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QCOMPARE(dialog->exec(), accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(seen);
        // Both fields were edited in either case. After Cancel the getters must still give "alice"
        // and "old", so edits may reach the dialog's values only on acceptance.
        QCOMPARE(dialog->username(), accept ? QStringLiteral("carol") : QStringLiteral("alice"));
        QCOMPARE(dialog->password(), accept ? QStringLiteral("typed") : QStringLiteral("old"));
    }

    void revealPermission()
    {
        // With no entry in the configuration an action is allowed.
        QVERIFY(ZAuthorized::authorizeAction(QStringLiteral("lineedit_reveal_password")));
        {
            // The inner block destroys the QSettings object, which writes the value to disk before
            // the next lookup. The slash in the key separates the group "Action Restrictions" from
            // the entry name.
            QSettings settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zf6-globalsrc"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Action Restrictions/lineedit_reveal_password"), false);
        }
        // The same action was allowed a moment ago, so the first result must not be kept for later
        // calls. The next line shows that the entry restricts only the action it names.
        QVERIFY(!ZAuthorized::authorizeAction(QStringLiteral("lineedit_reveal_password")));
        QVERIFY(ZAuthorized::authorizeAction(QStringLiteral("something_else")));
    }

    void errorText()
    {
        QCOMPARE(ZIO::buildErrorString(ZIO::ErrorCannotAuthenticate, QStringLiteral("The server said no.")), QStringLiteral("Authorization failed.\nThe server said no."));
        // An empty detail must not leave a trailing line break behind the general message.
        QCOMPARE(ZIO::buildErrorString(ZIO::ErrorCannotAuthenticate, QString()), QStringLiteral("Authorization failed."));
        // For a code without a known message only the ending is checked: the detail must survive,
        // whatever text comes before it.
        QVERIFY(ZIO::buildErrorString(9999, QStringLiteral("detail")).endsWith(QStringLiteral("detail")));
    }
};

ZSIEVE_TEST_GUI_MAIN(ZPasswordDialogTest)

#include "tst_zpassworddialog.moc"
