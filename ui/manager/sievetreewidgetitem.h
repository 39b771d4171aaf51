#pragma once

#include "zsieveui_export.h"

#include <QTreeWidgetItem>

#include <memory>

class QPixmap;

namespace ZSieveUi
{
class SieveTreeWidgetItemPrivate;

// The top-level item of one server; shows a busy animation in place of its icon while a job
// works for the server.
class ZSIEVEUI_EXPORT SieveTreeWidgetItem : public QTreeWidgetItem
{
public:
    // A top-level item of treeview after item; the first one when item is null.
    SieveTreeWidgetItem(QTreeWidget *treeview, QTreeWidgetItem *item);
    ~SieveTreeWidgetItem() override;

    void startAnimation();
    void stopAnimation();
    void setDefaultIcon();
    void setProgressAnimation(const QPixmap &pixmap);

private:
    std::unique_ptr<SieveTreeWidgetItemPrivate> const d;
};
}
