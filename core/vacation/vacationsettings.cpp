/*
 * Holds the one settings object and the values read from its file. The first self() runs the
 * constructor, which enters the object in a global holder and binds each item to a field of the
 * private class; read() then fills those fields and the getters return them. The holder deletes
 * the object at exit.
 */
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

// The values the configuration items read into.
class ZSieveCore::VacationSettingsPrivate
{
public:
    // Each initial value repeats the default passed for its item in the constructor; change both
    // together.
    bool mAllowOutOfOfficeSettings = true;
    bool mAllowOutOfOfficeUploadButNoSettings = false;
    QString mOutOfOfficeDomain;
    bool mOutOfOfficeReactToSpam = false;
    bool mCheckOutOfOfficeOnStartup = true;
};

VacationSettings *VacationSettings::self()
{
    if (!s_vacationSettings()->instance) {
        // The result of new is dropped because the constructor stores it in the holder. read() has
        // to wait until the items exist, and a nested self() call during it finds this object
        // instead of making another.
        new VacationSettings;
        s_vacationSettings()->instance->read();
    }
    return s_vacationSettings()->instance;
}

VacationSettings::VacationSettings()
    : ZConfigSkeleton(QStringLiteral("vacationsettingsrc"))
    , d(std::make_unique<VacationSettingsPrivate>())
{
    s_vacationSettings()->instance = this;
    // Items join the group that is current when they are added, so this comes first.
    setCurrentGroup(QStringLiteral("OutOfOffice"));

    addItemBool(QStringLiteral("AllowOutOfOfficeSettings"), d->mAllowOutOfOfficeSettings, true)
        ->setLabel(i18n("Allow out-of-office settings to be changeable by the user."));
    addItemBool(QStringLiteral("AllowOutOfOfficeUploadButNoSettings"), d->mAllowOutOfOfficeUploadButNoSettings, false)
        ->setLabel(
            i18n("Allow users to upload out-of-office sieve scripts, but prevent them from changing any settings, such as the domain to react to or the "
                 "spam reaction switch."));
    addItemString(QStringLiteral("OutOfOfficeDomain"), d->mOutOfOfficeDomain, QString())
        ->setLabel(i18n("Send out-of-office replies to mails coming from this domain only."));
    addItemBool(QStringLiteral("OutOfOfficeReactToSpam"), d->mOutOfOfficeReactToSpam, false)
        ->setLabel(i18n("Allow out-of-office replies to be sent to messages marked as SPAM."));
    addItemBool(QStringLiteral("CheckOutOfOfficeOnStartup"), d->mCheckOutOfOfficeOnStartup, true)
        ->setLabel(i18n("Check if there is still an active out-of-office reply configured on startup."));
}

VacationSettings::~VacationSettings()
{
    // Calling the holder would build it if it did not exist, and gives null once it is destroyed,
    // hence both checks.
    if (s_vacationSettings.exists() && !s_vacationSettings.isDestroyed()) {
        s_vacationSettings()->instance = nullptr;
    }
}

bool VacationSettings::allowOutOfOfficeSettings() const
{
    return d->mAllowOutOfOfficeSettings;
}

bool VacationSettings::allowOutOfOfficeUploadButNoSettings() const
{
    return d->mAllowOutOfOfficeUploadButNoSettings;
}

QString VacationSettings::outOfOfficeDomain() const
{
    return d->mOutOfOfficeDomain;
}

// Becomes sendForSpam of a new reply through VacationUtils::currentDefaultSources().
bool VacationSettings::outOfOfficeReactToSpam() const
{
    return d->mOutOfOfficeReactToSpam;
}

bool VacationSettings::checkOutOfOfficeOnStartup() const
{
    return d->mCheckOutOfOfficeOnStartup;
}
