#include "sendalmenuwidget.h"

#include <zdialogs.h>
#include <zlocalizedstring.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace MoskCommon
{
class SendalMenuWidgetPrivate
{
public:
    QPointer<QWidget> mParentWidget;
    std::unique_ptr<QMenu> mMenu;
};

SendalMenuWidget::SendalMenuWidget(QWidget *parentWidget, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SendalMenuWidgetPrivate>())
{
    d->mParentWidget = parentWidget;
    d->mMenu = std::make_unique<QMenu>(parentWidget);
    d->mMenu->setTitle(i18nc("@title:menu", "Share"));
    connect(d->mMenu->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")), i18nc("@action", "Save to File…")), &QAction::triggered, this, &SendalMenuWidget::saveToFile);
    connect(d->mMenu->addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), i18nc("@action", "Copy to Clipboard")), &QAction::triggered, this, &SendalMenuWidget::copyToClipboard);
    connect(d->mMenu->addAction(QIcon::fromTheme(QStringLiteral("mail-message-new")), i18nc("@action", "Send by Email…")), &QAction::triggered, this, &SendalMenuWidget::sendByMail);
}

SendalMenuWidget::~SendalMenuWidget() = default;

QMenu *SendalMenuWidget::menu() const
{
    return d->mMenu.get();
}

void SendalMenuWidget::saveToFile()
{
    const QString fileName = ZFileDialog::getSaveFileName(d->mParentWidget, i18nc("@title:window", "Share"), QString(), i18n("All Files (*)"));
    if (fileName.isEmpty()) {
        return;
    }
    const QByteArray data = shareData();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        Q_EMIT shareError(i18n("Could not write the file %1.", fileName));
        return;
    }
    Q_EMIT shareSuccess(QUrl::fromLocalFile(fileName).toString());
}

void SendalMenuWidget::copyToClipboard()
{
    QApplication::clipboard()->setText(QString::fromUtf8(shareData()));
    Q_EMIT shareSuccess(QString());
}

void SendalMenuWidget::sendByMail()
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Encoded whole: the data cannot add headers or recipients of its own to the URL.
    url.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(shareData()))), QUrl::StrictMode);
    if (!QDesktopServices::openUrl(url)) {
        Q_EMIT shareError(i18n("No mail program could take the message."));
        return;
    }
    Q_EMIT shareSuccess(url.toString(QUrl::FullyEncoded));
}
}
