#include "abstractstorraimapsettinginterface.h"

using namespace ZSieveCore;

AbstractStorraImapSettingInterface::AbstractStorraImapSettingInterface() = default;

AbstractStorraImapSettingInterface::~AbstractStorraImapSettingInterface() = default;

bool AbstractStorraImapSettingInterface::sieveSupport() const
{
    return false;
}

bool AbstractStorraImapSettingInterface::sieveReuseConfig() const
{
    return false;
}

QString AbstractStorraImapSettingInterface::imapServer() const
{
    return {};
}

QString AbstractStorraImapSettingInterface::userName() const
{
    return {};
}

int AbstractStorraImapSettingInterface::sievePort() const
{
    return -1;
}

QString AbstractStorraImapSettingInterface::sieveCustomUsername() const
{
    return {};
}

QString AbstractStorraImapSettingInterface::sieveCustomAuthentification() const
{
    return {};
}

QString AbstractStorraImapSettingInterface::sieveVacationFilename() const
{
    return {};
}

QString AbstractStorraImapSettingInterface::safety() const
{
    return {};
}

int AbstractStorraImapSettingInterface::alternateAuthentication() const
{
    return -1;
}

int AbstractStorraImapSettingInterface::authentication() const
{
    return -1;
}

QString AbstractStorraImapSettingInterface::sieveAlternateUrl() const
{
    return {};
}

int AbstractStorraImapSettingInterface::imapPort() const
{
    return -1;
}
