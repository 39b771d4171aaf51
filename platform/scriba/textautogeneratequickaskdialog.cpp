/*
 * Sends one question at a time to the manager and appends the streamed pieces to a read-only
 * answer field. ask() is reached from the button, the Return key or a caller. It keeps the reply
 * in a QPointer that doubles as the busy flag: the reply deletes itself after it ends, which
 * clears the pointer and permits the next question. The reply's signals drive the status line, the
 * button and answerEnded().
 */
#include "textautogeneratequickaskdialog.h"
#include "textautogeneratemanager.h"

#include <zlocalizedstring.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ScribaAutoGenerate
{
TextAutoGenerateQuickAskDialog::TextAutoGenerateQuickAskDialog(TextAutoGenerateManager *manager, QWidget *parent)
    : QDialog(parent)
    , mManager(manager)
{
    setWindowTitle(i18nc("@title:window", "Quick Ask"));
    auto layout = new QVBoxLayout(this);
    auto askLayout = new QHBoxLayout;
    mPrompt = new QLineEdit(this);
    mPrompt->setObjectName(QStringLiteral("prompt"));
    mPrompt->setPlaceholderText(i18n("Ask a question…"));
    mPrompt->setClearButtonEnabled(true);
    askLayout->addWidget(mPrompt);
    mAskButton = new QPushButton(i18nc("@action:button", "Ask"), this);
    mAskButton->setObjectName(QStringLiteral("ask"));
    askLayout->addWidget(mAskButton);
    layout->addLayout(askLayout);

    mAnswer = new QPlainTextEdit(this);
    mAnswer->setObjectName(QStringLiteral("answer"));
    mAnswer->setReadOnly(true);
    layout->addWidget(mAnswer);
    mStatus = new QLabel(this);
    mStatus->setObjectName(QStringLiteral("status"));
    mStatus->setWordWrap(true);
    // The label shows server URLs and error messages, so markup in them must not be rendered.
    mStatus->setTextFormat(Qt::PlainText);
    layout->addWidget(mStatus);

    auto buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &TextAutoGenerateQuickAskDialog::close);
    layout->addWidget(buttons);

    connect(mAskButton, &QPushButton::clicked, this, &TextAutoGenerateQuickAskDialog::ask);
    connect(mPrompt, &QLineEdit::returnPressed, this, &TextAutoGenerateQuickAskDialog::ask);
    // Return still reaches ask() in this state, where the manager test makes it do nothing.
    if (!mManager) {
        mStatus->setText(i18n("No text generator is set up."));
        mAskButton->setEnabled(false);
    }
    resize(500, 400);
}

TextAutoGenerateQuickAskDialog::~TextAutoGenerateQuickAskDialog()
{
    // The reply belongs to the manager and would go on without the dialog, so a running question
    // is cancelled here.
    if (mReply) {
        mReply->abort();
    }
}

void TextAutoGenerateQuickAskDialog::setPrompt(const QString &prompt)
{
    mPrompt->setText(prompt);
}

QString TextAutoGenerateQuickAskDialog::prompt() const
{
    return mPrompt->text();
}

QString TextAutoGenerateQuickAskDialog::answer() const
{
    return mAnswer->toPlainText();
}

QString TextAutoGenerateQuickAskDialog::status() const
{
    return mStatus->text();
}

bool TextAutoGenerateQuickAskDialog::isAsking() const
{
    // The pointer clears when the reply is deleted, so this may still be true in a slot connected
    // to answerEnded().
    return !mReply.isNull();
}

void TextAutoGenerateQuickAskDialog::ask()
{
    // Trimming serves the test alone: a prompt of blanks is refused, while " why? " is sent with
    // its blanks.
    if (!mManager || mReply || mPrompt->text().trimmed().isEmpty()) {
        return;
    }
    mReply = mManager->ask(mPrompt->text());
    mAskButton->setEnabled(false);
    mStatus->setText(i18n("Asking %1…", mManager->serverUrl().toDisplayString()));
    // The previous answer stays until the new one starts to arrive.
    bool first = true;
    // The lambda is mutable because it changes its own copy of the flag, which starts afresh with
    // the next question. An answer without pieces leaves the old text in place.
    connect(mReply, &TextAutoGenerateReply::textReceived, this, [this, first](const QString &piece) mutable {
        if (first) {
            mAnswer->clear();
            first = false;
        }
        // The user may have clicked into the answer and moved the cursor; insertPlainText() would
        // then put the piece in the middle.
        mAnswer->moveCursor(QTextCursor::End);
        mAnswer->insertPlainText(piece);
    });
    connect(mReply, &TextAutoGenerateReply::finished, this, [this] {
        mStatus->clear();
        mAskButton->setEnabled(true);
        Q_EMIT answerEnded(true);
    });
    connect(mReply, &TextAutoGenerateReply::errorOccurred, this, [this](const QString &message) {
        mStatus->setText(message);
        mAskButton->setEnabled(true);
        Q_EMIT answerEnded(false);
    });
}
}
