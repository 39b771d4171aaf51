/*
 * Turns each settings getter into one synchronous D-Bus call. A macro writes the getters: each
 * hands answerOr() the owned proxy, the proxy method of the same name and the base class's value.
 * answerOr() returns the reply's value, or the base value when there is no proxy or the call
 * fails.
 */
#include "storraimapsettinginterface.h"
#include "imapresourcesettings.h"
#include "zsievecore_debug.h"

using namespace ZSieveCore;

namespace
{
// Waits for the reply without running the event loop.
template<typename T, typename Call>
T answerOr(OrgZorvelmoskStorraImapSettingsInterface *interface, Call call, const T &fallback, const char *method)
{
    if (!interface) {
        return fallback;
    }
    QDBusPendingReply<T> reply = (interface->*call)();
    reply.waitForFinished();
    // A reply whose type does not match T counts as an error too; value() would then yield a
    // default-constructed T, such as 0, instead of the fallback.
    if (reply.isError()) {
        qCDebug(ZSIEVECORE_LOG) << "D-Bus call" << method << "failed:" << reply.error().name() << reply.error().message();
        return fallback;
    }
    return reply.value();
}
}

// On failure the base class's answer, which is the getter's documented default.
#define ZSIEVE_IMAP_SETTING(Type, method) \
    Type StorraImapSettingInterface::method() const \
    { \
        return answerOr<Type>(mInterface.get(), &OrgZorvelmoskStorraImapSettingsInterface::method, AbstractStorraImapSettingInterface::method(), #method); \
    }

StorraImapSettingInterface::StorraImapSettingInterface(OrgZorvelmoskStorraImapSettingsInterface *interface)
    : mInterface(interface)
{
}

StorraImapSettingInterface::~StorraImapSettingInterface() = default;

// The base call in the macro is qualified, so it skips virtual dispatch; unqualified, it would
// call the same override without end.
ZSIEVE_IMAP_SETTING(bool, sieveSupport)
ZSIEVE_IMAP_SETTING(bool, sieveReuseConfig)
ZSIEVE_IMAP_SETTING(QString, imapServer)
ZSIEVE_IMAP_SETTING(QString, userName)
ZSIEVE_IMAP_SETTING(int, sievePort)
ZSIEVE_IMAP_SETTING(QString, sieveCustomUsername)
ZSIEVE_IMAP_SETTING(QString, sieveCustomAuthentification)
ZSIEVE_IMAP_SETTING(QString, sieveVacationFilename)
ZSIEVE_IMAP_SETTING(QString, safety)
ZSIEVE_IMAP_SETTING(int, alternateAuthentication)
ZSIEVE_IMAP_SETTING(int, authentication)
ZSIEVE_IMAP_SETTING(QString, sieveAlternateUrl)
ZSIEVE_IMAP_SETTING(int, imapPort)
