/*
 * Builds the flat close button shared by the go-to-line and find bars; the parent owns it, and
 * each bar connects its click and places it.
 */
#include "barclosebutton.h"

#include <zlocalizedstring.h>

#include <QToolButton>

namespace ScribaWidgets
{
QToolButton *createBarCloseButton(QWidget *parent)
{
    auto closeButton = new QToolButton(parent);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-close")));
    closeButton->setIconSize(QSize(16, 16));
    closeButton->setToolTip(i18nc("@info:tooltip", "Close"));
    closeButton->setAccessibleName(i18n("Close"));
    closeButton->setAutoRaise(true);
    return closeButton;
}
}
