/*
 * Lets the user pick a script in the server tree and edit it in a separate window, one editor at a
 * time. takeOver stores the choice; an existing script is fetched first and opened by
 * slotGetResult, while a new one opens at once and empty. Tree and buttons are disabled as long as
 * the editor is open. OK uploads the text: success drops the editor and enables the tree again,
 * failure keeps both as they are. Results can arrive after a cancel or while another editor is
 * open, so they are matched against the latest fetch or the current editor.
 */
#include "managesievescriptsdialog.h"
#include "custommanagesievewidget.h"
#include "zsieveui_debug.h"

#include "sieveeditor.h"

#include "checkscriptjob.h"
#include "sieveimapaccountsettings.h"
#include "sievejob.h"

#include "zguiitem.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"
#include "zstateconfiggroup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ZSieveUi;

namespace
{
const char sizeGroup[] = "ManageSieveScriptsDialog";
const char sizeKey[] = "Size";
}

class ZSieveUi::ManageSieveScriptsDialogPrivate
{
public:
    ManageSieveWidget *treeWidget = nullptr;
    // Null while no editor is open. The editor has no parent, so dropEditor or the destructor has
    // to delete it.
    QPointer<SieveEditor> sieveEditor;
    QUrl currentURL;
    QStringList currentCapabilities;
    QStringList listOfIncludeFile;
    ZSieveCore::SieveImapAccountSettings sieveImapAccountSettings;
    QFrame *frame = nullptr;
    QPushButton *newScript = nullptr;
    QPushButton *editScript = nullptr;
    QPushButton *deleteScript = nullptr;
    QPushButton *deactivateScript = nullptr;
    bool isNewScript = false;
    // The active state that came with the fetched script, false for a new one; handed on to
    // uploads and syntax checks.
    bool wasActive = false;
    ScribaAutoGenerate::TextAutoGenerateManager *textAutoGenerateManager = nullptr;
    // Only compared: the fetch that may open an editor.
    ZManageSieve::SieveJob *latestFetch = nullptr;
    // Uploads whose result has not come yet, of this editor or of one cancelled meanwhile; a
    // job that ends without a result clears its entry itself.
    QList<QPointer<ZManageSieve::SieveJob>> uploads;
    // The last upload and its editor: that editor's OK waits for its result.
    QPointer<ZManageSieve::SieveJob> lastUpload;
    QPointer<SieveEditor> uploadingEditor;
};

ManageSieveScriptsDialog::ManageSieveScriptsDialog(ZSieveCore::SieveImapPasswordProvider *passwordProvider, QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<ManageSieveScriptsDialogPrivate>())
{
    setWindowTitle(i18nc("@title:window", "Manage Sieve Scripts"));
    // Clearing the modal flag resets the window modality, so this has to stand before
    // setWindowModality, not after it.
    setModal(false);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins({});
    mainLayout->setSpacing(0);
    d->frame = new QFrame(this);
    d->frame->setObjectName(QStringLiteral("frame"));
    mainLayout->addWidget(d->frame);
    auto frameLayout = new QVBoxLayout(d->frame);
    frameLayout->setSpacing(0);

    d->treeWidget = new CustomManageSieveWidget(passwordProvider, d->frame);
    d->treeWidget->setObjectName(QStringLiteral("managesievewidget"));
    frameLayout->addWidget(d->treeWidget);

    auto buttonLayout = new QHBoxLayout;
    frameLayout->addLayout(buttonLayout);
    d->newScript = new QPushButton(i18nc("create a new sieve script", "New…"), d->frame);
    d->newScript->setObjectName(QStringLiteral("newscript"));
    d->editScript = new QPushButton(i18n("Edit…"), d->frame);
    d->editScript->setObjectName(QStringLiteral("editscript"));
    d->deleteScript = new QPushButton(i18n("Delete"), d->frame);
    d->deleteScript->setObjectName(QStringLiteral("deletescript"));
    d->deactivateScript = new QPushButton(i18n("Deactivate"), d->frame);
    d->deactivateScript->setObjectName(QStringLiteral("deactivatescript"));
    auto close = new QPushButton(d->frame);
    ZGuiItem::assign(close, ZStandardGuiItem::close());
    close->setObjectName(QStringLiteral("close"));
    for (QPushButton *button : {d->newScript, d->editScript, d->deleteScript, d->deactivateScript, close}) {
        buttonLayout->addWidget(button);
    }

    connect(d->newScript, &QPushButton::clicked, d->treeWidget, &ManageSieveWidget::slotNewScript);
    connect(d->editScript, &QPushButton::clicked, d->treeWidget, &ManageSieveWidget::slotEditScript);
    connect(d->deleteScript, &QPushButton::clicked, d->treeWidget, &ManageSieveWidget::slotDeleteScript);
    connect(d->deactivateScript, &QPushButton::clicked, d->treeWidget, &ManageSieveWidget::slotDeactivateScript);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->treeWidget, &ManageSieveWidget::editScript, this, &ManageSieveScriptsDialog::slotEditScript);
    connect(d->treeWidget, &ManageSieveWidget::newScript, this, &ManageSieveScriptsDialog::slotNewScript);
    connect(d->treeWidget, &ManageSieveWidget::updateButtons, this, &ManageSieveScriptsDialog::slotUpdateButtons);

    // With no stored size the default of -1 by -1 comes back and the size hint is used; a stored
    // 800 by 600 is taken as it is.
    const QSize size = ZStateConfigGroup(QLatin1String(sizeGroup)).readEntry(QLatin1String(sizeKey), QSize(-1, -1)).toSize();
    resize(size.width() < 0 || size.height() < 0 ? sizeHint() : size);
}

ManageSieveScriptsDialog::~ManageSieveScriptsDialog()
{
    // The tree is a child widget and is destroyed after d, so no signal it sends then may still
    // reach a slot that uses d.
    disconnect(d->treeWidget, &ManageSieveWidget::updateButtons, this, &ManageSieveScriptsDialog::slotUpdateButtons);
    ZStateConfigGroup(QLatin1String(sizeGroup)).writeEntry(QLatin1String(sizeKey), size());
    disconnect(d->treeWidget, nullptr, this, nullptr);
    // Only a host deleting the dialog itself gets here with an editor open: nothing could
    // upload its text any more, so it does not stay on screen. Deleted at once: the host may
    // be ending its event loop.
    if (SieveEditor *editor = d->sieveEditor) {
        disconnect(editor, nullptr, this, nullptr);
        delete editor;
    }
}

// Reaches editors opened after this call; one already open keeps what it was given.
void ManageSieveScriptsDialog::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    d->textAutoGenerateManager = manager;
}

void ManageSieveScriptsDialog::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, for example on minimising, and does not
    // mean that the dialog was closed.
    if (!event->spontaneous()) {
        Q_EMIT finished();
    }
    QDialog::hideEvent(event);
}

void ManageSieveScriptsDialog::done(int result)
{
    // Close, Escape and the window's close all end here.
    if (mayClose()) {
        QDialog::done(result);
    }
}

// Decides whether closing may go on; when it returns true, the editor has already been dropped. A
// running upload refuses outright, changed text needs the user's consent, and an editor whose
// script equals its original goes without a question.
bool ManageSieveScriptsDialog::mayClose()
{
    // Jobs destroyed without a result have left null entries, which would otherwise block closing
    // for good.
    d->uploads.removeAll(nullptr);
    if (!d->uploads.isEmpty()) {
        ZMessageBox::information(this,
                                 i18n("The script is still being uploaded. The dialog can be closed once the upload has finished."),
                                 i18n("Manage Sieve Scripts"));
        return false;
    }
    if (!d->sieveEditor) {
        return true;
    }
    if (d->sieveEditor->script() != d->sieveEditor->originalScript()) {
        const int answer = ZMessageBox::warningTwoActions(this,
                                                          i18n("The script \"%1\" has changes that were not uploaded. Close the editor and discard them?",
                                                               d->currentURL.fileName(QUrl::FullyDecoded)),
                                                          i18n("Manage Sieve Scripts"),
                                                          ZGuiItem(i18nc("@action:button", "Discard Changes"), QStringLiteral("edit-delete")),
                                                          ZGuiItem(i18nc("@action:button", "Keep Editing"), QStringLiteral("document-edit")));
        if (answer != ZMessageBox::PrimaryAction) {
            // The message runs its own event loop, in which the editor can go away, so the pointer
            // is tested again.
            if (d->sieveEditor) {
                d->sieveEditor->raise();
                d->sieveEditor->activateWindow();
            }
            return false;
        }
    }
    dropEditor();
    d->currentURL.clear();
    return true;
}

void ManageSieveScriptsDialog::slotUpdateButtons(QTreeWidgetItem *)
{
    bool newScriptAction = false;
    bool editScriptAction = false;
    bool deleteScriptAction = false;
    bool desactivateScriptAction = false;
    d->treeWidget->enableDisableActions(newScriptAction, editScriptAction, deleteScriptAction, desactivateScriptAction);
    d->newScript->setEnabled(newScriptAction);
    d->editScript->setEnabled(editScriptAction);
    d->deleteScript->setEnabled(deleteScriptAction);
    d->deactivateScript->setEnabled(desactivateScriptAction);
}

// Keeps what the later steps need, since the editor may open only after a fetch has returned. A
// second choice before that overwrites the values of the first, which is why slotGetResult accepts
// just the latest fetch.
void ManageSieveScriptsDialog::takeOver(const ManageSieveWidget::ScriptInfo &info)
{
    d->currentURL = info.url;
    d->currentCapabilities = info.capabilities;
    d->sieveImapAccountSettings = info.accountSettings;
    d->listOfIncludeFile = info.scriptList;
}

void ManageSieveScriptsDialog::slotEditScript(const ManageSieveWidget::ScriptInfo &info)
{
    if (d->sieveEditor) {
        return;
    }
    takeOver(info);
    d->isNewScript = false;
    ZManageSieve::SieveJob *job = ZManageSieve::SieveJob::get(info.url);
    // Choosing A and then B before A has arrived leaves B's job here, so A's text is ignored and
    // B's opens the editor.
    d->latestFetch = job;
    connect(job, &ZManageSieve::SieveJob::result, this, &ManageSieveScriptsDialog::slotGetResult);
}

void ManageSieveScriptsDialog::slotNewScript(const ManageSieveWidget::ScriptInfo &info)
{
    if (d->sieveEditor) {
        return;
    }
    takeOver(info);
    d->isNewScript = true;
    // Forgets a fetch still under way. If its result came after the new script's editor was
    // cancelled, the test for an open editor alone would let it through, with currentURL already
    // cleared.
    d->latestFetch = nullptr;
    openEditor(QString(), false);
}

void ManageSieveScriptsDialog::slotGetResult(ZManageSieve::SieveJob *job, bool success, const QString &script, bool isActive)
{
    if (!success) {
        ZMessageBox::error(this, i18n("Retrieving the script failed.\nThe server responded:\n%1", job->errorString()), i18n("Sieve Error"));
        return;
    }
    if (job != d->latestFetch || d->sieveEditor) {
        return;
    }
    d->latestFetch = nullptr;
    openEditor(script, isActive);
}

void ManageSieveScriptsDialog::openEditor(const QString &script, bool isActive)
{
    setBrowsing(false);
    // Without a parent it is a window of its own and stays usable while the frame is disabled.
    d->sieveEditor = new SieveEditor;
    d->sieveEditor->setTextAutoGenerateManager(d->textAutoGenerateManager);
    d->sieveEditor->show();
    d->sieveEditor->setScriptName(d->currentURL.fileName(QUrl::FullyDecoded));
    d->sieveEditor->setSieveCapabilities(d->currentCapabilities);
    d->sieveEditor->setScript(script, true);
    d->sieveEditor->setSieveImapAccountSettings(d->sieveImapAccountSettings);
    d->sieveEditor->setListOfIncludeFile(d->listOfIncludeFile);
    connect(d->sieveEditor, &SieveEditor::okClicked, this, &ManageSieveScriptsDialog::slotSieveEditorOkClicked);
    connect(d->sieveEditor, &SieveEditor::cancelClicked, this, &ManageSieveScriptsDialog::slotSieveEditorCancelClicked);
    connect(d->sieveEditor, &SieveEditor::checkSyntax, this, &ManageSieveScriptsDialog::slotSieveEditorCheckSyntaxClicked);
    d->wasActive = isActive;
    // Stands after the setters so that filling in the script does not count as a change by the
    // user.
    d->sieveEditor->setModified(false);
}

void ManageSieveScriptsDialog::setBrowsing(bool browsing)
{
    // Tree and buttons: no refresh, rename or delete may pull the script from under an editor.
    d->frame->setEnabled(browsing);
}

// The pointer is cleared and the signals are cut first, so nothing from the dying editor reaches
// this dialog. Deletion is deferred because on cancel this runs inside a signal of that same
// editor.
void ManageSieveScriptsDialog::dropEditor()
{
    if (SieveEditor *editor = d->sieveEditor) {
        d->sieveEditor = nullptr;
        disconnect(editor, nullptr, this, nullptr);
        editor->hide();
        editor->deleteLater();
    }
}

void ManageSieveScriptsDialog::slotSieveEditorOkClicked()
{
    // A second OK from the same editor is ignored while its upload runs. If editor 1 was cancelled
    // during its upload, editor 2 differs from uploadingEditor and may upload at once.
    if (!d->sieveEditor || (d->lastUpload && d->uploadingEditor == d->sieveEditor)) {
        return;
    }
    // The dialog stays disabled until the upload has succeeded or the editor is cancelled.
    QPointer<SieveEditor> editor = d->sieveEditor.data();
    ZManageSieve::SieveJob *job = ZManageSieve::SieveJob::put(d->currentURL, d->sieveEditor->script(), d->wasActive, d->wasActive);
    d->uploads.append(job);
    d->lastUpload = job;
    d->uploadingEditor = editor;
    // The captured pointer turns null when the editor is deleted, so a late result does not touch
    // a dead one.
    connect(job, &ZManageSieve::SieveJob::result, this, [this, editor](ZManageSieve::SieveJob *job, bool success) {
        slotPutResult(editor, job, success);
    });
}

void ManageSieveScriptsDialog::slotPutResult(SieveEditor *editor, ZManageSieve::SieveJob *job, bool success)
{
    // The entry goes before the messages below, which run an event loop: mayClose, called in that
    // time, would still count the finished upload.
    d->uploads.removeAll(job);
    if (d->lastUpload == job) {
        d->lastUpload = nullptr;
    }
    // Only the editor that uploaded is dropped or shown again, never one opened since;
    // asked after the message, which may have been open a while.
    const auto ownEditor = [this, editor = QPointer<SieveEditor>(editor)] {
        // Without the first test a deleted editor would equal the null sieveEditor when none is
        // open.
        return editor && editor == d->sieveEditor;
    };
    if (success) {
        ZMessageBox::information(this, i18n("The Sieve script was successfully uploaded."), i18n("Sieve Script Upload"));
        if (ownEditor()) {
            dropEditor();
            d->currentURL.clear();
            setBrowsing(true);
        }
    } else {
        ZMessageBox::error(nullptr, i18n("Uploading the Sieve script failed.\nThe server responded:\n%1", job->errorString()), i18n("Sieve Error"));
        // The editor keeps its text and the tree stays disabled; lastUpload is already cleared, so
        // OK can start another upload.
        if (ownEditor()) {
            d->sieveEditor->show();
        }
    }
}

// Cancelling does not stop an upload under way. Its job stays in uploads, so mayClose refuses
// until the result has come, and slotPutResult then leaves a newer editor alone.
void ManageSieveScriptsDialog::slotSieveEditorCancelClicked()
{
    setBrowsing(true);
    dropEditor();
    d->currentURL.clear();
    if (d->isNewScript) {
        d->treeWidget->slotRefresh();
    }
}

void ManageSieveScriptsDialog::slotSieveEditorCheckSyntaxClicked()
{
    if (!d->sieveEditor) {
        return;
    }
    const QString script = d->sieveEditor->script();
    // An empty script is not sent, and neither a message nor resultDone follows.
    if (script.isEmpty()) {
        return;
    }
    d->sieveEditor->addNormalMessage(i18n("Uploading script to server for checking it, please wait…"));
    auto job = new ZSieveCore::CheckScriptJob(this);
    QPointer<SieveEditor> editor = d->sieveEditor.data();
    connect(job, &ZSieveCore::CheckScriptJob::finished, this, [this, editor](const QString &message, bool success) {
        slotCheckScriptFinished(editor, message, success);
    });
    job->setIsActive(d->wasActive);
    job->setOriginalScript(d->sieveEditor->originalScript());
    // The check gets the text as it was at the click; edits made while it runs are not part of the
    // verdict.
    job->setCurrentScript(script);
    job->setUrl(d->currentURL);
    job->start();
}

void ManageSieveScriptsDialog::slotCheckScriptFinished(SieveEditor *editor, const QString &message, bool success)
{
    // A verdict on an editor that is gone, or on another one's text, is dropped.
    if (!editor || editor != d->sieveEditor) {
        return;
    }
    if (success) {
        editor->addOkMessage(message);
    } else {
        editor->addFailedMessage(message);
    }
    editor->resultDone();
}
