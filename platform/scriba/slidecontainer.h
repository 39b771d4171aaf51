#pragma once

#include "scriba_export.h"

#include <QFrame>
#include <QPointer>

namespace ScribaWidgets
{
// Holds one bar (find, go to line) below an editor and shows or hides it on request.
class SCRIBA_EXPORT SlideContainer : public QFrame
{
    Q_OBJECT
public:
    explicit SlideContainer(QWidget *parent = nullptr);
    ~SlideContainer() override;

    QWidget *content() const;
    // The container takes the widget as its child.
    void setContent(QWidget *content);

public Q_SLOTS:
    void slideIn();
    void slideOut();

Q_SIGNALS:
    void slidedIn();
    void slidedOut();

private:
    QPointer<QWidget> mContent;
};
}
