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

ZPasswordDialog::ZPasswordDialog(QWidget *parent, DialogFlags flags)
    : mParent(parent)
    , mFlags(flags)
{
}

ZPasswordDialog::~ZPasswordDialog()
{
    // The typed password lives no longer than the dialog.
    mPassword.fill(QLatin1Char(' '));
}

void ZPasswordDialog::setRevealPasswordMode(RevealPasswordMode mode)
{
    mRevealMode = mode;
}

ZPasswordDialog::RevealPasswordMode ZPasswordDialog::revealPasswordMode() const
{
    return mRevealMode;
}

void ZPasswordDialog::setUsername(const QString &username)
{
    mUsername = username;
}

QString ZPasswordDialog::username() const
{
    return mUsername;
}

void ZPasswordDialog::setPassword(const QString &password)
{
    mPassword = password;
}

QString ZPasswordDialog::password() const
{
    return mPassword;
}

void ZPasswordDialog::setKeepPassword(bool keep)
{
    mKeep = keep;
}

bool ZPasswordDialog::keepPassword() const
{
    return mKeep;
}

void ZPasswordDialog::setPrompt(const QString &prompt)
{
    mPrompt = prompt;
}

QString ZPasswordDialog::prompt() const
{
    return mPrompt;
}

void ZPasswordDialog::setUsernameReadOnly(bool readOnly)
{
    mUsernameReadOnly = readOnly;
}

void ZPasswordDialog::setWindowTitle(const QString &title)
{
    mTitle = title;
}

QString ZPasswordDialog::windowTitle() const
{
    return mTitle;
}

void ZPasswordDialog::addCommentLine(const QString &label, const QString &comment)
{
    mComments.append({label, comment});
}

ZPasswordDialog::DialogFlags ZPasswordDialog::flags() const
{
    return mFlags;
}

int ZPasswordDialog::exec()
{
    QStringList comments;
    for (const auto &comment : std::as_const(mComments)) {
        comments << (comment.first.isEmpty() ? comment.second : comment.first + QLatin1Char(' ') + comment.second);
    }
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::PasswordDialog;
    question.title = mTitle;
    question.text = comments.join(QLatin1Char('\n'));
    // The password itself is never handed out with the question.
    question.details = {
        {QStringLiteral("username"), mUsername},
        {QStringLiteral("keep"), mKeep},
        {QStringLiteral("prompt"), mPrompt},
        {QStringLiteral("showUsername"), mFlags.testFlag(ShowUsernameLine)},
        {QStringLiteral("showKeepPassword"), mFlags.testFlag(ShowKeepPassword)},
        {QStringLiteral("usernameReadOnly"), mUsernameReadOnly},
        {QStringLiteral("revealMode"), int(mRevealMode)},
    };
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        if (answer->typeId() != QMetaType::QVariantMap) {
            return QDialog::Rejected;
        }
        const QVariantMap map = answer->toMap();
        if (mFlags.testFlag(ShowUsernameLine) && !mUsernameReadOnly) {
            mUsername = map.value(QStringLiteral("username"), mUsername).toString();
        }
        mPassword = map.value(QStringLiteral("password")).toString();
        mKeep = map.value(QStringLiteral("keep"), mKeep).toBool();
        return QDialog::Accepted;
    }
    if (!ZF6Private::canShowDialogs()) {
        return QDialog::Rejected;
    }
    return execReal();
}

int ZPasswordDialog::execReal()
{
    QDialog dialog(mParent);
    dialog.setWindowTitle(mTitle);
    auto *layout = new QVBoxLayout(&dialog);
    for (const auto &comment : std::as_const(mComments)) {
        auto *label = new QLabel(comment.first.isEmpty() ? comment.second : comment.first + QLatin1Char(' ') + comment.second, &dialog);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!mPrompt.isEmpty()) {
        auto *prompt = new QLabel(mPrompt, &dialog);
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
    }
    auto *form = new QFormLayout;
    layout->addLayout(form);
    QLineEdit *usernameEdit = nullptr;
    if (mFlags.testFlag(ShowUsernameLine)) {
        usernameEdit = new QLineEdit(mUsername, &dialog);
        usernameEdit->setObjectName(QStringLiteral("usernameedit"));
        usernameEdit->setReadOnly(mUsernameReadOnly);
        form->addRow(i18nc("@label:textbox", "Username:"), usernameEdit);
    }
    auto *passwordEdit = new QLineEdit(mPassword, &dialog);
    passwordEdit->setObjectName(QStringLiteral("passwordedit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    if (mRevealMode == RevealOnRequest) {
        QAction *reveal = passwordEdit->addAction(QIcon::fromTheme(QStringLiteral("visibility")), QLineEdit::TrailingPosition);
        reveal->setObjectName(QStringLiteral("revealpassword"));
        reveal->setCheckable(true);
        reveal->setToolTip(i18nc("@info:tooltip", "Show password"));
        QObject::connect(reveal, &QAction::toggled, passwordEdit, [passwordEdit](bool shown) {
            passwordEdit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        });
    }
    form->addRow(i18nc("@label:textbox", "Password:"), passwordEdit);
    QCheckBox *keepBox = nullptr;
    if (mFlags.testFlag(ShowKeepPassword)) {
        keepBox = new QCheckBox(i18nc("@option:check", "Remember password"), &dialog);
        keepBox->setObjectName(QStringLiteral("keeppassword"));
        keepBox->setChecked(mKeep);
        layout->addWidget(keepBox);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (usernameEdit && mUsername.isEmpty()) {
        usernameEdit->setFocus();
    } else {
        passwordEdit->setFocus();
    }

    const int result = dialog.exec();
    if (result == QDialog::Accepted) {
        if (usernameEdit) {
            mUsername = usernameEdit->text();
        }
        mPassword = passwordEdit->text();
        if (keepBox) {
            mKeep = keepBox->isChecked();
        }
    }
    return result;
}
