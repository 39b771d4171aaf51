/*
 * Hands modal questions to an installed callback and, when that gives no answer at once, waits in
 * a nested event loop. Each waiting question is a record on the stack of its ask() call, listed in
 * gWaiting with the innermost last; answer() fills that record and quits its loop.
 */
#include "zmodalanswerer.h"
#include "zf6_debug.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace
{
struct WaitingQuestion {
    QEventLoop *loop = nullptr;
    QVariant value;
    bool answered = false;
};

// Only the GUI thread shows dialogs, so these need no lock.
ZModalAnswerer::Answerer gAnswerer;
QList<WaitingQuestion *> gWaiting;
std::chrono::milliseconds gMaximumWait{60000};

bool inGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}
}

void ZModalAnswerer::install(Answerer answerer)
{
    gAnswerer = std::move(answerer);
}

void ZModalAnswerer::uninstall()
{
    // Questions already waiting are not ended; they still take an answer() or time out.
    gAnswerer = nullptr;
}

bool ZModalAnswerer::isInstalled()
{
    return static_cast<bool>(gAnswerer);
}

std::optional<QVariant> ZModalAnswerer::ask(const Question &question)
{
    if (!gAnswerer) {
        return std::nullopt;
    }
    if (!inGuiThread()) {
        qCWarning(ZF6_LOG) << "modal question asked outside the GUI thread, refused:" << question.title;
        return QVariant();
    }
    // Copy: the answerer may install another one while it runs.
    const Answerer answerer = gAnswerer;
    if (std::optional<QVariant> immediate = answerer(question)) {
        return immediate;
    }

    QEventLoop loop;
    WaitingQuestion waiting;
    waiting.loop = &loop;
    gWaiting.append(&waiting);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(gMaximumWait);
    // answer() has to come from something this loop dispatches, such as a timer or an event.
    loop.exec(QEventLoop::DialogExec);
    // The record lives on this stack frame, so its pointer must leave the list before the function
    // returns.
    gWaiting.removeOne(&waiting);
    // Both the timer and answer() quit the loop; this flag tells them apart, even when the answer
    // is an invalid QVariant.
    if (!waiting.answered) {
        qCWarning(ZF6_LOG) << "modal question got no answer in time:" << question.title;
        return QVariant();
    }
    return waiting.value;
}

bool ZModalAnswerer::answer(const QVariant &value)
{
    // The innermost question that has no answer yet: an answered one may still be unwinding.
    for (auto it = gWaiting.rbegin(); it != gWaiting.rend(); ++it) {
        WaitingQuestion *waiting = *it;
        if (!waiting->answered) {
            waiting->value = value;
            waiting->answered = true;
            waiting->loop->quit();
            return true;
        }
    }
    return false;
}

// Answered questions still unwinding are left out: with two waiting, one answer() brings this to 1
// at once.
int ZModalAnswerer::waitingCount()
{
    return static_cast<int>(std::count_if(gWaiting.cbegin(), gWaiting.cend(), [](const WaitingQuestion *waiting) {
        return !waiting->answered;
    }));
}

void ZModalAnswerer::setMaximumWait(std::chrono::milliseconds wait)
{
    gMaximumWait = wait;
}

std::chrono::milliseconds ZModalAnswerer::maximumWait()
{
    return gMaximumWait;
}
