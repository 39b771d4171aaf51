#pragma once

#include <QComboBox>
#include <QList>
#include <QStandardItemModel>
#include <QVariant>

#include <utility>

namespace ZSieveUi
{
// Items as addItem() makes them (the text, and the value under Qt::UserRole when there is one),
// put into an empty combo in one insertion: the model and the combo react once rather than once
// for each item, which counts for the many combos of a long script.
inline void addComboItems(QComboBox *combo, const QList<std::pair<QString, QVariant>> &items)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    if (!model || combo->count() > 0 || items.size() > combo->maxCount()) {
        for (const auto &[text, value] : items) {
            combo->addItem(text, value);
        }
        return;
    }
    QList<QStandardItem *> rows;
    rows.reserve(items.size());
    for (const auto &[text, value] : items) {
        auto *item = new QStandardItem(text);
        if (value.isValid()) {
            item->setData(value, Qt::UserRole);
        }
        rows.append(item);
    }
    model->invisibleRootItem()->appendRows(rows);
}
}
