#pragma once

#include "zf6_export.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// The frames of a busy animation, cut from a themed icon that stacks square frames vertically.
class ZF6_EXPORT ZPixmapSequence
{
public:
    ZPixmapSequence();
    // Frames of frameSize from the icon named iconName; none when the theme lacks it.
    ZPixmapSequence(const QString &iconName, int frameSize);

    bool isEmpty() const;
    int frameCount() const;
    // The frame at index (taken modulo the count); a null pixmap when there are none.
    QPixmap frameAt(int index) const;

private:
    QList<QPixmap> mFrames;
};
