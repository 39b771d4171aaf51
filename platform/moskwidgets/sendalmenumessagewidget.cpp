#include "sendalmenumessagewidget.h"

#include <zlocalizedstring.h>

namespace MoskCommon
{
SendalMenuMessageWidget::SendalMenuMessageWidget(QWidget *parent)
    : ZMessageWidget(parent)
{
    setWordWrap(true);
    setCloseButtonVisible(true);
    hide();
}

SendalMenuMessageWidget::~SendalMenuMessageWidget() = default;

// The line shows rich text: what the share reports is escaped, so a file name or a server's
// words cannot turn into markup.
void SendalMenuMessageWidget::slotShareError(const QString &message)
{
    setMessageType(Error);
    setText(i18n("Error during sharing: %1", message.toHtmlEscaped()));
    animatedShow();
}

void SendalMenuMessageWidget::slotShareSuccess(const QString &url)
{
    setMessageType(Positive);
    setText(i18n("Shared to %1", url.toHtmlEscaped()));
    animatedShow();
}
}
