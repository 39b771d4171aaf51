/*
 * Shows a server's icon in the tree and swaps it for animation frames while work is going on. The
 * item owns the progress object, which calls back into setProgressAnimation() for each frame.
 */
#include "sievetreewidgetitem.h"
#include "sievetreewidgetprogress_p.h"

#include <QIcon>

namespace ZSieveUi
{
class SieveTreeWidgetItemPrivate
{
public:
    std::unique_ptr<SieveTreeWidgetProgress> progress;
};

SieveTreeWidgetItem::SieveTreeWidgetItem(QTreeWidget *treeview, QTreeWidgetItem *item)
    : QTreeWidgetItem(treeview, item)
    , d(std::make_unique<SieveTreeWidgetItemPrivate>())
{
    d->progress = std::make_unique<SieveTreeWidgetProgress>(this);
}

SieveTreeWidgetItem::~SieveTreeWidgetItem() = default;

void SieveTreeWidgetItem::startAnimation()
{
    d->progress->startAnimation();
}

void SieveTreeWidgetItem::stopAnimation()
{
    // The timer only stops; without the default icon the last frame would stay on the item.
    d->progress->stopAnimation();
    setDefaultIcon();
}

void SieveTreeWidgetItem::setDefaultIcon()
{
    setIcon(0, QIcon::fromTheme(QStringLiteral("network-server")));
}

void SieveTreeWidgetItem::setProgressAnimation(const QPixmap &pixmap)
{
    setIcon(0, QIcon(pixmap));
}
}
