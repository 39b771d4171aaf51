#include "findaccountinfojob.h"
#include "abstractstorraimapsettinginterface.h"
#include "moskcommonutil.h"
#include "passwordrequestqueue_p.h"
#include "scripturl_p.h"
#include "sieveimappasswordprovider.h"
#include "storraimapsettinginterface.h"
#include "zsievecore_debug.h"

#include <QPointer>
#include <QUrlQuery>

using namespace ZSieveCore;

namespace
{
// The SASL mechanism for the resource's number of an authentication method.
QString mechanismName(int authentication)
{
    switch (authentication) {
    case SieveImapAccountSettings::Login:
        return QStringLiteral("LOGIN");
    case SieveImapAccountSettings::CramMD5:
        return QStringLiteral("CRAM-MD5");
    case SieveImapAccountSettings::DigestMD5:
        return QStringLiteral("DIGEST-MD5");
    case SieveImapAccountSettings::GSSAPI:
        return QStringLiteral("GSSAPI");
    case SieveImapAccountSettings::Anonymous:
        return QStringLiteral("ANONYMOUS");
    default:
        return QStringLiteral("PLAIN");
    }
}
}

class ZSieveCore::FindAccountInfoJobPrivate
{
public:
    Util::AccountInfo accountInfo;
    QString identifier;
    QString serverName;
    AbstractStorraImapSettingInterface *customSettings = nullptr;
    AbstractStorraImapSettingInterface *settings = nullptr;
    std::unique_ptr<StorraImapSettingInterface> dbusSettings;
    QPointer<SieveImapPasswordProvider> provider;
    QPointer<PasswordRequestQueue> queue;
    quint64 ticket = 0;
    bool withVacationFileName = true;
    bool started = false;
    bool waiting = false;
};

FindAccountInfoJob::FindAccountInfoJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<FindAccountInfoJobPrivate>())
{
}

FindAccountInfoJob::~FindAccountInfoJob()
{
    if (d->waiting && d->queue) {
        d->queue->cancel(d->ticket);
    }
}

void FindAccountInfoJob::setIdentifier(const QString &identifier)
{
    d->identifier = identifier;
}

QString FindAccountInfoJob::identifier() const
{
    return d->identifier;
}

void FindAccountInfoJob::setProvider(SieveImapPasswordProvider *provider)
{
    d->provider = provider;
}

SieveImapPasswordProvider *FindAccountInfoJob::provider() const
{
    return d->provider;
}

void FindAccountInfoJob::setWithVacationFileName(bool withVacationFileName)
{
    d->withVacationFileName = withVacationFileName;
}

bool FindAccountInfoJob::withVacationFileName() const
{
    return d->withVacationFileName;
}

void FindAccountInfoJob::setCustomImapSettingsInterface(AbstractStorraImapSettingInterface *interface)
{
    d->customSettings = interface;
}

bool FindAccountInfoJob::canStart() const
{
    return !d->identifier.isEmpty();
}

void FindAccountInfoJob::start()
{
    if (d->started) {
        qCWarning(ZSIEVECORE_LOG) << "findAccountInfoJob already started";
        return;
    }
    d->started = true;
    if (!canStart()) {
        qCWarning(ZSIEVECORE_LOG) << "Impossible to start findAccountInfoJob";
        finish();
        return;
    }
    if (!d->provider) {
        finish();
        return;
    }
    d->dbusSettings = std::make_unique<StorraImapSettingInterface>(MoskCommon::Util::createImapSettingsInterface(d->identifier));
    d->settings = d->customSettings ? d->customSettings : d->dbusSettings.get();
    if (!d->settings->sieveSupport()) {
        finish();
        return;
    }
    const QString imapServer = d->settings->imapServer();
    if (imapServer.isEmpty()) {
        finish();
        return;
    }
    d->serverName = imapServer.section(QLatin1Char(':'), 0, 0);

    // A provider that goes away would never answer.
    connect(d->provider, &QObject::destroyed, this, [this]() {
        if (d->waiting) {
            d->waiting = false;
            finish();
        }
    });
    d->waiting = true;
    d->queue = PasswordRequestQueue::forProvider(d->provider);
    d->ticket = d->queue->enqueue(d->identifier, d->serverName, [this](const QString &sievePassword, const QString &sieveCustomPassword) {
        d->waiting = false;
        buildAccountInfo(sievePassword, sieveCustomPassword);
    });
    // The answer may come, and the receiver may delete the job, before send() returns.
    d->queue->send();
}

void FindAccountInfoJob::buildAccountInfo(const QString &sievePassword, const QString &sieveCustomPassword)
{
    const AbstractStorraImapSettingInterface *settings = d->settings;
    const QString userName = settings->userName();
    const int authentication = settings->authentication();

    SieveImapAccountSettings &imapSettings = d->accountInfo.sieveImapAccountSettings;
    imapSettings.setServerName(d->serverName);
    imapSettings.setUserName(userName);
    imapSettings.setPassword(sievePassword);
    imapSettings.setPort(settings->imapPort());
    imapSettings.setAuthenticationType(static_cast<SieveImapAccountSettings::AuthenticationMode>(authentication));

    // Every part goes in through its own setter as plain text, so no value can reach into another part.
    QUrl url;
    url.setScheme(QStringLiteral("sieve"));
    const bool reuseConfig = settings->sieveReuseConfig();
    int mechanism = authentication;
    if (reuseConfig) {
        url.setHost(d->serverName);
        url.setUserName(userName);
        url.setPassword(sievePassword);
    } else {
        url.setHost(settings->sieveAlternateUrl());
        mechanism = settings->alternateAuthentication();
    }
    const int sievePort = settings->sievePort();
    // QUrl drops a host or port it cannot take, and a later setter clears the error, so the
    // URL would look valid and name no server, or the default port.
    if (url.host().isEmpty() || sievePort > 65535) {
        qCWarning(ZSIEVECORE_LOG) << "No usable Sieve server host or port in the settings of" << d->identifier;
        fail();
        return;
    }
    if (sievePort >= 0) {
        url.setPort(sievePort);
    }

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("x-mech"), mechanismName(mechanism));
    const QString safety = settings->safety();
    if (safety == QLatin1String("SSL")) {
        imapSettings.setEncryptionMode(SieveImapAccountSettings::Ssl);
    } else if (safety == QLatin1String("STARTTLS")) {
        imapSettings.setEncryptionMode(SieveImapAccountSettings::StartTls);
    } else {
        imapSettings.setEncryptionMode(SieveImapAccountSettings::NoEncryption);
        if (safety == QLatin1String("None")) {
            query.addQueryItem(QStringLiteral("x-allow-unencrypted"), QStringLiteral("true"));
        }
    }
    url.setQuery(query);

    if (!reuseConfig) {
        const QString customAuthentication = settings->sieveCustomAuthentification();
        if (customAuthentication == QLatin1String("CustomUserPassword")) {
            url.setUserName(settings->sieveCustomUsername());
            url.setPassword(sieveCustomPassword);
        } else if (customAuthentication == QLatin1String("ImapUserPassword")) {
            url.setUserName(userName);
            url.setPassword(sievePassword);
        } else {
            qCWarning(ZSIEVECORE_LOG) << "resultCustomAuthentication undefined " << customAuthentication;
        }
    }

    if (d->withVacationFileName) {
        const QString vacationFileName = settings->sieveVacationFilename();
        // An empty name gives the account URL itself; any other must name one script.
        if (!vacationFileName.isEmpty() && !ScriptUrl::isUsableName(vacationFileName)) {
            qCWarning(ZSIEVECORE_LOG) << "Refused the out-of-office script name of" << d->identifier << ":" << vacationFileName;
            fail();
            return;
        }
        url.setPath(QLatin1Char('/') + vacationFileName);
    }

    if (!url.isValid()) {
        // Neither the URL nor its error text: both hold the password.
        qCWarning(ZSIEVECORE_LOG) << "No valid Sieve URL for" << d->identifier << "from its resource's settings";
        fail();
        return;
    }
    d->accountInfo.url = url;
    finish();
}

void FindAccountInfoJob::fail()
{
    d->accountInfo = {};
    finish();
}

void FindAccountInfoJob::finish()
{
    deleteLater();
    Q_EMIT findAccountInfoFinished(d->accountInfo);
}
