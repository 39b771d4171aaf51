/*
 * Fills an out-of-office form from one account's script and turns the form back into an upload
 * job. setVacationManager starts a check whose answers arrive in slotGetResult, which picks the
 * page to show, completes the URL and loads the parsed values. writeScript later builds on the
 * URL, the activity and the date support remembered there. The server name and URL must be set
 * before setVacationManager, because both the check and the filter on its answers use them.
 */
#include "vacationpagewidget.h"
#include "vacationeditwidget.h"
#include "zsieveui_debug.h"

#include "multiimapvacationmanager.h"
#include "vacationcreatescriptjob.h"
#include "vacationsettings.h"
#include "vacationutils.h"
#include "zlocalizedstring.h"
#include "zmessagewidget.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ZSieveUi;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace ZSieveUi
{
class VacationPageWidgetPrivate
{
public:
    QString mServerName;
    QUrl mUrl;
    QStackedWidget *mStackWidget = nullptr;
    VacationEditWidget *mVacationEditWidget = nullptr;
    ZMessageWidget *mVacationWarningWidget = nullptr;
    ZSieveCore::MultiImapVacationManager *mVacationManager = nullptr;
    bool mNotSupported = false;
    // The state from the account's latest accepted result, handed to the upload job beside the
    // newly chosen one.
    bool mWasActive = false;
    // True only for a sieve URL whose server lists "date". Otherwise the date fields are hidden,
    // and are neither filled nor read.
    bool mHasDateSupport = false;
};
}

VacationPageWidget::VacationPageWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<VacationPageWidgetPrivate>())
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    d->mStackWidget = new QStackedWidget(this);
    d->mStackWidget->setObjectName(QStringLiteral("mStackWidget"));
    layout->addWidget(d->mStackWidget);

    auto formPage = new QWidget;
    auto formLayout = new QVBoxLayout(formPage);
    formLayout->setContentsMargins({});
    d->mVacationWarningWidget = new ZMessageWidget(formPage);
    d->mVacationWarningWidget->setObjectName(QStringLiteral("mVacationWarningWidget"));
    d->mVacationWarningWidget->setVisible(false);
    d->mVacationWarningWidget->setCloseButtonVisible(false);
    d->mVacationWarningWidget->setMessageType(ZMessageWidget::Information);
    d->mVacationWarningWidget->setWordWrap(true);
    d->mVacationWarningWidget->setText(
        i18n("Someone (probably you) changed the vacation script on the server. Postwick is no longer able to determine the parameters for the "
             "autoreplies. Default values will be used."));
    formLayout->addWidget(d->mVacationWarningWidget);
    d->mVacationEditWidget = new VacationEditWidget(formPage);
    d->mVacationEditWidget->setObjectName(QStringLiteral("mVacationEditWidget"));
    formLayout->addWidget(d->mVacationEditWidget);
    // Added first, so the form is index 0 and the label page below is index 1; slotGetResult
    // switches to the label by that number.
    d->mStackWidget->addWidget(formPage);

    auto notSupportedPage = new QWidget;
    auto notSupportedLayout = new QVBoxLayout(notSupportedPage);
    auto notSupported = new QLabel(
        i18n("Your server did not list \"vacation\" in its list of supported Sieve extensions;without it, Postwick cannot install out-of-office "
             "replies for you.Please contact your system administrator."),
        notSupportedPage);
    notSupported->setObjectName(QStringLiteral("notSupportedLabel"));
    QFont font = notSupported->font();
    font.setWeight(QFont::Bold);
    notSupported->setFont(font);
    notSupported->setWordWrap(true);
    notSupportedLayout->addWidget(notSupported, 0, Qt::AlignVCenter);
    d->mStackWidget->addWidget(notSupportedPage);
    d->mStackWidget->setCurrentIndex(0);
}

VacationPageWidget::~VacationPageWidget() = default;

void VacationPageWidget::setServerUrl(const QUrl &url)
{
    d->mUrl = url;
    // The form stays disabled until slotGetResult has loaded a script into it. Until then
    // writeScript returns no job and setDefault does nothing, so defaults that were never loaded
    // cannot be uploaded over a reply.
    d->mVacationEditWidget->setEnabled(false);
}

void VacationPageWidget::setServerName(const QString &name)
{
    d->mServerName = name;
}

QString VacationPageWidget::serverName() const
{
    return d->mServerName;
}

void VacationPageWidget::setVacationManager(ZSieveCore::MultiImapVacationManager *manager)
{
    d->mVacationManager = manager;
    // Both signals are connected before the check starts, so an answer given during checkVacation
    // itself is not missed.
    connect(manager, &ZSieveCore::MultiImapVacationManager::scriptAvailable, this, &VacationPageWidget::slotGetResult);
    // No reply yet: the form opens with the defaults, for the first one.
    connect(manager, &ZSieveCore::MultiImapVacationManager::scriptMissing, this, [this](const QString &serverName, const QStringList &capabilities, const QString &scriptName) {
        slotGetResult(serverName, capabilities, scriptName, QString(), false);
    });
    manager->checkVacation(d->mServerName, d->mUrl);
}

void VacationPageWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account)
{
    d->mVacationEditWidget->setSieveImapAccountSettings(account);
}

void VacationPageWidget::slotGetResult(const QString &serverName, const QStringList &sieveCapabilities, const QString &scriptName, const QString &script, bool active)
{
    // The manager can report on other accounts too; each page picks out its own by name.
    if (serverName != d->mServerName) {
        return;
    }
    qCDebug(ZSIEVEUI_LOG) << serverName << sieveCapabilities << scriptName << (active ? "(true)" : "(false)");
    const bool sieveUrl = d->mUrl.scheme() == QLatin1String("sieve");
    // The extension is demanded of sieve URLs only; with another scheme the form opens without
    // this test.
    if (sieveUrl && !sieveCapabilities.contains(QLatin1String("vacation"))) {
        d->mStackWidget->setCurrentIndex(1);
        d->mNotSupported = true;
        return;
    }
    // Swaps the last part of the path for the reported script name. With "/user/old" and
    // "vacation", the last slash is at 5, the path is cut to 6 characters, "/user/", and becomes
    // "/user/vacation". Without a slash, -1 + 1 cuts it to nothing and only the name remains. A
    // repeated result does not pile up names, as the previous one is cut off first.
    QString path = d->mUrl.path();
    path.truncate(path.lastIndexOf(QLatin1Char('/')) + 1);
    d->mUrl.setPath(path + scriptName);
    // The URL and this state are taken over before the return for an edited form, so a job written
    // from those edits still carries the latest ones.
    d->mWasActive = active;
    // A later check of the same account (the host's own, or one started while the dialog was
    // hidden) must not wipe what the user is editing: the upload fits the reply into the
    // server's copy as it is then.
    if (d->mVacationEditWidget->isEnabled() && d->mVacationEditWidget->changed()) {
        return;
    }
    // Updated only when the form is reloaded as well, so it keeps matching the date fields that
    // are on show.
    d->mHasDateSupport = sieveUrl && sieveCapabilities.contains(QLatin1String("date"));

    VacationUtils::Vacation vacation = VacationUtils::parseScript(script);
    // A blank script is no reason to warn, since an account without a reply also comes through
    // here with one. Only text that does not parse shows the warning, and its values are replaced
    // by those parsed from an empty script.
    if (!vacation.valid && !script.trimmed().isEmpty()) {
        d->mVacationWarningWidget->setVisible(true);
        vacation = VacationUtils::parseScript(QString());
    }
    d->mVacationEditWidget->setEnabled(true);
    // The reply's own switch: one scheduled for later is on although not in force today.
    d->mVacationEditWidget->setActivateVacation(vacation.active);
    d->mVacationEditWidget->setMessageText(vacation.messageText);
    d->mVacationEditWidget->setSubject(vacation.subject);
    d->mVacationEditWidget->setMailAction(vacation.mailAction, vacation.mailActionRecipient);
    d->mVacationEditWidget->setNotificationInterval(vacation.notificationInterval);
    d->mVacationEditWidget->setMailAliases(vacation.aliases);
    d->mVacationEditWidget->setSendForSpam(vacation.sendForSpam);
    d->mVacationEditWidget->setDomainName(vacation.reactOnDomain);
    d->mVacationEditWidget->enableDomainAndSendForSpam(!ZSieveCore::VacationSettings::self()->allowOutOfOfficeUploadButNoSettings());
    d->mVacationEditWidget->setDateVisible(d->mHasDateSupport);
    if (d->mHasDateSupport) {
        d->mVacationEditWidget->setStartDate(vacation.startDate);
        d->mVacationEditWidget->setStartTime(vacation.startTime);
        d->mVacationEditWidget->setEndDate(vacation.endDate);
        d->mVacationEditWidget->setEndTime(vacation.endTime);
    }
    // Must come last: anything the setters above marked as changed would otherwise pass for the
    // user's edit and keep the next result out of the form.
    d->mVacationEditWidget->setChanged(false);
}

// A null result has two meanings. errorFound is left as it was when there is nothing to write, and
// becomes true when the aliases or the recipient are not accepted. It is never reset to false
// here, so a caller can pass one flag through several pages.
ZSieveCore::VacationCreateScriptJob *VacationPageWidget::writeScript(bool &errorFound)
{
    if (d->mNotSupported || !d->mVacationEditWidget->isEnabled()) {
        return nullptr;
    }
    VacationUtils::Vacation vacation;
    vacation.valid = true;
    const bool active = d->mVacationEditWidget->activateVacation();
    bool ok = true;
    vacation.aliases = d->mVacationEditWidget->mailAliases(ok);
    if (!ok) {
        errorFound = true;
        return nullptr;
    }
    vacation.messageText = d->mVacationEditWidget->messageText();
    vacation.subject = d->mVacationEditWidget->subject();
    vacation.mailAction = d->mVacationEditWidget->mailAction();
    vacation.mailActionRecipient = d->mVacationEditWidget->mailActionRecipient(ok);
    if (!ok) {
        errorFound = true;
        return nullptr;
    }
    vacation.notificationInterval = d->mVacationEditWidget->notificationInterval();
    vacation.sendForSpam = d->mVacationEditWidget->sendForSpam();
    vacation.reactOnDomain = d->mVacationEditWidget->domainName();
    vacation.active = active;
    // Without date support the four values stay as a new Vacation has them.
    if (d->mHasDateSupport) {
        vacation.startDate = d->mVacationEditWidget->startDate();
        vacation.startTime = d->mVacationEditWidget->startTime();
        vacation.endDate = d->mVacationEditWidget->endDate();
        vacation.endTime = d->mVacationEditWidget->endTime();
    }
    auto job = new ZSieveCore::VacationCreateScriptJob;
    job->setServerUrl(d->mUrl);
    job->setServerName(d->mServerName);
    // The switch goes out twice, in the script through vacation.active and here next to the state
    // the server reported. Turning on a reply that was off gives setStatus(true, false).
    job->setStatus(active, d->mWasActive);
    job->setScript(VacationUtils::composeScript(vacation));
    return job;
}

void VacationPageWidget::setDefault()
{
    if (d->mVacationEditWidget->isEnabled()) {
        d->mVacationEditWidget->setDefault();
    }
}

bool VacationPageWidget::changed() const
{
    return d->mVacationEditWidget->changed();
}
