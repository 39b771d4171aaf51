/*
 * Cuts a themed icon into square frames once, at construction, and then hands them out by index.
 * An unknown icon or a non-positive size leaves the frame list empty, which the accessors report
 * without failing.
 */
#include "zpixmapsequence.h"

#include <QIcon>

ZPixmapSequence::ZPixmapSequence() = default;

ZPixmapSequence::ZPixmapSequence(const QString &iconName, int frameSize)
{
    const QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull() || frameSize <= 0) {
        return;
    }
    // A sheet is one column of frames: ask for the largest size the icon has at that width.
    QSize sheetSize(frameSize, frameSize);
    const QList<QSize> sizes = icon.availableSizes();
    for (const QSize &size : sizes) {
        if (size.width() == frameSize && size.height() > sheetSize.height()) {
            sheetSize = size;
        }
    }
    const QPixmap sheet = icon.pixmap(sheetSize);
    // Only whole frames are cut: a sheet 180 high with frameSize 22 gives 8 frames, and the last 4
    // rows are dropped.
    for (int top = 0; top + frameSize <= sheet.height(); top += frameSize) {
        mFrames.append(sheet.copy(0, top, frameSize, frameSize));
    }
}

bool ZPixmapSequence::isEmpty() const
{
    return mFrames.isEmpty();
}

int ZPixmapSequence::frameCount() const
{
    return int(mFrames.size());
}

QPixmap ZPixmapSequence::frameAt(int index) const
{
    if (mFrames.isEmpty()) {
        return {};
    }
    // The remainder keeps the sign of index, so the count is added before the second modulo: with
    // 8 frames, -1 becomes 7.
    return mFrames.at(((index % mFrames.size()) + mFrames.size()) % mFrames.size());
}
