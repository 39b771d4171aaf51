#pragma once

#include "moskcommonwidgets_export.h"

#include <QLineEdit>

#include <memory>

class QStringListModel;

namespace MoskCommon
{
class LineEditWithCompleterNgPrivate;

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
    std::unique_ptr<LineEditWithCompleterNgPrivate> const d;
};
}
