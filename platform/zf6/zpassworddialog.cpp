/*
 * Asks for a password, optionally with a user name and a choice to remember it. The setters only
 * store values in the private object; exec() reads them, so they have to be called first. exec()
 * offers the question to ZModalAnswerer and falls back to execReal(), which builds a QDialog for
 * that one run. Both ways write the accepted values back into the same private object, where the
 * getters find them, and leave it unchanged on rejection.
 */
#include "zpassworddialog.h"
#include "zdialogsupport_p.h"
#include "zlocalizedstring.h"
#include "zmodalanswerer.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

class ZPasswordDialogPrivate
{
public:
    // Becomes null if the parent is destroyed before exec(), and the dialog then opens without a
    // parent.
    QPointer<QWidget> mParent;
    ZPasswordDialog::DialogFlags mFlags;
    ZPasswordDialog::RevealPasswordMode mRevealMode = ZPasswordDialog::RevealOnRequest;
    QString mUsername;
    QString mPassword;
    QString mPrompt;
    QString mTitle;
    QList<QPair<QString, QString>> mComments;
    bool mKeep = false;
    bool mUsernameReadOnly = false;
};

ZPasswordDialog::ZPasswordDialog(QWidget *parent, DialogFlags flags)
    : d(std::make_unique<ZPasswordDialogPrivate>())
{
    d->mParent = parent;
    d->mFlags = flags;
}

ZPasswordDialog::~ZPasswordDialog()
{
    // The typed password lives no longer than the dialog.
    d->mPassword.fill(QLatin1Char(' '));
}

void ZPasswordDialog::setRevealPasswordMode(RevealPasswordMode mode)
{
    d->mRevealMode = mode;
}

ZPasswordDialog::RevealPasswordMode ZPasswordDialog::revealPasswordMode() const
{
    return d->mRevealMode;
}

void ZPasswordDialog::setUsername(const QString &username)
{
    d->mUsername = username;
}

QString ZPasswordDialog::username() const
{
    return d->mUsername;
}

void ZPasswordDialog::setPassword(const QString &password)
{
    d->mPassword = password;
}

QString ZPasswordDialog::password() const
{
    return d->mPassword;
}

void ZPasswordDialog::setKeepPassword(bool keep)
{
    d->mKeep = keep;
}

bool ZPasswordDialog::keepPassword() const
{
    return d->mKeep;
}

void ZPasswordDialog::setPrompt(const QString &prompt)
{
    d->mPrompt = prompt;
}

QString ZPasswordDialog::prompt() const
{
    return d->mPrompt;
}

void ZPasswordDialog::setUsernameReadOnly(bool readOnly)
{
    d->mUsernameReadOnly = readOnly;
}

void ZPasswordDialog::setWindowTitle(const QString &title)
{
    d->mTitle = title;
}

QString ZPasswordDialog::windowTitle() const
{
    return d->mTitle;
}

// Lines are shown in the order they were added. An empty label is allowed and leaves the comment
// on its own.
void ZPasswordDialog::addCommentLine(const QString &label, const QString &comment)
{
    d->mComments.append({label, comment});
}

ZPasswordDialog::DialogFlags ZPasswordDialog::flags() const
{
    return d->mFlags;
}

// Returns QDialog::Accepted or Rejected. Without an answerer, and where dialogs cannot be shown,
// the result is Rejected.
int ZPasswordDialog::exec()
{
    QStringList comments;
    for (const auto &comment : std::as_const(d->mComments)) {
        // Label and comment are joined by one space: "Server:" and "mail" become "Server: mail".
        // With an empty label the space is left out too.
        comments << (comment.first.isEmpty() ? comment.second : comment.first + QLatin1Char(' ') + comment.second);
    }
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::PasswordDialog;
    question.title = d->mTitle;
    question.text = comments.join(QLatin1Char('\n'));
    // The password itself is never handed out with the question.
    question.details = {
        {QStringLiteral("username"), d->mUsername},
        {QStringLiteral("keep"), d->mKeep},
        {QStringLiteral("prompt"), d->mPrompt},
        {QStringLiteral("showUsername"), d->mFlags.testFlag(ShowUsernameLine)},
        {QStringLiteral("showKeepPassword"), d->mFlags.testFlag(ShowKeepPassword)},
        {QStringLiteral("usernameReadOnly"), d->mUsernameReadOnly},
        {QStringLiteral("revealMode"), int(d->mRevealMode)},
    };
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        // Only a map accepts the dialog. An invalid QVariant, which ask() returns after a timeout,
        // ends here as a cancel, before any stored value is changed.
        if (answer->typeId() != QMetaType::QVariantMap) {
            return QDialog::Rejected;
        }
        const QVariantMap map = answer->toMap();
        // The name is taken only if the user could have edited it in the real dialog, so a hidden
        // or read-only name survives whatever the map holds.
        if (d->mFlags.testFlag(ShowUsernameLine) && !d->mUsernameReadOnly) {
            d->mUsername = map.value(QStringLiteral("username"), d->mUsername).toString();
        }
        // A map without "password" clears a password set earlier, while a missing "username" or
        // "keep" leaves the current value in place.
        d->mPassword = map.value(QStringLiteral("password")).toString();
        d->mKeep = map.value(QStringLiteral("keep"), d->mKeep).toBool();
        return QDialog::Accepted;
    }
    if (!ZF6Private::canShowDialogs()) {
        return QDialog::Rejected;
    }
    return execReal();
}

// Stacks comments, prompt, input fields, check box and buttons from top to bottom. The dialog
// lives on the stack and owns its widgets, so they are gone when this returns and their values
// must be copied out before.
int ZPasswordDialog::execReal()
{
    QDialog dialog(d->mParent);
    dialog.setWindowTitle(d->mTitle);
    auto *layout = new QVBoxLayout(&dialog);
    for (const auto &comment : std::as_const(d->mComments)) {
        auto *label = new QLabel(comment.first.isEmpty() ? comment.second : comment.first + QLatin1Char(' ') + comment.second, &dialog);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!d->mPrompt.isEmpty()) {
        auto *prompt = new QLabel(d->mPrompt, &dialog);
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
    }
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // Stays null when the flag is off; the focus choice and the copying back below test it.
    // keepBox works the same way.
    QLineEdit *usernameEdit = nullptr;
    if (d->mFlags.testFlag(ShowUsernameLine)) {
        usernameEdit = new QLineEdit(d->mUsername, &dialog);
        usernameEdit->setObjectName(QStringLiteral("usernameedit"));
        usernameEdit->setReadOnly(d->mUsernameReadOnly);
        form->addRow(i18nc("@label:textbox", "Username:"), usernameEdit);
    }
    auto *passwordEdit = new QLineEdit(d->mPassword, &dialog);
    passwordEdit->setObjectName(QStringLiteral("passwordedit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // Only this mode adds the button; in any other the text stays masked for the whole run.
    if (d->mRevealMode == RevealOnRequest) {
        QAction *reveal = passwordEdit->addAction(QIcon::fromTheme(QStringLiteral("visibility")), QLineEdit::TrailingPosition);
        reveal->setObjectName(QStringLiteral("revealpassword"));
        reveal->setCheckable(true);
        reveal->setToolTip(i18nc("@info:tooltip", "Show password"));
        // The line edit is the context object, so the connection ends with it and the captured
        // pointer is not used afterwards.
        QObject::connect(reveal, &QAction::toggled, passwordEdit, [passwordEdit](bool shown) {
            passwordEdit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        });
    }
    form->addRow(i18nc("@label:textbox", "Password:"), passwordEdit);
    QCheckBox *keepBox = nullptr;
    if (d->mFlags.testFlag(ShowKeepPassword)) {
        keepBox = new QCheckBox(i18nc("@option:check", "Remember password"), &dialog);
        keepBox->setObjectName(QStringLiteral("keeppassword"));
        keepBox->setChecked(d->mKeep);
        layout->addWidget(keepBox);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Focus starts in the first field that needs typing: the user name if it is shown and still
    // empty, otherwise the password.
    if (usernameEdit && d->mUsername.isEmpty()) {
        usernameEdit->setFocus();
    } else {
        passwordEdit->setFocus();
    }

    const int result = dialog.exec();
    // After a cancel the typed values are dropped and the getters keep returning what was set
    // before.
    if (result == QDialog::Accepted) {
        if (usernameEdit) {
            d->mUsername = usernameEdit->text();
        }
        d->mPassword = passwordEdit->text();
        // Without a check box the keep setting stays as setKeepPassword() left it.
        if (keepBox) {
            d->mKeep = keepBox->isChecked();
        }
    }
    return result;
}
