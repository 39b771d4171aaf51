#pragma once

#include "zsieveui_export.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace ZSieveCore
{
class MultiImapVacationManager;
class VacationCreateScriptJob;
}

namespace ZSieveUi
{
class MultiImapVacationDialogPrivate;

// Edits the out-of-office reply of every account that has a Sieve server, one tab per account,
// in the order of the account names. OK collects an unstarted upload job for every page the
// user changed and announces them with okClicked(); the dialog does not close itself.
class ZSIEVEUI_EXPORT MultiImapVacationDialog : public QDialog
{
    Q_OBJECT
public:
    // manager: not owned, not null; must outlive the dialog. The account search starts at once.
    explicit MultiImapVacationDialog(ZSieveCore::MultiImapVacationManager *manager, QWidget *parent = nullptr);
    // The jobs of listCreateJob() are not deleted: they belong to the receiver of okClicked().
    ~MultiImapVacationDialog() override;

    // Selects the account's tab; asked before the accounts are found, it selects the tab once
    // they are.
    void switchToServerNamePage(const QString &serverName);
    // The jobs of the last OK without a form error.
    QList<ZSieveCore::VacationCreateScriptJob *> listCreateJob() const;

    // Escape and the window's close button: asks first when a page was changed.
    void reject() override;

Q_SIGNALS:
    void okClicked();
    // Cancel (asked first when a page was changed) or, without accounts, Close.
    void cancelClicked();

private:
    friend class MultiImapVacationDialogPrivate;
    std::unique_ptr<MultiImapVacationDialogPrivate> const d;
};
}
