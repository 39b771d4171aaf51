#pragma once

#include "zmanagesieve_export.h"

#include <QAbstractEventDispatcher>

#include <atomic>
#include <memory>

namespace ZManageSieve
{
// The event loop of a session's worker thread: poll(2) over its sockets, its timers and a
// wake-up descriptor. The default loop on a desktop wakes itself through a descriptor every
// time a socket starts or stops waiting for room to write, four times for each command a
// worker sends; here that is only a change to a list. Posted events, deferred deletes,
// socket notifiers and timers behave as in Qt's own loops.
//
// Each object belongs to one thread: give it to QThread::setEventDispatcher() before the
// thread starts. Only wakeUp() and interrupt() may be called from other threads.
class ZMANAGESIEVE_TESTS_EXPORT WorkerEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT
public:
    explicit WorkerEventDispatcher(QObject *parent = nullptr);
    ~WorkerEventDispatcher() override;

    // False when no wake-up descriptor could be made (the process is out of descriptors):
    // such a loop could never be woken, so the thread must keep Qt's own.
    bool isValid() const;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;
    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;
    void wakeUp() override;
    void interrupt() override;

private:
    class Private;
    std::unique_ptr<Private> const d;
};
}
