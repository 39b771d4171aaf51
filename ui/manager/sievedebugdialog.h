#pragma once

#include "zsieveui_export.h"

#include <QDialog>

#include <memory>

namespace ZManageSieve
{
class SieveJob;
}

namespace ZSieveCore
{
class SieveImapPasswordProvider;
}

namespace ZSieveUi
{
class SieveDebugDialogPrivate;

// A plain-text report of every usable IMAP account's Sieve support: capabilities, scripts,
// the active script and each script's text. It walks the accounts by itself as soon as it is
// made, one request at a time; closing only hides it, destroying it stops the walk.
class ZSIEVEUI_EXPORT SieveDebugDialog : public QDialog
{
    Q_OBJECT
public:
    // provider: not owned; must live as long as the dialog.
    explicit SieveDebugDialog(ZSieveCore::SieveImapPasswordProvider *provider, QWidget *parent = nullptr);
    ~SieveDebugDialog() override;

    // How long an account's lookup and listing, or one script's lookup and fetch, may take
    // (30 s unless set); a later setting applies from the next step on.
    void setTimeLimit(int milliseconds);

    // The report as it stands.
    QString reportText() const;

private:
    void slotDiagNextAccount();
    void slotGetScriptList(ZManageSieve::SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript);
    void slotDiagNextScript();
    void slotGetScript(ZManageSieve::SieveJob *job, bool success, const QString &script, bool active);
    void slotShutDownJob();

    std::unique_ptr<SieveDebugDialogPrivate> const d;
};
}
