#pragma once

#include "moskcommonwidgets_export.h"

#include <QObject>

#include <memory>

class QMenu;
class QWidget;

namespace MoskCommon
{
class SendalMenuWidgetPrivate;

// A menu of the ways a desktop shares some data locally: save it to a file, copy it to the
// clipboard, or hand it to the mail program as a new message. Subclasses supply the data
// when a service is picked.
class MOSKCOMMONWIDGETS_EXPORT SendalMenuWidget : public QObject
{
    Q_OBJECT
public:
    explicit SendalMenuWidget(QWidget *parentWidget, QObject *parent = nullptr);
    ~SendalMenuWidget() override;

    QMenu *menu() const;

Q_SIGNALS:
    void shareError(const QString &message);
    // url: where the data went (the file, or the mailto: URL handed on).
    void shareSuccess(const QString &url);

protected:
    virtual QByteArray shareData() const = 0;

private:
    void saveToFile();
    void copyToClipboard();
    void sendByMail();

    std::unique_ptr<SendalMenuWidgetPrivate> const d;
};
}
