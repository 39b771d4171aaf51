#pragma once

#include "zf6_export.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QUrl>

#include <memory>


namespace ZIO
{
class OpenUrlJobPrivate;

// Opens a URL in the desktop's default handler for it, on the next turn of the event loop,
// then deletes itself. With a window set for errors, a URL that cannot be opened is shown to
// the user in an error box (ZMessageBox) over that window.
class ZF6_EXPORT OpenUrlJob : public QObject
{
    Q_OBJECT
public:
    explicit OpenUrlJob(const QUrl &url, QObject *parent = nullptr);
    ~OpenUrlJob() override;

    void setErrorWindow(QWidget *window);
    void start();

Q_SIGNALS:
    // Once, before the job deletes itself.
    void result(bool success);

private:
    void run();

    std::unique_ptr<OpenUrlJobPrivate> const d;
};
}
