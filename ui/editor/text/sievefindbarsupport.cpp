/*
 * Slides in one bar for finding or replacing in a text control, after filling it with the text
 * that is selected there.
 */
#include "sievefindbarsupport_p.h"

#include <plaintexteditfindbar.h>
#include <slidecontainer.h>

#include <QPlainTextEdit>

namespace ZSieveUi::SieveFindBarSupport
{
namespace
{
void seedWithSelection(QPlainTextEdit *edit, ScribaEditor::PlainTextEditFindBar *bar)
{
    if (edit->textCursor().hasSelection()) {
        bar->setText(edit->textCursor().selectedText());
    }
}
}

void openFind(QPlainTextEdit *edit, ScribaEditor::PlainTextEditFindBar *bar, ScribaWidgets::SlideContainer *slide)
{
    seedWithSelection(edit, bar);
    // Moving the cursor to the start drops the selection, so the bar has to be seeded before this.
    edit->moveCursor(QTextCursor::Start);
    bar->showFind();
    slide->slideIn();
    bar->focusAndSetCursor();
}

void openReplace(QPlainTextEdit *edit, ScribaEditor::PlainTextEditFindBar *bar, ScribaWidgets::SlideContainer *slide)
{
    seedWithSelection(edit, bar);
    bar->showReplace();
    slide->slideIn();
    bar->focusAndSetCursor();
}
}
