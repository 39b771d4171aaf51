/*
 * Wraps a SieveEditorWidget in a dialog and decides when that dialog may close. The script and its
 * original live in the widget, and the setters, getters and message methods pass straight through
 * to it. OK only emits okClicked(), after a question if parts of the script would be lost, and
 * leaves closing to the host. Cancel and the window's close button first go through mayDiscard(),
 * and then each reports cancelClicked() by its own route.
 */
#include "sieveeditor.h"
#include "sieveeditorwidget.h"

#include <zlocalizedstring.h>
#include <zmessagebox.h>
#include <zwindowstatesaver.h>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZSieveUi
{
// Both pointers are only borrowed: the widgets belong to the dialog through their Qt parents.
class SieveEditorPrivate
{
public:
    SieveEditorWidget *mSieveEditorWidget = nullptr;
    QPushButton *mOkButton = nullptr;
};

namespace
{
// Whether the user lets a changed script go; an unchanged one goes without a question.
bool mayDiscard(SieveEditor *dialog)
{
    // Compares the texts and not a modified flag, so an edit that was typed and then taken back
    // closes without a question.
    if (dialog->script() == dialog->originalScript()) {
        return true;
    }
    // Only the explicit "Close Editor" answer lets the script go; any other result keeps the
    // dialog open.
    return ZMessageBox::warningTwoActions(dialog,
                                          i18n("Script is modified. Do you want to close editor?"),
                                          QString(),
                                          ZGuiItem(i18nc("@action:button", "Close Editor"), QStringLiteral("dialog-close")),
                                          ZGuiItem(i18nc("@action:button", "Do Not Close"), QStringLiteral("dialog-cancel")),
                                          QString(),
                                          ZMessageBox::Options(ZMessageBox::Notify) | ZMessageBox::Dangerous)
        == ZMessageBox::PrimaryAction;
}
}

SieveEditor::SieveEditor(QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<SieveEditorPrivate>())
{
    setWindowTitle(i18nc("@title:window", "Edit Sieve Script"));
    auto *layout = new QVBoxLayout(this);
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    d->mOkButton = buttonBox->button(QDialogButtonBox::Ok);
    d->mOkButton->setDefault(true);
    d->mOkButton->setShortcut(Qt::CTRL | Qt::Key_Return);
    connect(buttonBox, &QDialogButtonBox::accepted, this, [this]() {
        // An empty string means that nothing was lost, and the question is skipped. Otherwise any
        // answer but "Keep Without Them" returns before the signal, and editing goes on.
        const QString lost = d->mSieveEditorWidget->lostParts();
        if (!lost.isEmpty()
            && ZMessageBox::warningTwoActions(this,
                                              i18n("The rules could not hold all of the script, so the script they give lacks these parts:\n%1\n"
                                                   "Do you want to keep the script without them?",
                                                   lost),
                                              i18nc("@title:window", "Parts of the Script Are Lost"),
                                              ZGuiItem(i18nc("@action:button", "Keep Without Them")),
                                              ZGuiItem(i18nc("@action:button", "Continue Editing"), QStringLiteral("dialog-cancel")),
                                              QString(),
                                              ZMessageBox::Options(ZMessageBox::Notify) | ZMessageBox::Dangerous)
                   != ZMessageBox::PrimaryAction) {
            return;
        }
        // accept() is not called here, so the host can still refuse the script while the user's
        // text is on screen.
        Q_EMIT okClicked();
    });
    // The question belongs here because reject() itself asks nothing. A reject() called by the
    // host therefore closes the dialog at once, even with unsaved edits.
    connect(buttonBox, &QDialogButtonBox::rejected, this, [this]() {
        if (mayDiscard(this)) {
            reject();
        }
    });

    // The OK handler above reads this pointer on a click and not when it is connected, so it may
    // be set after that connect.
    d->mSieveEditorWidget = new SieveEditorWidget(true, this);
    connect(d->mSieveEditorWidget, &SieveEditorWidget::valueChanged, this, &SieveEditor::valueChanged);
    layout->addWidget(d->mSieveEditorWidget);
    layout->addWidget(buttonBox);
    // The widget decides whether OK can be pressed; the dialog has no rule of its own for it.
    connect(d->mSieveEditorWidget, &SieveEditorWidget::enableButtonOk, d->mOkButton, &QPushButton::setEnabled);
    // Only a cancel is reported: an accepted dialog is the host's own doing.
    connect(this, &QDialog::finished, this, [this](int result) {
        // reject() leads here through finished(), both for the Cancel button and for a host's
        // call.
        if (result == QDialog::Rejected) {
            Q_EMIT cancelClicked();
        }
    });
    connect(d->mSieveEditorWidget, &SieveEditorWidget::checkSyntax, this, &SieveEditor::checkSyntax);
    new ZWindowStateSaver(this, QStringLiteral("SieveEditor"), QSize(800, 600));
}

SieveEditor::~SieveEditor() = default;

bool SieveEditor::event(QEvent *e)
{
    // Escape would throw away the edits without a word.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        // QDialog answers Escape with reject(), which would skip mayDiscard(). Returning true ends
        // the handling before QDialog::event() sees the key. Both event types carry a QKeyEvent,
        // so the cast is valid.
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            e->ignore();
            return true;
        }
    }
    return QDialog::event(e);
}

void SieveEditor::closeEvent(QCloseEvent *e)
{
    if (!mayDiscard(this)) {
        e->ignore();
        return;
    }
    // The signal is emitted by hand because QDialog::closeEvent(), which would call reject() and
    // so emit finished(), is not called. Calling it as well would report the cancel twice.
    Q_EMIT cancelClicked();
    e->accept();
}

// Replaces the text in the widget; the dialog caches nothing, so script() gives the widget's
// current state.
void SieveEditor::setScript(const QString &script, bool clearUndoRedo)
{
    d->mSieveEditorWidget->setScript(script, clearUndoRedo);
}

QString SieveEditor::script() const
{
    return d->mSieveEditorWidget->script();
}

// This is the text that mayDiscard() measures changes against, so what it returns decides whether
// closing asks.
QString SieveEditor::originalScript() const
{
    return d->mSieveEditorWidget->originalScript();
}

// mayDiscard() does not consult this flag: marking an unchanged script as modified does not by
// itself bring up the question.
void SieveEditor::setModified(bool modified)
{
    d->mSieveEditorWidget->setModified(modified);
}

void SieveEditor::setScriptName(const QString &name)
{
    d->mSieveEditorWidget->setScriptName(name);
}

void SieveEditor::setDebugScript(const QString &debug)
{
    d->mSieveEditorWidget->setDebugScript(debug);
}

void SieveEditor::resultDone()
{
    d->mSieveEditorWidget->resultDone();
}

void SieveEditor::setSieveCapabilities(const QStringList &capabilities)
{
    d->mSieveEditorWidget->setSieveCapabilities(capabilities);
}

void SieveEditor::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account)
{
    d->mSieveEditorWidget->setSieveImapAccountSettings(account);
}

void SieveEditor::setListOfIncludeFile(const QStringList &listOfIncludeFile)
{
    d->mSieveEditorWidget->setListOfIncludeFile(listOfIncludeFile);
}

// The pointer is only handed on; the dialog neither keeps nor deletes the manager.
void SieveEditor::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    d->mSieveEditorWidget->setTextAutoGenerateManager(manager);
}

// Since okClicked() leaves the dialog open, a host can still report a failure here after the user
// pressed OK.
void SieveEditor::addFailedMessage(const QString &err)
{
    d->mSieveEditorWidget->addFailedMessage(err);
}

void SieveEditor::addOkMessage(const QString &msg)
{
    d->mSieveEditorWidget->addOkMessage(msg);
}

void SieveEditor::addNormalMessage(const QString &msg)
{
    d->mSieveEditorWidget->addNormalMessage(msg);
}
}
