/*
 * Runs a list of steps one after another from a timer and saves a picture of the widget each one
 * yields. beginStep() resets the count and runs the step's action; check() then asks on every tick
 * for the widget, where null means wait. A saved picture leads to the next step, a failed one or
 * too many checks to finish().
 */
#include "screenshottour.h"

#include "examplecommon.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace
{
constexpr int pollMs = 100;
// At 100 ms a check, 600 checks give each step about a minute.
constexpr int checksPerStep = 600;
}

ScreenshotTour::ScreenshotTour(const QString &folder, const QList<Step> &steps, QObject *parent)
    : QObject(parent)
    , mFolder(folder)
    , mSteps(steps)
{
    mPoll.setInterval(pollMs);
    connect(&mPoll, &QTimer::timeout, this, &ScreenshotTour::check);
}

void ScreenshotTour::start()
{
    if (!QDir().mkpath(mFolder)) {
        Example::err() << "cannot make " << mFolder << Qt::endl;
        finish(1);
        return;
    }
    mStep = 0;
    beginStep();
}

void ScreenshotTour::beginStep()
{
    if (mStep == mSteps.size()) {
        finish(0);
        return;
    }
    mChecks = 0;
    // The action is optional; calling an empty std::function would throw.
    if (mSteps.at(mStep).begin) {
        mSteps.at(mStep).begin();
    }
    mPoll.start();
}

void ScreenshotTour::check()
{
    const Step &step = mSteps.at(mStep);
    QWidget *widget = step.ready();
    if (!widget) {
        if (++mChecks == checksPerStep) {
            Example::err() << "the step \"" << step.name << "\" did not finish in time" << Qt::endl;
            finish(1);
        }
        return;
    }
    mPoll.stop();
    const QString path = QDir(mFolder).absoluteFilePath(step.name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        Example::err() << "cannot write " << path << Qt::endl;
        finish(1);
        return;
    }
    Example::out() << path << Qt::endl;
    ++mStep;
    beginStep();
}

void ScreenshotTour::finish(int code)
{
    mPoll.stop();
    // Leaves the windows to their owners: the application ends with its event loop.
    QCoreApplication::exit(code);
}
