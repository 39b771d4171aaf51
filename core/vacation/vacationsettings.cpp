#include "vacationsettings.h"
#include "zlocalizedstring.h"

using namespace ZSieveCore;

namespace
{
struct VacationSettingsHolder {
    ~VacationSettingsHolder()
    {
        delete instance;
    }
    VacationSettings *instance = nullptr;
};
}

Q_GLOBAL_STATIC(VacationSettingsHolder, s_vacationSettings)

VacationSettings *VacationSettings::self()
{
    if (!s_vacationSettings()->instance) {
        new VacationSettings;
        s_vacationSettings()->instance->read();
    }
    return s_vacationSettings()->instance;
}

VacationSettings::VacationSettings()
    : ZConfigSkeleton(QStringLiteral("vacationsettingsrc"))
{
    s_vacationSettings()->instance = this;
    setCurrentGroup(QStringLiteral("OutOfOffice"));

    addItemBool(QStringLiteral("AllowOutOfOfficeSettings"), mAllowOutOfOfficeSettings, true)
        ->setLabel(i18n("Allow out-of-office settings to be changeable by the user."));
    addItemBool(QStringLiteral("AllowOutOfOfficeUploadButNoSettings"), mAllowOutOfOfficeUploadButNoSettings, false)
        ->setLabel(
            i18n("Allow users to upload out-of-office sieve scripts, but prevent them from changing any settings, such as the domain to react to or the "
                 "spam reaction switch."));
    addItemString(QStringLiteral("OutOfOfficeDomain"), mOutOfOfficeDomain, QString())
        ->setLabel(i18n("Send out-of-office replies to mails coming from this domain only."));
    addItemBool(QStringLiteral("OutOfOfficeReactToSpam"), mOutOfOfficeReactToSpam, false)
        ->setLabel(i18n("Allow out-of-office replies to be sent to messages marked as SPAM."));
    addItemBool(QStringLiteral("CheckOutOfOfficeOnStartup"), mCheckOutOfOfficeOnStartup, true)
        ->setLabel(i18n("Check if there is still an active out-of-office reply configured on startup."));
}

VacationSettings::~VacationSettings()
{
    if (s_vacationSettings.exists() && !s_vacationSettings.isDestroyed()) {
        s_vacationSettings()->instance = nullptr;
    }
}

bool VacationSettings::allowOutOfOfficeSettings() const
{
    return mAllowOutOfOfficeSettings;
}

bool VacationSettings::allowOutOfOfficeUploadButNoSettings() const
{
    return mAllowOutOfOfficeUploadButNoSettings;
}

QString VacationSettings::outOfOfficeDomain() const
{
    return mOutOfOfficeDomain;
}

bool VacationSettings::outOfOfficeReactToSpam() const
{
    return mOutOfOfficeReactToSpam;
}

bool VacationSettings::checkOutOfOfficeOnStartup() const
{
    return mCheckOutOfOfficeOnStartup;
}
