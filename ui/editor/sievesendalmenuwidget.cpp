/*
 * Supplies the share menu with the script of the editor set last, read anew for each request.
 */
#include "sievesendalmenuwidget.h"
#include "sieveeditorwidget.h"

namespace ZSieveUi
{
SieveSendalMenuWidget::SieveSendalMenuWidget(QWidget *parentWidget, QObject *parent)
    : MoskCommon::SendalMenuWidget(parentWidget, parent)
{
}

SieveSendalMenuWidget::~SieveSendalMenuWidget() = default;

void SieveSendalMenuWidget::setEditorWidget(SieveEditorWidget *editor)
{
    mEditor = editor;
}

// The QPointer turns null when the editor is destroyed, so a late request gets empty data.
QByteArray SieveSendalMenuWidget::shareData() const
{
    return mEditor ? mEditor->script().toUtf8() : QByteArray();
}
}
