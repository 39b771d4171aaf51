#pragma once

#include "zpixmapsequence.h"
#include "zsieveui_export.h"

#include <QObject>

class QTimer;

namespace ZSieveUi
{
class SieveTreeWidgetItem;

// Drives the busy animation of one server item: a new frame every 300 ms until stopped.
class ZSIEVEUI_TESTS_EXPORT SieveTreeWidgetProgress : public QObject
{
    Q_OBJECT
public:
    explicit SieveTreeWidgetProgress(SieveTreeWidgetItem *item, QObject *parent = nullptr);
    ~SieveTreeWidgetProgress() override;

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

    // What each timer tick does: show the next frame and wait for the next tick.
    void showNextFrame();
    int frameCounter() const;
    const ZPixmapSequence &frames() const;

private:
    int mProgressCount = 0;
    ZPixmapSequence mProgressPix;
    QTimer *const mProgressTimer;
    SieveTreeWidgetItem *const mItem;
};
}
