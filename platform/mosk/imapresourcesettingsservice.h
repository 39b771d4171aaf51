#pragma once

#include "moskcommon_export.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QThread;

namespace MoskCommon
{
// An IMAP resource's settings object on the session bus, as a mail program offers it for each
// of its accounts: registered under the names the settings proxy asks for, serving the
// thirteen getters from a table. It runs on a thread of its own, so that a process may read
// its own settings with blocking calls. Stopped, and its name released, when it goes.
class MOSKCOMMON_EXPORT ImapResourceSettingsService
{
public:
    // Runs on the service's thread for every call it receives (introspection as
    // "Introspect"); a non-empty result is sent back as the call's error instead of the value.
    using CallHook = std::function<QString(const QString &member)>;

    // The getters in their order, with a value of the type each answers.
    static QStringList getterNames();
    static QVariantMap defaultValues();

    explicit ImapResourceSettingsService(const QString &identifier);
    ~ImapResourceSettingsService();

    ImapResourceSettingsService(const ImapResourceSettingsService &) = delete;
    ImapResourceSettingsService &operator=(const ImapResourceSettingsService &) = delete;

    QString identifier() const;
    QString serviceName() const;

    // What a getter answers; safe while the service runs.
    void setValue(const QString &getter, const QVariant &value);
    void setValues(const QVariantMap &values);
    // Set before start().
    void setCallHook(const CallHook &hook);

    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const;

private:
    struct State;
    class Server;
    std::shared_ptr<State> mState;
    QString mIdentifier;
    QString mServiceName;
    QString mPath;
    QString mConnectionName;
    QString mError;
    std::unique_ptr<QThread> mThread;
    Server *mServer = nullptr;
};
}
