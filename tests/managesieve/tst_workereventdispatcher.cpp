#include "workereventdispatcher.h"
#include "ztestmain.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

using ZManageSieve::WorkerEventDispatcher;

namespace
{
constexpr int kWaitMs = 10000;

// A thread running on the worker's loop, and an object living in it to run code there.
class WorkerLoop
{
public:
    WorkerLoop()
    {
        auto *dispatcher = new WorkerEventDispatcher;
        Q_ASSERT(dispatcher->isValid());
        mThread.setEventDispatcher(dispatcher);
        mContext.moveToThread(&mThread);
        mThread.start();
    }

    ~WorkerLoop()
    {
        // What the tests made in the loop's thread goes there, with its timers.
        if (mThread.isRunning()) {
            run([this] {
                qDeleteAll(mContext.children());
            });
        }
        mThread.quit();
        mThread.wait(kWaitMs);
    }

    // Runs f in the loop's thread and waits for it.
    template<typename F>
    void run(F f)
    {
        QMetaObject::invokeMethod(&mContext, f, Qt::BlockingQueuedConnection);
    }

    // Queues f in the loop's thread.
    template<typename F>
    void post(F f)
    {
        QMetaObject::invokeMethod(&mContext, f, Qt::QueuedConnection);
    }

    QObject *context()
    {
        return &mContext;
    }

    QThread &thread()
    {
        return mThread;
    }

private:
    QThread mThread;
    QObject mContext;
};

// Both ends of a local stream socket, closed at the end.
struct SocketPair {
    SocketPair()
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
            fds[0] = fds[1] = -1;
        }
    }
    ~SocketPair()
    {
        for (int fd : fds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    bool write(const char *text) const
    {
        return ::write(fds[1], text, strlen(text)) == ssize_t(strlen(text));
    }
    int fds[2];
};
}

// The loop of the client's worker threads: what Qt's own loops promise, without the
// descriptor writes they make for each socket that starts or stops waiting.
class WorkerEventDispatcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void postsFromOtherThreadsWakeTheLoop()
    {
        WorkerLoop loop;
        std::atomic<int> count = 0;
        // The loop sleeps in between with nothing else due: only the wake-up can end the wait.
        for (int i = 0; i < 50; ++i) {
            loop.post([&count] {
                ++count;
            });
            if (i % 10 == 0) {
                QTest::qWait(20);
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(count.load(), 50, kWaitMs);
    }

    void postsFromTheLoopItselfAreDeliveredWithoutAWake()
    {
        WorkerLoop loop;
        std::atomic<int> count = 0;
        // Each call posts the next from inside the loop; nothing outside wakes it meanwhile.
        std::function<void()> step = [&] {
            if (++count < 100) {
                QMetaObject::invokeMethod(loop.context(), step, Qt::QueuedConnection);
            }
        };
        loop.post(step);
        QTRY_COMPARE_WITH_TIMEOUT(count.load(), 100, kWaitMs);

        // A deferred delete posted from the loop's own thread is carried out too.
        std::atomic<bool> destroyed = false;
        loop.run([&destroyed, &loop] {
            auto *object = new QObject(loop.context());
            QObject::connect(object, &QObject::destroyed, [&destroyed] {
                destroyed = true;
            });
            object->deleteLater();
        });
        QTRY_VERIFY_WITH_TIMEOUT(destroyed.load(), kWaitMs);
    }

    void timers()
    {
        WorkerLoop loop;
        std::atomic<int> singleShot = 0;
        std::atomic<int> repeating = 0;
        std::atomic<int> selfKilled = 0;
        std::atomic<int> killedByOther = 0;
        std::atomic<int> zeroInterval = 0;
        QTimer *repeatingTimer = nullptr;
        QTimer *zeroTimer = nullptr;
        int remaining = -2;
        int registered = -1;
        loop.run([&] {
            QTimer::singleShot(10, loop.context(), [&singleShot] {
                ++singleShot;
            });

            repeatingTimer = new QTimer(loop.context());
            repeatingTimer->setInterval(5);
            QObject::connect(repeatingTimer, &QTimer::timeout, [&repeating] {
                ++repeating;
            });
            repeatingTimer->start();

            auto *self = new QTimer(loop.context());
            self->setInterval(5);
            QObject::connect(self, &QTimer::timeout, [&selfKilled, self] {
                ++selfKilled;
                self->stop();
            });
            self->start();

            // Both are due in the same pass; the first stops the second before its turn.
            auto *first = new QTimer(loop.context());
            auto *second = new QTimer(loop.context());
            first->setSingleShot(true);
            second->setSingleShot(true);
            QObject::connect(first, &QTimer::timeout, [second] {
                second->stop();
            });
            QObject::connect(second, &QTimer::timeout, [&killedByOther] {
                ++killedByOther;
            });
            first->start(15);
            second->start(15);

            zeroTimer = new QTimer(loop.context());
            QObject::connect(zeroTimer, &QTimer::timeout, [&zeroInterval] {
                ++zeroInterval;
            });
            zeroTimer->start(0);

            auto *longTimer = new QTimer(loop.context());
            longTimer->start(60000);
            remaining = longTimer->remainingTime();
            registered = int(QAbstractEventDispatcher::instance()->registeredTimers(longTimer).size());
        });
        QVERIFY2(remaining > 50000 && remaining <= 60000, QByteArray::number(remaining));
        QCOMPARE(registered, 1);

        QTRY_VERIFY_WITH_TIMEOUT(repeating.load() >= 5, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(zeroInterval.load() >= 20, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(singleShot.load(), 1, kWaitMs);
        // Posted calls still get through while a zero timer keeps the loop from sleeping.
        std::atomic<bool> posted = false;
        loop.post([&posted] {
            posted = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(posted.load(), kWaitMs);
        loop.run([&] {
            repeatingTimer->stop();
            zeroTimer->stop();
        });
        const int repeatsAfterStop = repeating;
        const int zerosAfterStop = zeroInterval;
        QTest::qWait(50);
        QCOMPARE(repeating.load(), repeatsAfterStop);
        QCOMPARE(zeroInterval.load(), zerosAfterStop);
        QCOMPARE(singleShot.load(), 1);
        QCOMPARE(selfKilled.load(), 1);
        QCOMPARE(killedByOther.load(), 0);
    }

    // One timer's handler restarts another that is due in the same pass. The restarted timer
    // often gets back the id it just gave up: it must still wait its new interval.
    void timerRestartedByAnotherWaitsItsNewInterval()
    {
        std::atomic<int> fired = 0;
        std::atomic<int> firedBeforeNextPass = -1;
        WorkerLoop loop;
        loop.run([&] {
            auto *first = new QTimer(loop.context());
            auto *second = new QTimer(loop.context());
            for (QTimer *timer : {first, second}) {
                QTimer *other = timer == first ? second : first;
                timer->setSingleShot(true);
                QObject::connect(timer, &QTimer::timeout, [&, other] {
                    if (++fired == 1) {
                        other->start(60000);
                        QMetaObject::invokeMethod(
                            loop.context(),
                            [&] {
                                firedBeforeNextPass = fired.load();
                            },
                            Qt::QueuedConnection);
                    }
                });
                timer->start(1);
            }
            // Both are due by the time the loop looks at its timers again.
            QThread::msleep(5);
        });
        QTRY_VERIFY_WITH_TIMEOUT(firedBeforeNextPass.load() >= 0, kWaitMs);
        QCOMPARE(firedBeforeNextPass.load(), 1);
    }

    void socketNotifiers()
    {
        WorkerLoop loop;
        SocketPair a;
        SocketPair b;
        QVERIFY(a.fds[0] >= 0 && b.fds[0] >= 0);
        std::atomic<int> readsOnA = 0;
        std::atomic<int> readsOnB = 0;
        std::atomic<int> writable = 0;
        std::atomic<bool> deletedA = false;
        QPointer<QSocketNotifier> notifierA;
        loop.run([&] {
            notifierA = new QSocketNotifier(a.fds[0], QSocketNotifier::Read, loop.context());
            QObject::connect(notifierA, &QObject::destroyed, [&deletedA] {
                deletedA = true;
            });
            QObject::connect(notifierA, &QSocketNotifier::activated, [&] {
                char buffer[64];
                (void)::read(a.fds[0], buffer, sizeof buffer);
                ++readsOnA;
            });
            // Deletes the other notifier when it comes first in a pass where both are ready.
            auto *notifierB = new QSocketNotifier(b.fds[0], QSocketNotifier::Read, loop.context());
            QObject::connect(notifierB, &QSocketNotifier::activated, [&] {
                char buffer[64];
                (void)::read(b.fds[0], buffer, sizeof buffer);
                ++readsOnB;
                delete notifierA.data();
            });
            auto *writeNotifier = new QSocketNotifier(a.fds[1], QSocketNotifier::Write, loop.context());
            QObject::connect(writeNotifier, &QSocketNotifier::activated, [&writable, writeNotifier] {
                ++writable;
                writeNotifier->setEnabled(false);
            });
        });
        QTRY_COMPARE_WITH_TIMEOUT(writable.load(), 1, kWaitMs);

        QVERIFY(a.write("LISTSCRIPTS\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(readsOnA.load(), 1, kWaitMs);

        // Both ready before the loop wakes: B's slot deletes A's notifier, which must then not
        // be reached, whichever order they come in.
        bool written = false;
        loop.run([&] {
            written = a.write("x") && b.write("y");
        });
        QVERIFY(written);
        QTRY_COMPARE_WITH_TIMEOUT(readsOnB.load(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(deletedA.load(), kWaitMs);
        QVERIFY(readsOnA.load() <= 2);
        QCOMPARE(writable.load(), 1);
    }

    // The first slot of a pass drains the other socket and turns its notifier off and on: what
    // the poll said of that socket is stale, and its notifier waits for the next poll.
    void notifierReEnabledDuringAPassWaitsForTheNextPoll()
    {
        SocketPair a;
        SocketPair b;
        QVERIFY(a.fds[0] >= 0 && b.fds[0] >= 0);
        std::atomic<int> withData = 0;
        std::atomic<int> empty = 0;
        std::atomic<bool> checked = false;
        bool written = false;
        WorkerLoop loop;
        loop.run([&] {
            auto *onA = new QSocketNotifier(a.fds[0], QSocketNotifier::Read, loop.context());
            auto *onB = new QSocketNotifier(b.fds[0], QSocketNotifier::Read, loop.context());
            const auto handle = [&](int fd, int otherFd, QSocketNotifier *other) {
                char buffer[16];
                if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) {
                    ++empty;
                    return;
                }
                if (++withData == 1) {
                    (void)::recv(otherFd, buffer, sizeof buffer, MSG_DONTWAIT);
                    other->setEnabled(false);
                    other->setEnabled(true);
                    QMetaObject::invokeMethod(
                        loop.context(),
                        [&] {
                            checked = true;
                        },
                        Qt::QueuedConnection);
                }
            };
            const int fdA = a.fds[0];
            const int fdB = b.fds[0];
            QObject::connect(onA, &QSocketNotifier::activated, [=] {
                handle(fdA, fdB, onB);
            });
            QObject::connect(onB, &QSocketNotifier::activated, [=] {
                handle(fdB, fdA, onA);
            });
            written = a.write("x") && b.write("y");
        });
        QVERIFY(written);
        QTRY_VERIFY_WITH_TIMEOUT(checked.load(), kWaitMs);
        loop.run([] {});
        QCOMPARE(withData.load(), 1);
        QCOMPARE(empty.load(), 0);
    }

    void closedDescriptorIsTurnedOff()
    {
        WorkerLoop loop;
        QPointer<QSocketNotifier> notifier;
        std::atomic<bool> stillRunning = false;
        loop.run([&] {
            SocketPair pair;
            notifier = new QSocketNotifier(pair.fds[0], QSocketNotifier::Read, loop.context());
            // The pair closes here with the notifier still on: its descriptor is gone.
        });
        const auto enabled = [&] {
            bool on = true;
            loop.run([&] {
                on = notifier->isEnabled();
            });
            return on;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!enabled(), kWaitMs);
        loop.post([&stillRunning] {
            stillRunning = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(stillRunning.load(), kWaitMs);
    }

    // A slot on aboutToBlock runs in the loop's own thread, just before the wait: what it posts
    // or ends must not wait for something else to wake the loop.
    void aboutToBlockSlotIsHeard_data()
    {
        QTest::addColumn<bool>("quits");
        QTest::newRow("posts an event") << false;
        QTest::newRow("quits the thread") << true;
    }

    void aboutToBlockSlotIsHeard()
    {
        QFETCH(bool, quits);
        std::atomic<bool> delivered = false;
        WorkerLoop loop;
        const auto onAboutToBlock = [&, quits] {
            if (quits) {
                loop.thread().quit();
                return;
            }
            QMetaObject::invokeMethod(
                loop.context(),
                [&] {
                    delivered = true;
                },
                Qt::QueuedConnection);
        };
        // Connected from a timer, so that no wake-up from this thread is still pending then.
        loop.run([&] {
            QTimer::singleShot(1, loop.context(), [&] {
                auto *dispatcher = QAbstractEventDispatcher::instance();
                auto connection = std::make_shared<QMetaObject::Connection>();
                *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [connection, onAboutToBlock] {
                    QObject::disconnect(*connection);
                    onAboutToBlock();
                });
            });
        });
        if (quits) {
            QVERIFY(loop.thread().wait(kWaitMs));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(delivered.load(), kWaitMs);
        }
    }

    void quitFromAnotherThreadEndsTheLoop()
    {
        auto loop = std::make_unique<WorkerLoop>();
        QTimer *timer = nullptr;
        loop->run([&] {
            // A long timer: the loop sleeps in poll with a deadline when quit comes.
            timer = new QTimer(loop->context());
            timer->start(60000);
            // Gone in its own thread as that ends.
            QObject::connect(&loop->thread(), &QThread::finished, timer, &QObject::deleteLater, Qt::DirectConnection);
        });
        loop->thread().quit();
        QVERIFY(loop->thread().wait(kWaitMs));
    }
};

ZSIEVE_TEST_MAIN(WorkerEventDispatcherTest)

#include "tst_workereventdispatcher.moc"
