#pragma once

#include "zconfigskeleton.h"
#include "zsievecore_export.h"

#include <QString>

#include <memory>

namespace ZSieveCore
{
class VacationSettingsPrivate;

// The administrator's out-of-office settings, from "vacationsettingsrc", group "OutOfOffice".
class ZSIEVECORE_EXPORT VacationSettings : public ZConfigSkeleton
{
    Q_OBJECT
public:
    // The one instance; the first call creates it and reads the file.
    static VacationSettings *self();
    ~VacationSettings() override;

    bool allowOutOfOfficeSettings() const;
    bool allowOutOfOfficeUploadButNoSettings() const;
    QString outOfOfficeDomain() const;
    bool outOfOfficeReactToSpam() const;
    bool checkOutOfOfficeOnStartup() const;

private:
    VacationSettings();

    std::unique_ptr<VacationSettingsPrivate> const d;
};
}
