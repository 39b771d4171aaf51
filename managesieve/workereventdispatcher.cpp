#include "workereventdispatcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ZManageSieve
{
using Clock = std::chrono::steady_clock;

class WorkerEventDispatcher::Private
{
public:
    struct Notifier {
        QSocketNotifier *notifier;
        short events;
        // Tells a registration from a later one of the same notifier, or of a new notifier
        // at a freed one's address.
        quint64 serial;
    };
    struct Timer {
        int id;
        qint64 interval;
        Qt::TimerType type;
        QObject *object;
        Clock::time_point deadline;
        // Its event is being delivered: a nested loop must not deliver it again meanwhile.
        bool firing = false;
    };

    std::vector<Timer>::iterator findTimer(int id)
    {
        return std::find_if(timers.begin(), timers.end(), [id](const Timer &timer) {
            return timer.id == id;
        });
    }

    // -1 to sleep until woken, else how long until the first timer is due.
    int pollTimeout() const
    {
        if (timers.empty()) {
            return -1;
        }
        const auto now = Clock::now();
        auto first = Clock::time_point::max();
        for (const Timer &timer : timers) {
            if (!timer.firing) {
                first = std::min(first, timer.deadline);
            }
        }
        if (first == Clock::time_point::max()) {
            return -1;
        }
        if (first <= now) {
            return 0;
        }
        // Rounded up, so that a timer is never found not yet due after the wait.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(first - now).count();
        return int(std::min<qint64>(wait, std::numeric_limits<int>::max()));
    }

    int activateNotifiers(const std::vector<pollfd> &fds)
    {
        int activated = 0;
        // fds[0] is the wake-up descriptor; the rest follow the notifiers as they were.
        const std::vector<Notifier> polled = notifiers;
        for (size_t i = 1; i < fds.size(); ++i) {
            const short revents = fds[i].revents;
            if (!revents) {
                continue;
            }
            QSocketNotifier *notifier = polled[i - 1].notifier;
            const quint64 serial = polled[i - 1].serial;
            // An earlier notifier's slot may have turned this one off (and on again: what the
            // poll said is stale then) or deleted it.
            const bool stillRegistered = std::any_of(notifiers.cbegin(), notifiers.cend(), [serial](const Notifier &entry) {
                return entry.serial == serial;
            });
            if (!stillRegistered) {
                continue;
            }
            if (revents & POLLNVAL) {
                // A closed descriptor would wake every poll at once, for ever.
                notifier->setEnabled(false);
                continue;
            }
            const short wanted = polled[i - 1].events | POLLERR | POLLHUP;
            if (revents & wanted) {
                QEvent event(QEvent::SockAct);
                QCoreApplication::sendEvent(notifier, &event);
                ++activated;
            }
        }
        return activated;
    }

    int activateTimers()
    {
        const auto now = Clock::now();
        std::vector<int> due;
        for (const Timer &timer : timers) {
            if (!timer.firing && timer.deadline <= now) {
                due.push_back(timer.id);
            }
        }
        int activated = 0;
        for (int id : due) {
            auto it = findTimer(id);
            // Killed by an earlier timer's handler, or restarted there: a restarted timer may
            // have got back the same id, with a new deadline.
            if (it == timers.end() || it->firing || it->deadline > now) {
                continue;
            }
            it->deadline += std::chrono::milliseconds(it->interval);
            if (it->deadline <= now) {
                // Late by more than a period: start the next one from now, with no catching up.
                it->deadline = now + std::chrono::milliseconds(it->interval);
            }
            it->firing = true;
            QObject *object = it->object;
            QTimerEvent event(id);
            QCoreApplication::sendEvent(object, &event);
            ++activated;
            it = findTimer(id);
            if (it != timers.end()) {
                it->firing = false;
            }
        }
        return activated;
    }

    int wakeFd = -1;
    // The descriptor was written and not yet drained: later wake-ups need not write again.
    std::atomic<bool> wakePending = false;
    // The dispatcher's own thread asked for another pass: it is awake, so no write is needed.
    bool ownWake = false;
    std::atomic<bool> interrupted = false;
    std::vector<Notifier> notifiers;
    quint64 nextSerial = 0;
    std::vector<Timer> timers;
    std::vector<pollfd> fds;
};

WorkerEventDispatcher::WorkerEventDispatcher(QObject *parent)
    : QAbstractEventDispatcher(parent)
    , d(std::make_unique<Private>())
{
    d->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

WorkerEventDispatcher::~WorkerEventDispatcher()
{
    if (d->wakeFd >= 0) {
        ::close(d->wakeFd);
    }
}

bool WorkerEventDispatcher::isValid() const
{
    return d->wakeFd >= 0;
}

bool WorkerEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    d->interrupted = false;
    Q_EMIT awake();
    d->ownWake = false;
    QCoreApplication::sendPostedEvents();

    const bool includeTimers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool includeNotifiers = !(flags & QEventLoop::ExcludeSocketNotifiers);
    // A handler above may have posted more, or ended the loop.
    bool canWait = (flags & QEventLoop::WaitForMoreEvents) && !d->ownWake && !d->interrupted;
    if (canWait) {
        Q_EMIT aboutToBlock();
        // So may a slot there, which also may have started a timer.
        canWait = !d->ownWake;
    }
    if (d->interrupted) {
        return false;
    }
    int timeout = 0;
    if (canWait) {
        timeout = includeTimers ? d->pollTimeout() : -1;
    }

    d->fds.clear();
    d->fds.push_back({d->wakeFd, POLLIN, 0});
    if (includeNotifiers) {
        for (const Private::Notifier &entry : d->notifiers) {
            d->fds.push_back({int(entry.notifier->socket()), entry.events, 0});
        }
    }
    int activated = 0;
    const int ready = ::poll(d->fds.data(), nfds_t(d->fds.size()), timeout);
    if (ready > 0) {
        if (d->fds[0].revents & POLLIN) {
            eventfd_t count;
            (void)::eventfd_read(d->wakeFd, &count);
            // Only after draining: a wake-up in between writes nothing, and what it posted
            // goes out at the start of the next pass. Cleared first, the descriptor would be
            // drained of a write made meanwhile while the flag said one is pending, and the
            // next wake-up (a quit, say) would be lost.
            d->wakePending = false;
            ++activated;
        }
        if (includeNotifiers) {
            activated += d->activateNotifiers(d->fds);
        }
    } else if (ready < 0 && errno != EINTR) {
        qErrnoWarning("poll");
    }
    if (includeTimers) {
        activated += d->activateTimers();
    }
    return activated > 0;
}

void WorkerEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    short events = 0;
    switch (notifier->type()) {
    case QSocketNotifier::Read:
        events = POLLIN;
        break;
    case QSocketNotifier::Write:
        events = POLLOUT;
        break;
    case QSocketNotifier::Exception:
        events = POLLPRI;
        break;
    }
    d->notifiers.push_back({notifier, events, d->nextSerial++});
}

void WorkerEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    std::erase_if(d->notifiers, [notifier](const Private::Notifier &entry) {
        return entry.notifier == notifier;
    });
}

void WorkerEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject *object)
{
    d->timers.push_back({timerId, interval, timerType, object, Clock::now() + std::chrono::milliseconds(interval)});
}

bool WorkerEventDispatcher::unregisterTimer(int timerId)
{
    auto it = d->findTimer(timerId);
    if (it == d->timers.end()) {
        return false;
    }
    d->timers.erase(it);
    return true;
}

bool WorkerEventDispatcher::unregisterTimers(QObject *object)
{
    return std::erase_if(d->timers, [object](const Private::Timer &timer) {
               return timer.object == object;
           })
        > 0;
}

QList<QAbstractEventDispatcher::TimerInfo> WorkerEventDispatcher::registeredTimers(QObject *object) const
{
    QList<TimerInfo> list;
    for (const Private::Timer &timer : d->timers) {
        if (timer.object == object) {
            list.append(TimerInfo(timer.id, int(timer.interval), timer.type));
        }
    }
    return list;
}

int WorkerEventDispatcher::remainingTime(int timerId)
{
    auto it = d->findTimer(timerId);
    if (it == d->timers.end()) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(it->deadline - Clock::now()).count();
    return int(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max()));
}

void WorkerEventDispatcher::wakeUp()
{
    if (QThread::currentThread() == thread()) {
        d->ownWake = true;
        return;
    }
    if (!d->wakePending.exchange(true)) {
        (void)::eventfd_write(d->wakeFd, 1);
    }
}

void WorkerEventDispatcher::interrupt()
{
    d->interrupted = true;
    wakeUp();
}
}
