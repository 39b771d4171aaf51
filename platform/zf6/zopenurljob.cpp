#include "zopenurljob.h"
#include "zf6_debug.h"
#include "zlocalizedstring.h"
#include "zmessagebox.h"

#include <QDesktopServices>
#include <QTimer>

namespace ZIO
{
OpenUrlJob::OpenUrlJob(const QUrl &url, QObject *parent)
    : QObject(parent)
    , mUrl(url)
{
}

OpenUrlJob::~OpenUrlJob() = default;

void OpenUrlJob::setErrorWindow(QWidget *window)
{
    mErrorWindow = window;
    mReportErrors = true;
}

void OpenUrlJob::start()
{
    QTimer::singleShot(0, this, [this]() {
        run();
    });
}

void OpenUrlJob::run()
{
    const bool opened = mUrl.isValid() && QDesktopServices::openUrl(mUrl);
    if (!opened) {
        qCWarning(ZF6_LOG) << "could not open" << mUrl.toDisplayString();
        if (mReportErrors) {
            ZMessageBox::error(mErrorWindow, i18n("Could not open %1.", mUrl.toDisplayString()));
        }
    }
    Q_EMIT result(opened);
    deleteLater();
}
}
