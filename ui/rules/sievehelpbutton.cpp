/*
 * Shows a themed help icon and turns clicks on What's-This links into jobs that open the URL.
 */
#include "sievehelpbutton.h"

#include "zlocalizedstring.h"
#include "zopenurljob.h"

#include <QWhatsThisClickedEvent>

namespace ZSieveUi
{
SieveHelpButton::SieveHelpButton(QWidget *parent)
    : QToolButton(parent)
{
    setToolTip(i18nc("@info:tooltip", "Help"));
    setIcon(QIcon::fromTheme(QStringLiteral("help-hint")));
}

SieveHelpButton::~SieveHelpButton() = default;

bool SieveHelpButton::event(QEvent *event)
{
    // The type check is what permits the cast below; other events go on to QToolButton.
    if (event->type() == QEvent::WhatsThisClicked) {
        auto *clicked = static_cast<QWhatsThisClickedEvent *>(event);
        auto *job = new ZIO::OpenUrlJob(QUrl(clicked->href(), QUrl::TolerantMode));
        job->setErrorWindow(this);
        job->start();
        // Marks the click as handled.
        return true;
    }
    return QToolButton::event(event);
}
}
