/*
 * Extends the base editor's context menu with entries to clear the text and save it to a file, for
 * a read-only editor that has content.
 */
#include "sievescriptdebuggerresulteditor.h"

#include <savetextas.h>
#include <zlocalizedstring.h>
#include <zstandardactions.h>

#include <QAction>
#include <QMenu>
#include <QUrl>

namespace ZSieveUi
{
SieveScriptDebuggerResultEditor::SieveScriptDebuggerResultEditor(QWidget *parent)
    : ScribaEditor::PlainTextEditor(parent)
{
}

SieveScriptDebuggerResultEditor::~SieveScriptDebuggerResultEditor() = default;

void SieveScriptDebuggerResultEditor::addExtraMenuEntry(QMenu *menu, QPoint position)
{
    ScribaEditor::PlainTextEditor::addExtraMenuEntry(menu, position);
    // An editable or empty editor gets only the base class entries.
    if (!isReadOnly() || document()->isEmpty()) {
        return;
    }
    // Owned by the menu, so the action goes away with it.
    QAction *clearAction = new QAction(i18nc("@action", "Clear"), menu);
    connect(clearAction, &QAction::triggered, this, &SieveScriptDebuggerResultEditor::clear);
    menu->addAction(clearAction);
    menu->addSeparator();
    QAction *saveAs = ZStandardActions::saveAs(menu);
    connect(saveAs, &QAction::triggered, this, [this] {
        MoskCommon::Util::saveTextAs(toPlainText(), i18n("Text Files (*.txt);;All Files (*)"), this, QUrl(), QString());
    });
    menu->addAction(saveAs);
}
}
