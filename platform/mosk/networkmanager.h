#pragma once

#include "moskcommon_export.h"

#include <QObject>

#include <memory>
#include <optional>

namespace MoskCommon
{
class NetworkManagerPrivate;

// Whether the machine is online, as the system's network information backend tells it.
// Without a backend (a machine without a network service, as in CI) it counts as online.
class MOSKCOMMON_EXPORT NetworkManager : public QObject
{
    Q_OBJECT
public:
    static NetworkManager *self();
    ~NetworkManager() override;

    bool isOnline() const;

    // Fixes the answer whatever the system says (a host that knows better, or a test);
    // std::nullopt returns to the system's. Emits networkStatusChanged when the answer changes.
    void setOnlineOverride(std::optional<bool> online);

Q_SIGNALS:
    void networkStatusChanged(bool isOnline);

private:
    NetworkManager();
    void update();

    std::unique_ptr<NetworkManagerPrivate> const d;
};
}
