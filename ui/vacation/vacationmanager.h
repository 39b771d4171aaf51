#pragma once

#include "zsieveui_export.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace ZSieveCore
{
class SieveImapPasswordProvider;
}

namespace ZSieveUi
{
class VacationManagerPrivate;

// The host's entry point to out-of-office replies: relays every account's out-of-office state,
// offers once in its life to edit a reply that is still active, and opens the dialog for all
// accounts, whose OK it carries out.
class ZSIEVEUI_EXPORT VacationManager : public QObject
{
    Q_OBJECT
public:
    // passwordProvider: the host's, not owned; must outlive the manager. parent: the manager's
    // parent and the dialog's.
    VacationManager(ZSieveCore::SieveImapPasswordProvider *passwordProvider, QWidget *parent);
    ~VacationManager() override;

    // Checks every account; a host that wants the start-up question calls this itself.
    void checkVacation();

public Q_SLOTS:
    // Opens the dialog, or raises the open one; a non-empty name selects that account's page.
    void slotEditVacation(const QString &serverName = QString());

Q_SIGNALS:
    // An account's out-of-office state, as a check found it or a successful upload set it.
    void updateVacationScriptStatus(bool active, const QString &serverName);

private:
    friend class VacationManagerPrivate;
    std::unique_ptr<VacationManagerPrivate> const d;
};
}
