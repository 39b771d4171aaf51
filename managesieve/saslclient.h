#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

struct sasl_conn;
typedef struct sasl_conn sasl_conn_t;
struct sasl_interact;
typedef struct sasl_interact sasl_interact_t;

namespace ZManageSieve
{
// The client side of one SASL exchange, through Cyrus SASL: it picks the mechanism, answers
// the server's challenges, and asks for the user name and password when the URL lacks them.
// It deals in raw bytes; putting them on the wire is the caller's part.
class SaslClient
{
public:
    // Fills in the URL's user name and password; false when none were given.
    using CredentialsRequest = std::function<bool(QUrl &url)>;

    struct Step {
        bool ok = false;
        // Of start(): the mechanism chosen.
        QByteArray mechanism;
        // What to send to the server; hasOutput is false where the mechanism sends nothing.
        QByteArray output;
        bool hasOutput = false;
        // Why the exchange failed.
        QString errorText;
    };

    explicit SaslClient(CredentialsRequest askForCredentials);
    ~SaslClient();
    SaslClient(const SaslClient &) = delete;
    SaslClient &operator=(const SaslClient &) = delete;

    // Starts an exchange for url's host with the first of mechanisms the library can use.
    Step start(const QUrl &url, const QStringList &mechanisms);
    // Answers one challenge of the server (already decoded).
    Step step(const QByteArray &challenge);
    // An exchange has started and not been reset.
    bool isActive() const;
    // Ends the exchange and wipes the answers given.
    void reset();

private:
    bool interact(sasl_interact_t *interaction);
    Step failure(const QString &reason = {}) const;

    CredentialsRequest mAskForCredentials;
    QUrl mUrl;
    sasl_conn_t *mConnection = nullptr;
    sasl_interact_t *mInteraction = nullptr;
    QList<QByteArray> mAnswers;
};
}
