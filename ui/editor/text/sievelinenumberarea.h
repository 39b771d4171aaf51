#pragma once

#include <QWidget>

namespace ZSieveUi
{
class SieveTextEdit;

// The line-number gutter left of a script text control; the control measures and paints it.
class SieveLineNumberArea : public QWidget
{
    Q_OBJECT
public:
    explicit SieveLineNumberArea(SieveTextEdit *editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SieveTextEdit *const mEditor;
};
}
