#pragma once

#include "moskcommonwidgets_export.h"

#include <zmessagewidget.h>

namespace MoskCommon
{
// The line that tells how sharing went: where the data went, or why it did not.
class MOSKCOMMONWIDGETS_EXPORT SendalMenuMessageWidget : public ZMessageWidget
{
    Q_OBJECT
public:
    explicit SendalMenuMessageWidget(QWidget *parent = nullptr);
    ~SendalMenuMessageWidget() override;

public Q_SLOTS:
    void slotShareError(const QString &message);
    void slotShareSuccess(const QString &url);
};
}
