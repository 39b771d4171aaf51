/*
 * Opens a URL from a zero-delay timer, so a caller can connect to result() after start().
 */
#include "zopenurljob.h"
#include "zf6_debug.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"

#include <QDesktopServices>
#include <QTimer>

namespace ZIO
{
class OpenUrlJobPrivate
{
public:
    QUrl mUrl;
    QPointer<QWidget> mErrorWindow;
    bool mReportErrors = false;
};

OpenUrlJob::OpenUrlJob(const QUrl &url, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<OpenUrlJobPrivate>())
{
    d->mUrl = url;
}

OpenUrlJob::~OpenUrlJob() = default;

void OpenUrlJob::setErrorWindow(QWidget *window)
{
    d->mErrorWindow = window;
    // Kept apart from the window pointer: errors are still reported, without a parent, if the
    // window is null or gone.
    d->mReportErrors = true;
}

void OpenUrlJob::start()
{
    // Tied to this object, so a job deleted earlier never runs.
    QTimer::singleShot(0, this, [this]() {
        run();
    });
}

void OpenUrlJob::run()
{
    const bool opened = d->mUrl.isValid() && QDesktopServices::openUrl(d->mUrl);
    if (!opened) {
        qCWarning(ZF6_LOG) << "could not open" << d->mUrl.toDisplayString();
        if (d->mReportErrors) {
            ZMessageBox::error(d->mErrorWindow, i18n("Could not open %1.", d->mUrl.toDisplayString()));
        }
    }
    Q_EMIT result(opened);
    deleteLater();
}
}
