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
class VacationEditWidgetPrivate;

// The out-of-office form of one account. It keeps no record: its page fills it from the
// server's script, reads it back field by field and polls changed() for the user's edits.
class ZSIEVEUI_TESTS_EXPORT VacationEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VacationEditWidget(QWidget *parent = nullptr);
    ~VacationEditWidget() override;

    void setActivateVacation(bool activate);
    bool activateVacation() const;

    void setMessageText(const QString &text);
    QString messageText() const;

    void setSubject(const QString &subject);
    // Empty while the subject field is disabled.
    QString subject() const;

    void setNotificationInterval(int days);
    int notificationInterval() const;

    void setMailAliases(const QList<ZMime::Types::AddrSpec> &aliases);
    void setMailAliases(const QString &aliases);
    // ok false (and the line coloured) when the line does not parse as an address list.
    QList<ZMime::Types::AddrSpec> mailAliases(bool &ok) const;

    // An empty domain changes nothing.
    void setDomainName(const QString &domain);
    QString domainName() const;
    void setDomainCheck(bool check);
    bool domainCheck() const;

    void setSendForSpam(bool send);
    bool sendForSpam() const;

    // The getters return invalid values while their widgets are disabled.
    void setStartDate(const QDate &date);
    QDate startDate() const;
    void setStartTime(const QTime &time);
    QTime startTime() const;
    void setEndDate(const QDate &date);
    QDate endDate() const;
    void setEndTime(const QTime &time);
    QTime endTime() const;

    void setMailAction(ZSieveCore::VacationUtils::MailAction action, const QString &recipient);
    ZSieveCore::VacationUtils::MailAction mailAction() const;
    QString mailActionRecipient(bool &valid) const;

    void setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account);
    void enableDomainAndSendForSpam(bool enable);
    void setDateVisible(bool visible);
    void setDefault();

    bool changed() const;
    void setChanged(bool changed);

private:
    void slotIntervalSpinChanged(int value);
    void mailActionChanged(int index);

    std::unique_ptr<VacationEditWidgetPrivate> const d;
};
}
