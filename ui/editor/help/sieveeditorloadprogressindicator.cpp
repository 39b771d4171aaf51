/*
 * Emits animation frames while a page loads, each timer shot showing one and starting the next.
 */
#include "sieveeditorloadprogressindicator.h"

#include <QTimer>

namespace ZSieveUi
{
namespace
{
constexpr int frameInterval = 300;
constexpr int frameCount = 8;
}

SieveEditorLoadProgressIndicator::SieveEditorLoadProgressIndicator(QObject *parent)
    : QObject(parent)
    , mProgressPix(ZPixmapSequenceLoader::load(QStringLiteral("process-working"), 22))
    , mProgressTimer(new QTimer(this))
{
    mProgressTimer->setSingleShot(true);
    connect(mProgressTimer, &QTimer::timeout, this, &SieveEditorLoadProgressIndicator::showNextFrame);
}

SieveEditorLoadProgressIndicator::~SieveEditorLoadProgressIndicator() = default;

void SieveEditorLoadProgressIndicator::startAnimation()
{
    mProgressCount = 0;
    // The first frame comes after one interval, so a load that ends within 300 ms shows none.
    mProgressTimer->start(frameInterval);
}

void SieveEditorLoadProgressIndicator::stopAnimation(bool success)
{
    if (mProgressTimer->isActive()) {
        mProgressTimer->stop();
    }
    // Sent even if the timer was not running, since the page's own loadFinished depends on it.
    Q_EMIT loadFinished(success);
}

void SieveEditorLoadProgressIndicator::showNextFrame()
{
    // qMax avoids a division by zero when the sequence has no frames.
    Q_EMIT pixmapChanged(mProgressPix.frameAt(mProgressCount % qMax(1, mProgressPix.frameCount())));
    mProgressCount = (mProgressCount + 1) % frameCount;
    mProgressTimer->start(frameInterval);
}
}
