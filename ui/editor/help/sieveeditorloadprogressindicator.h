#pragma once

#include "zsieveui_export.h"

#include <zpixmapsequence.h>

#include <QObject>
#include <QPixmap>

class QTimer;

namespace ZSieveUi
{
// A busy animation for a loading page: a new frame every 300 ms until the load ends.
class ZSIEVEUI_TESTS_EXPORT SieveEditorLoadProgressIndicator : public QObject
{
    Q_OBJECT
public:
    explicit SieveEditorLoadProgressIndicator(QObject *parent = nullptr);
    ~SieveEditorLoadProgressIndicator() override;

    void startAnimation();
    void stopAnimation(bool success);

Q_SIGNALS:
    void pixmapChanged(const QPixmap &pixmap);
    void loadFinished(bool success);

private:
    void showNextFrame();

    int mProgressCount = 0;
    ZPixmapSequence mProgressPix;
    QTimer *const mProgressTimer;
};
}
