/*
 * Collects the Sieve details of the host's accounts by a chain of asynchronous lookups. start()
 * fills a map of usable accounts and sets an iterator on it; lookUpNext() runs one
 * FindAccountInfoJob, whose answer advances the iterator and calls lookUpNext() again. When the
 * iterator reaches the end, finish() hands over the gathered map.
 */
#include "searchserverwithvacationsupportjob.h"
#include "findaccountinfojob.h"
#include "sieveimappasswordprovider.h"

#include <QPointer>
#include <QVariant>

using namespace ZSieveCore;

class ZSieveCore::SearchServerWithVacationSupportJobPrivate
{
public:
    // Becomes null when the provider is destroyed, which canStart() then reports as false.
    QPointer<SieveImapPasswordProvider> provider;
    // Instance name to identifier; a later instance of the same name replaces an earlier one.
    QMap<QString, QString> accounts;
    // Points into accounts, which must therefore not change once start() has set it.
    QMap<QString, QString>::const_iterator next;
    QMap<QString, Util::AccountInfo> result;
};

SearchServerWithVacationSupportJob::SearchServerWithVacationSupportJob(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SearchServerWithVacationSupportJobPrivate>())
{
}

SearchServerWithVacationSupportJob::~SearchServerWithVacationSupportJob() = default;

void SearchServerWithVacationSupportJob::setPasswordProvider(SieveImapPasswordProvider *provider)
{
    d->provider = provider;
}

SieveImapPasswordProvider *SearchServerWithVacationSupportJob::passwordProvider() const
{
    return d->provider;
}

bool SearchServerWithVacationSupportJob::canStart() const
{
    return d->provider;
}

void SearchServerWithVacationSupportJob::start()
{
    if (!canStart()) {
        // Still reports, with an empty map, so that a caller waiting for the signal is not left
        // hanging. The signal then comes from inside start(), so connect first.
        finish();
        return;
    }
    const QList<SieveImapInstance> instances = Util::sieveImapInstances();
    for (const SieveImapInstance &instance : instances) {
        if (instance.status() != SieveImapInstance::Unusable) {
            d->accounts.insert(instance.name(), instance.identifier());
        }
    }
    d->next = d->accounts.cbegin();
    lookUpNext();
}

void SearchServerWithVacationSupportJob::lookUpNext()
{
    if (d->next == d->accounts.cend()) {
        finish();
        return;
    }
    const QString serverName = d->next.key();
    auto *job = new FindAccountInfoJob(this);
    connect(job, &FindAccountInfoJob::findAccountInfoFinished, this, [this, serverName](const Util::AccountInfo &info) {
        if (!info.url.isEmpty()) {
            d->result.insert(serverName, info);
        }
        // Moves on for accounts without a URL too; otherwise the same account would be looked up
        // forever.
        ++d->next;
        lookUpNext();
    });
    job->setIdentifier(d->next.value());
    job->setProperty("serverName", QVariant(serverName));
    job->setProvider(d->provider);
    job->start();
}

void SearchServerWithVacationSupportJob::finish()
{
    // Only schedules the deletion, so the job and its result outlive the emit below.
    deleteLater();
    Q_EMIT searchServerWithVacationSupportFinished(d->result);
}
