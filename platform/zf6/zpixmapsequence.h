#pragma once

#include "zf6_export.h"

#include <QPixmap>
#include <QSize>

// An animation kept as one picture of equal square frames stacked top to bottom, as icon
// themes ship their busy indicators.
class ZF6_EXPORT ZPixmapSequence
{
public:
    ZPixmapSequence() = default;
    // frameSize: the size of one frame; the picture's height holds a whole number of them.
    ZPixmapSequence(const QPixmap &strip, const QSize &frameSize);

    bool isValid() const;
    bool isEmpty() const;
    QSize frameSize() const;
    int frameCount() const;
    // A null pixmap for an index outside 0 .. frameCount() - 1.
    QPixmap frameAt(int index) const;

private:
    QPixmap mStrip;
    QSize mFrameSize;
};

namespace ZPixmapSequenceLoader
{
// The theme's animation iconName at size pixels (from its "animations" folder of that size);
// an empty sequence when the theme has none.
ZF6_EXPORT ZPixmapSequence load(const QString &iconName, int size);
}
