#pragma once

class QPlainTextEdit;

namespace ScribaEditor
{
class PlainTextEditFindBar;
}

namespace ScribaWidgets
{
class SlideContainer;
}

namespace ZSieveUi::SieveFindBarSupport
{
// Slides the bar in for finding, seeded with the selection; the search starts at the top.
void openFind(QPlainTextEdit *edit, ScribaEditor::PlainTextEditFindBar *bar, ScribaWidgets::SlideContainer *slide);
// The same for replacing; the cursor stays where it is.
void openReplace(QPlainTextEdit *edit, ScribaEditor::PlainTextEditFindBar *bar, ScribaWidgets::SlideContainer *slide);
}
