#pragma once

#include "moskcommonwidgets_export.h"

#include <QLineEdit>

class QStringListModel;

namespace MoskCommon
{
// A line edit that offers the texts added to it earlier, the most recent first.
class MOSKCOMMONWIDGETS_EXPORT LineEditWithCompleterNg : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int maximumItems = 20;

    explicit LineEditWithCompleterNg(QWidget *parent = nullptr);
    ~LineEditWithCompleterNg() override;

    void addCompletionItem(const QString &text);
    QStringList completionItems() const;
    void clearCompletionItems();

private:
    QStringListModel *const mModel;
};
}
