/*
 * Completes the word before the cursor of a plain-text editor from a list of strings.
 * completeText() takes the run of word characters left of the cursor as prefix, filters the list
 * by it and opens the popup there. Choosing an entry leads to insertCompletion(), which determines
 * the prefix again and replaces it. Nothing here watches the editor, so completeText() has to be
 * called when its text changes.
 */
#include "texteditorcompleter.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace ScribaEditor
{
namespace
{
// Sieve tags (":contains") and extension names ("imap4flags", "comparator-i;octet") complete whole.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('-');
}
}

class TextEditorCompleterPrivate
{
public:
    QPlainTextEdit *editor = nullptr;
    QCompleter *completer = nullptr;
    QStringListModel *model = nullptr;
};

TextEditorCompleter::TextEditorCompleter(QPlainTextEdit *editor, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<TextEditorCompleterPrivate>())
{
    d->editor = editor;
    d->model = new QStringListModel(this);
    d->completer = new QCompleter(d->model, this);
    // QCompleter does not follow the text of a plain-text editor by itself, so prefix and
    // insertion are handled in this class.
    d->completer->setWidget(editor);
    d->completer->setCompletionMode(QCompleter::PopupCompletion);
    d->completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(d->completer, qOverload<const QString &>(&QCompleter::activated), this, [this](const QString &completion) {
        insertCompletion(completion);
    });
}

TextEditorCompleter::~TextEditorCompleter() = default;

void TextEditorCompleter::setCompleterStringList(const QStringList &list)
{
    d->model->setStringList(list);
}

QStringList TextEditorCompleter::completerStringList() const
{
    return d->model->stringList();
}

QCompleter *TextEditorCompleter::completer() const
{
    return d->completer;
}

// Walks left from the cursor within its block. In "if :cont" with the cursor at 8, start stops at
// 3 behind the blank, which gives ":cont". Text right of the cursor is not looked at.
QString TextEditorCompleter::wordBeforeCursor() const
{
    const QTextCursor cursor = d->editor->textCursor();
    const QString text = cursor.block().text();
    const int end = cursor.positionInBlock();
    int start = end;
    while (start > 0 && isWordCharacter(text.at(start - 1))) {
        --start;
    }
    return text.mid(start, end - start);
}

void TextEditorCompleter::completeText()
{
    QAbstractItemView *popup = d->completer->popup();
    const QString prefix = wordBeforeCursor();
    if (prefix.size() < minimumPrefixLength || d->editor->textCursor().hasSelection()) {
        popup->hide();
        return;
    }
    d->completer->setCompletionPrefix(prefix);
    const int count = d->completer->completionCount();
    // A single match that equals the prefix apart from case has nothing to add, so the popup would
    // just be in the way.
    if (count == 0 || (count == 1 && d->completer->currentCompletion().compare(prefix, Qt::CaseInsensitive) == 0)) {
        popup->hide();
        return;
    }
    popup->setCurrentIndex(d->completer->completionModel()->index(0, 0));
    QRect rect = d->editor->cursorRect();
    // The cursor rectangle is very narrow and complete() takes the popup's width from it, so it is
    // widened to fit the entries and a scroll bar.
    rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    d->completer->complete(rect);
}

void TextEditorCompleter::insertCompletion(const QString &completion)
{
    QTextCursor cursor = d->editor->textCursor();
    const QString prefix = wordBeforeCursor();
    // Selecting the prefix makes insertText() replace it, so the list's spelling wins: ":CON"
    // becomes ":contains".
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(prefix.size()));
    cursor.insertText(completion);
    d->editor->setTextCursor(cursor);
}
}
