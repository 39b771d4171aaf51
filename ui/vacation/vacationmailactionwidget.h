#pragma once

#include "vacationutils.h"
#include "zsieveui_export.h"

#include <QWidget>

#include <memory>

namespace ZSieveCore
{
class SieveImapAccountSettings;
}

namespace ZSieveUi
{
class VacationMailActionWidgetPrivate;

// The recipient next to the mail-action choice: nothing for Keep and Discard, an address for
// Redirect and CopyTo (both are written as a redirect, whose target is an address).
class ZSIEVEUI_TESTS_EXPORT VacationMailActionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VacationMailActionWidget(QWidget *parent = nullptr);
    ~VacationMailActionWidget() override;

    void updateForMailAction(ZSieveCore::VacationUtils::MailAction action);
    void setMailAction(ZSieveCore::VacationUtils::MailAction action, const QString &recipient);
    // valid becomes false only for an address the address edit does not accept.
    QString mailActionRecipient(bool &valid) const;
    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account);

Q_SIGNALS:
    void wasChanged();

private:
    std::unique_ptr<VacationMailActionWidgetPrivate> const d;
};
}
