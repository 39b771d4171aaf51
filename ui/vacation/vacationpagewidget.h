#pragma once

#include "zsieveui_export.h"

#include <QUrl>
#include <QWidget>

#include <memory>

namespace ZSieveCore
{
class MultiImapVacationManager;
class SieveImapAccountSettings;
class VacationCreateScriptJob;
}

namespace ZSieveUi
{
class VacationPageWidgetPrivate;

// One account's tab of the out-of-office dialog: the form filled from the account's script,
// or the note that its server cannot hold replies.
class ZSIEVEUI_TESTS_EXPORT VacationPageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VacationPageWidget(QWidget *parent = nullptr);
    ~VacationPageWidget() override;

    void setServerUrl(const QUrl &url);
    void setServerName(const QString &name);
    QString serverName() const;
    // Starts the check of this account.
    void setVacationManager(ZSieveCore::MultiImapVacationManager *manager);
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account);

    // A new, unstarted job owned by the caller; none for a page without a filled form, or
    // with errorFound set for a field that does not hold what it must.
    ZSieveCore::VacationCreateScriptJob *writeScript(bool &errorFound);
    void setDefault();
    bool changed() const;

private:
    void slotGetResult(const QString &serverName, const QStringList &sieveCapabilities, const QString &scriptName, const QString &script, bool active);

    std::unique_ptr<VacationPageWidgetPrivate> const d;
};
}
