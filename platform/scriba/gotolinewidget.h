/*
 * Declares a go-to-line bar that talks to its host through signals alone.
 */
#pragma once

#include "scriba_export.h"

#include <QWidget>

class QSpinBox;

namespace ScribaEditor
{
// A bar that asks for a line number.
class SCRIBA_EXPORT GotoLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GotoLineWidget(QWidget *parent = nullptr);
    ~GotoLineWidget() override;

    void setMaximumLineCount(int count);
    int line() const;
    void setLine(int line);
    void goToLine();

Q_SIGNALS:
    void moveToLine(int line);
    // Emitted on the close button or Escape; the bar stays visible until its host hides it.
    void hideGotoLine();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *const mSpinBox;
};
}
