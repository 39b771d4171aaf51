/*
 * Defines only construction and destruction; subclasses supply the editor itself.
 */
#include "abstractregexpeditorlineedit.h"

namespace ZSieveUi
{
AbstractRegexpEditorLineEdit::AbstractRegexpEditorLineEdit(QWidget *parent)
    : QWidget(parent)
{
}

AbstractRegexpEditorLineEdit::~AbstractRegexpEditorLineEdit() = default;
}
