/*
 * Feeds animation frames to a tree item from a single-shot timer. startAnimation() arms the timer,
 * and showNextFrame() shows a frame and arms it again, so the chain runs until stopAnimation()
 * breaks it.
 */
#include "sievetreewidgetitem.h"
#include "sievetreewidgetprogress_p.h"

#include <QTimer>

namespace
{
constexpr int frameInterval = 300;
// Frames 0 to 7 repeat, however long the theme's sequence is.
constexpr int frameCycle = 8;
constexpr int frameSize = 22;
}

namespace ZSieveUi
{
SieveTreeWidgetProgress::SieveTreeWidgetProgress(SieveTreeWidgetItem *item, QObject *parent)
    : QObject(parent)
    , mProgressPix(ZPixmapSequenceLoader::load(QStringLiteral("process-working"), frameSize))
    , mProgressTimer(new QTimer(this))
    , mItem(item)
{
    mProgressTimer->setSingleShot(true);
    connect(mProgressTimer, &QTimer::timeout, this, &SieveTreeWidgetProgress::showNextFrame);
}

SieveTreeWidgetProgress::~SieveTreeWidgetProgress() = default;

void SieveTreeWidgetProgress::startAnimation()
{
    // The first frame appears only after 300 ms, so work that ends sooner shows no animation at
    // all.
    mProgressCount = 0;
    mProgressTimer->start(frameInterval);
}

void SieveTreeWidgetProgress::stopAnimation()
{
    mProgressTimer->stop();
}

bool SieveTreeWidgetProgress::isAnimating() const
{
    return mProgressTimer->isActive();
}

void SieveTreeWidgetProgress::showNextFrame()
{
    mItem->setProgressAnimation(mProgressPix.frameAt(mProgressCount));
    ++mProgressCount;
    // After frame 7 the counter reaches 8 and returns to 0, so one round takes 8 × 300 ms = 2.4 s.
    if (mProgressCount == frameCycle) {
        mProgressCount = 0;
    }
    mProgressTimer->start(frameInterval);
}

int SieveTreeWidgetProgress::frameCounter() const
{
    return mProgressCount;
}

const ZPixmapSequence &SieveTreeWidgetProgress::frames() const
{
    return mProgressPix;
}
}
