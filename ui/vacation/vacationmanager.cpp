/*
 * Checks accounts through one MultiImapVacationManager, relays the states it reports and runs the
 * edit dialog. A report arrives in slotScriptActive, which may ask the user and go on to
 * slotEditVacation. One dialog is held at a time: its OK leads to slotDialogOk, which starts the
 * upload jobs and then closes it, and its cancel leads straight to closeDialog.
 */
#include "vacationmanager.h"
#include "multiimapvacationdialog.h"

#include "multiimapvacationmanager.h"
#include "vacationcreatescriptjob.h"
#include "zguiitem.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"

#include <QPointer>
#include <QWidget>

using namespace ZSieveUi;

namespace ZSieveUi
{
class VacationManagerPrivate
{
public:
    explicit VacationManagerPrivate(VacationManager *manager)
        : q(manager)
    {
    }

    void slotScriptActive(bool active, const QString &serverName);
    void slotDialogOk();
    void closeDialog();

    VacationManager *const q;
    QWidget *mWidget = nullptr;
    // Null while no dialog is held, which is how slotEditVacation chooses between raising and
    // creating one. The QPointer also clears itself if the dialog is destroyed elsewhere, for
    // example along with its parent widget.
    QPointer<MultiImapVacationDialog> mMultiImapVacationDialog;
    QPointer<ZSieveCore::MultiImapVacationManager> mCheckVacationManager;
    bool mQuestionAsked = false;
};
}

VacationManager::VacationManager(ZSieveCore::SieveImapPasswordProvider *passwordProvider, QWidget *parent)
    : QObject(parent)
    , d(std::make_unique<VacationManagerPrivate>(this))
{
    d->mWidget = parent;
    d->mCheckVacationManager = new ZSieveCore::MultiImapVacationManager(passwordProvider, this);
    connect(d->mCheckVacationManager, &ZSieveCore::MultiImapVacationManager::scriptActive, this, [this](bool active, const QString &serverName) {
        d->slotScriptActive(active, serverName);
    });
}

VacationManager::~VacationManager() = default;

void VacationManager::checkVacation()
{
    d->mCheckVacationManager->checkVacation();
}

void VacationManagerPrivate::slotScriptActive(bool active, const QString &serverName)
{
    // Emitted ahead of the guard, so listeners also get inactive states and later reports. With
    // two active reports in a row, both are relayed but only the first asks.
    Q_EMIT q->updateVacationScriptStatus(active, serverName);
    if (!active || mQuestionAsked) {
        return;
    }
    // Set before the question: reports that arrive while it is shown ask nothing.
    mQuestionAsked = true;
    const ZMessageBox::ButtonCode answer = ZMessageBox::questionTwoActions(nullptr,
                                                                           i18n("There is still an active out-of-office reply configured.\nDo you want to edit it?"),
                                                                           i18n("Out-of-office reply still active"),
                                                                           ZGuiItem(i18n("Edit"), QStringLiteral("document-properties")),
                                                                           ZGuiItem(i18n("Ignore"), QStringLiteral("dialog-cancel")));
    if (answer == ZMessageBox::PrimaryAction) {
        q->slotEditVacation(serverName);
    }
}

void VacationManager::slotEditVacation(const QString &serverName)
{
    if (d->mMultiImapVacationDialog) {
        d->mMultiImapVacationDialog->show();
        d->mMultiImapVacationDialog->raise();
        d->mMultiImapVacationDialog->activateWindow();
    } else {
        d->mMultiImapVacationDialog = new MultiImapVacationDialog(d->mCheckVacationManager, d->mWidget);
        connect(d->mMultiImapVacationDialog, &MultiImapVacationDialog::okClicked, this, [this]() {
            d->slotDialogOk();
        });
        connect(d->mMultiImapVacationDialog, &MultiImapVacationDialog::cancelClicked, this, [this]() {
            d->closeDialog();
        });
        d->mMultiImapVacationDialog->show();
    }
    if (!serverName.isEmpty()) {
        d->mMultiImapVacationDialog->switchToServerNamePage(serverName);
    }
}

void VacationManagerPrivate::slotDialogOk()
{
    const QList<ZSieveCore::VacationCreateScriptJob *> jobs = mMultiImapVacationDialog->listCreateJob();
    for (ZSieveCore::VacationCreateScriptJob *job : jobs) {
        // The new state is relayed only once it is on the server; a failed upload changed
        // nothing there, and its own box says why.
        QObject::connect(job, &ZSieveCore::VacationCreateScriptJob::result, q, [this, job](bool success) {
            // Connecting inside the result handler means that only a scriptActive emitted after
            // result is relayed; one emitted earlier would be missed.
            if (success) {
                QObject::connect(job, &ZSieveCore::VacationCreateScriptJob::scriptActive, q, &VacationManager::updateVacationScriptStatus);
            }
        });
        // Looked up by the job's own server name, as the list can hold jobs for different
        // accounts.
        job->setKep14Support(mCheckVacationManager->kep14Support(job->serverName()));
        job->start();
    }
    // Does not wait for the results. The connections above belong to the manager, not to the
    // dialog, so outcomes are still handled once the dialog is gone.
    closeDialog();
}

// Needs a held dialog; both ways in start from a signal of that dialog.
void VacationManagerPrivate::closeDialog()
{
    if (mMultiImapVacationDialog->isVisible()) {
        mMultiImapVacationDialog->hide();
    }
    // Deletion is deferred because the dialog is still emitting the signal that led here. The
    // pointer is cleared by hand, since until the deferred deletion runs it would still lead
    // slotEditVacation to the old dialog.
    mMultiImapVacationDialog->deleteLater();
    mMultiImapVacationDialog = nullptr;
}
