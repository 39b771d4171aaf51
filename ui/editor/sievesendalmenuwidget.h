#pragma once

#include "zsieveui_export.h"

#include <sendalmenuwidget.h>

#include <QPointer>

namespace ZSieveUi
{
class SieveEditorWidget;

// The editor's share menu: it shares the editor's current script as UTF-8, taken at the
// moment a service is picked.
class ZSIEVEUI_TESTS_EXPORT SieveSendalMenuWidget : public MoskCommon::SendalMenuWidget
{
    Q_OBJECT
public:
    explicit SieveSendalMenuWidget(QWidget *parentWidget, QObject *parent = nullptr);
    ~SieveSendalMenuWidget() override;

    void setEditorWidget(SieveEditorWidget *editor);

protected:
    // Empty while no editor is set.
    QByteArray shareData() const override;

private:
    QPointer<SieveEditorWidget> mEditor;
};
}
