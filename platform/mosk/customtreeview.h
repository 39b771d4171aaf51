#pragma once

#include "moskcommon_export.h"

#include <QString>
#include <QTreeWidget>

namespace MoskCommon
{
// A tree widget that shows a placeholder text in place of an empty tree, while a subclass
// sets the show-placeholder flag.
class MOSKCOMMON_EXPORT CustomTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CustomTreeView(QWidget *parent = nullptr);
    ~CustomTreeView() override;

    void setDefaultText(const QString &text);
    QString defaultText() const;
    // Whether the placeholder is drawn now: flagged, and the tree has no items.
    bool isShowingDefaultText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

    bool mShowDefaultText = false;

private:
    QString mDefaultText;
};
}
