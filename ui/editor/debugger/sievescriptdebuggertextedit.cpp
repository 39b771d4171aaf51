/*
 * Adds a context menu entry that puts a debug_log command into the script, placing it ahead of the
 * base class entries.
 */
#include "sievescriptdebuggertextedit.h"

#include <zlocalizedstring.h>

#include <QMenu>
#include <QTextCursor>

namespace ZSieveUi
{
SieveScriptDebuggerTextEdit::SieveScriptDebuggerTextEdit(QWidget *parent)
    : SieveTextEdit(parent)
{
    setWordWrapMode(QTextOption::WordWrap);
}

SieveScriptDebuggerTextEdit::~SieveScriptDebuggerTextEdit() = default;

void SieveScriptDebuggerTextEdit::insertDebugLog()
{
    QTextCursor cursor = textCursor();
    cursor.insertText(QStringLiteral("debug_log \"DEBUG\";\n"));
    // With the cursor at the start of "keep;" the result is the require line, the debug_log line,
    // then "keep;". Sieve wants require before other commands, hence the move to the start.
    if (!toPlainText().contains(QLatin1String("vnd.dovecot.debug"))) {
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(QStringLiteral("require \"vnd.dovecot.debug\";\n"));
    }
}

void SieveScriptDebuggerTextEdit::addExtraMenuEntry(QMenu *menu, QPoint position)
{
    menu->addSeparator();
    QAction *addDebug = new QAction(i18nc("@action", "Add debug here"), menu);
    connect(addDebug, &QAction::triggered, this, &SieveScriptDebuggerTextEdit::insertDebugLog);
    menu->addAction(addDebug);
    SieveTextEdit::addExtraMenuEntry(menu, position);
}
}
