/*
 * Defines only construction and destruction; subclasses supply the folder input itself.
 */
#include "abstractmoveimapfolderwidget.h"

namespace ZSieveUi
{
AbstractMoveImapFolderWidget::AbstractMoveImapFolderWidget(QWidget *parent)
    : QWidget(parent)
{
}

AbstractMoveImapFolderWidget::~AbstractMoveImapFolderWidget() = default;
}
