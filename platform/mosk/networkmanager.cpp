#include "networkmanager.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace MoskCommon
{
class NetworkManagerPrivate
{
public:
    std::optional<bool> override;
    bool online = true;
};

NetworkManager *NetworkManager::self()
{
    static NetworkManager *instance = [] {
        auto manager = new NetworkManager;
        // Ends with the application, which every widget using it needs anyway.
        manager->setParent(QCoreApplication::instance());
        return manager;
    }();
    return instance;
}

NetworkManager::NetworkManager()
    : d(new NetworkManagerPrivate)
{
    if (QNetworkInformation::loadDefaultBackend()) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this, &NetworkManager::update);
    }
    d->online = isOnline();
}

NetworkManager::~NetworkManager() = default;

bool NetworkManager::isOnline() const
{
    if (d->override) {
        return *d->override;
    }
    const QNetworkInformation *information = QNetworkInformation::instance();
    // Unknown means the backend cannot tell; only a reported loss of the network counts.
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void NetworkManager::setOnlineOverride(std::optional<bool> online)
{
    d->override = online;
    update();
}

void NetworkManager::update()
{
    const bool online = isOnline();
    if (online != d->online) {
        d->online = online;
        Q_EMIT networkStatusChanged(online);
    }
}
}
