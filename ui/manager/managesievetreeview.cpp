#include "managesievetreeview.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
class ManageSieveTreeViewPrivate
{
public:
    bool noImapFound = false;
    bool networkDown = false;
};

ManageSieveTreeView::ManageSieveTreeView(QWidget *parent)
    : MoskCommon::CustomTreeView(parent)
    , d(std::make_unique<ManageSieveTreeViewPrivate>())
{
    setDefaultText(i18n("No IMAP server configured…"));
    setRootIsDecorated(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(1);
    setHeaderLabels({i18n("Available Scripts")});
    setSortingEnabled(true);
    // Qt's header starts out descending; names read from A to Z.
    sortByColumn(0, Qt::AscendingOrder);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

ManageSieveTreeView::~ManageSieveTreeView() = default;

void ManageSieveTreeView::setNoImapFound(bool value)
{
    if (value == d->noImapFound && mShowDefaultText == (d->noImapFound || d->networkDown)) {
        return;
    }
    d->noImapFound = value;
    updatePlaceholder();
}

void ManageSieveTreeView::setNetworkDown(bool value)
{
    d->networkDown = !value;
    updatePlaceholder();
}

// Text and flag follow both states together, so "Network down." shows while the network
// is down and goes as soon as it is back.
void ManageSieveTreeView::updatePlaceholder()
{
    setDefaultText(d->networkDown ? i18n("Network down.") : i18n("No IMAP server configured…"));
    mShowDefaultText = d->noImapFound || d->networkDown;
    viewport()->update();
}
}
