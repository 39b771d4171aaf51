#include "passwordrequestqueue_p.h"
#include "sieveimappasswordprovider.h"
#include "zsievecore_debug.h"

#include <QVariant>

#include <algorithm>

using namespace ZSieveCore;

PasswordRequestQueue *PasswordRequestQueue::forProvider(SieveImapPasswordProvider *provider)
{
    auto queue = provider->findChild<PasswordRequestQueue *>(QString(), Qt::FindDirectChildrenOnly);
    return queue ? queue : new PasswordRequestQueue(provider);
}

PasswordRequestQueue::PasswordRequestQueue(SieveImapPasswordProvider *provider)
    : QObject(provider)
    , mProvider(provider)
{
    connect(provider, &SieveImapPasswordProvider::passwordsRequested, this, &PasswordRequestQueue::slotPasswordsRequested);
    // Connected before any look-up watches the provider, so no request is sent to a dying one.
    connect(provider, &QObject::destroyed, this, [this]() {
        mProviderGone = true;
    });
}

PasswordRequestQueue::~PasswordRequestQueue() = default;

quint64 PasswordRequestQueue::enqueue(const QString &identifier, const QString &server, const Answer &answer)
{
    const quint64 ticket = mNextTicket++;
    mRequests.push_back({ticket, identifier, server, answer, false});
    return ticket;
}

void PasswordRequestQueue::send()
{
    if (!mDelivering) {
        sendNext();
    }
}

void PasswordRequestQueue::cancel(quint64 ticket)
{
    const auto it = std::find_if(mRequests.begin(), mRequests.end(), [ticket](const Request &request) {
        return request.ticket == ticket;
    });
    if (it == mRequests.end()) {
        return;
    }
    if (it->sent) {
        // Its answer is still to come and must not reach the next request.
        it->answer = nullptr;
    } else {
        mRequests.erase(it);
    }
}

void PasswordRequestQueue::sendNext()
{
    if (mProviderGone || mRequests.empty() || mRequests.front().sent) {
        return;
    }
    Request &next = mRequests.front();
    next.sent = true;
    const QString identifier = next.identifier;
    // For providers that show which server the password is for.
    mProvider->setProperty("server", next.server);
    // The provider may answer before this returns.
    mProvider->requestPasswords(identifier);
}

void PasswordRequestQueue::slotPasswordsRequested(const QString &sievePassword, const QString &sieveCustomPassword)
{
    if (mRequests.empty() || !mRequests.front().sent) {
        qCWarning(ZSIEVECORE_LOG) << "Password provider answered without a request; answer dropped";
        return;
    }
    const Answer answer = std::move(mRequests.front().answer);
    mRequests.pop_front();
    if (answer) {
        // Whoever receives the account may delete the provider, and this queue with it.
        const QPointer<PasswordRequestQueue> self(this);
        mDelivering = true;
        answer(sievePassword, sieveCustomPassword);
        if (!self) {
            return;
        }
        mDelivering = false;
    }
    // Not before the provider's emission is over: an answer it repeats there finds no
    // request out and is dropped, instead of reaching the next account.
    QMetaObject::invokeMethod(this, &PasswordRequestQueue::sendNext, Qt::QueuedConnection);
}
