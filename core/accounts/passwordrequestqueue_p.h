#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

namespace ZSieveCore
{
class SieveImapPasswordProvider;

// The provider's answer carries no sign of the request it belongs to, so the requests of all
// look-ups that share a provider go to it one at a time, and each answer goes to the request
// that is out, and to nothing else. One queue per provider, living as its child.
class PasswordRequestQueue : public QObject
{
    Q_OBJECT
public:
    using Answer = std::function<void(const QString &sievePassword, const QString &sieveCustomPassword)>;

    static PasswordRequestQueue *forProvider(SieveImapPasswordProvider *provider);
    ~PasswordRequestQueue() override;

    // Queues a request; answer runs once. The ticket cancels it. Nothing is sent yet, so the
    // caller can keep the ticket before the provider runs (it may open a dialog whose event
    // loop deletes the caller).
    quint64 enqueue(const QString &identifier, const QString &server, const Answer &answer);
    // Puts the next request to the provider unless one is out; answer may run before this returns.
    void send();
    // An answer already asked for is still awaited, then dropped.
    void cancel(quint64 ticket);

private:
    explicit PasswordRequestQueue(SieveImapPasswordProvider *provider);
    void slotPasswordsRequested(const QString &sievePassword, const QString &sieveCustomPassword);
    void sendNext();

    struct Request {
        quint64 ticket = 0;
        QString identifier;
        QString server;
        Answer answer;
        bool sent = false;
    };

    SieveImapPasswordProvider *const mProvider;
    std::deque<Request> mRequests;
    quint64 mNextTicket = 1;
    bool mProviderGone = false;
    bool mDelivering = false;
};
}
