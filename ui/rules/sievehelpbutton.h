#pragma once

#include "zsieveui_export.h"

#include <QToolButton>

namespace ZSieveUi
{
// The help button of rows and pages. A link clicked in a What's-This text shown for the button
// opens in the desktop's default handler; a link that cannot be opened is shown to the user.
class ZSIEVEUI_EXPORT SieveHelpButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SieveHelpButton(QWidget *parent = nullptr);
    ~SieveHelpButton() override;

protected:
    bool event(QEvent *event) override;
};
}
