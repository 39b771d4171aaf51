#include "plaintexteditor.h"

namespace ScribaEditor
{
PlainTextEditor::PlainTextEditor(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

PlainTextEditor::~PlainTextEditor() = default;

bool PlainTextEditor::searchSupport() const
{
    return mSearchSupport;
}

void PlainTextEditor::setSearchSupport(bool enabled)
{
    mSearchSupport = enabled;
}
}
