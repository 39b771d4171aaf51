/*
 * Turns a plain text control into a script editor with a line-number gutter, word completion,
 * syntax and spelling highlighting, keyword help and extra context menu entries. The constructor
 * sets up gutter, completer and highlighter, and the viewport's left margin then follows the
 * number of lines. A key passes through event() as a shortcut override before keyPressEvent()
 * shares it out between the completion popup, the base class and help. Help pages and rule
 * requests leave the class as signals. The menu and the quick-ask dialog share one text generator,
 * created on demand if none was set.
 */
#include "sievetextedit.h"
#include "sievelinenumberarea.h"
#include "sievetexteditorspellcheckdecorator.h"

#include <converttext.h>
#include <plaintextsyntaxspellcheckinghighlighter.h>
#include <repository.h>
#include <textautogeneratemanager.h>
#include <textautogeneratemenuwidget.h>
#include <textautogeneratequickaskdialog.h>
#include <texteditorcompleter.h>
#include <zlocalizedstring.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocumentFragment>

namespace ZSieveUi
{
namespace
{
// QTextCursor::selectedText() marks the break between two blocks with this character, not with a
// newline, so code that works on selected text has to look for it.
constexpr QChar paragraphSeparator(0x2029);
constexpr QChar lineSeparator(0x2028);

const QStringList &baseCompletionList()
{
    static const QStringList words{
        QStringLiteral("require"),   QStringLiteral("stop"),       QStringLiteral(":contains"), QStringLiteral(":matches"),   QStringLiteral(":is"),
        QStringLiteral(":over"),     QStringLiteral(":under"),     QStringLiteral(":all"),      QStringLiteral(":domain"),    QStringLiteral(":localpart"),
        QStringLiteral("if"),        QStringLiteral("elsif"),      QStringLiteral("else"),      QStringLiteral("keep"),       QStringLiteral("reject"),
        QStringLiteral("discard"),   QStringLiteral("redirect"),   QStringLiteral("addflag"),   QStringLiteral("setflag"),    QStringLiteral("address"),
        QStringLiteral("allof"),     QStringLiteral("anyof"),      QStringLiteral("exists"),    QStringLiteral("false"),      QStringLiteral("header"),
        QStringLiteral("not"),       QStringLiteral("size"),       QStringLiteral("true"),      QStringLiteral(":days"),      QStringLiteral(":seconds"),
        QStringLiteral(":subject"),  QStringLiteral(":addresses"), QStringLiteral(":text"),     QStringLiteral(":name"),      QStringLiteral(":headers"),
        QStringLiteral(":first"),    QStringLiteral(":importance"), QStringLiteral(":message"), QStringLiteral(":from"),
    };
    return words;
}

// Counts by dividing by ten until one digit is left: 1234 goes to 123, 12 and 1, which gives 4.
// Zero still counts as one digit.
int decimalDigits(int value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// The selection grown back to the start of the block that holds its moving end.
QTextCursor selectionToCursorBlockStart(const QTextCursor &cursor)
{
    QTextCursor extended(cursor.document());
    extended.setPosition(cursor.anchor());
    extended.setPosition(cursor.block().position(), QTextCursor::KeepAnchor);
    return extended;
}

// Works on a copy, so the caller's cursor does not move. The separator after the block is left
// out, which means that replacing this selection keeps the line break.
QTextCursor wholeBlock(const QTextCursor &cursor)
{
    QTextCursor block = cursor;
    block.movePosition(QTextCursor::StartOfBlock);
    block.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return block;
}
}

class SieveTextEditPrivate
{
public:
    SieveLineNumberArea *lineNumberArea = nullptr;
    ScribaEditor::TextEditorCompleter *completer = nullptr;
    // May be empty; helpFor() tests it before calling.
    SieveTextEdit::KeywordHelp keywordHelp;
    // Null until a manager is set or the context menu first opens over a selection.
    ScribaAutoGenerate::TextAutoGenerateMenuWidget *autoGenerateMenu = nullptr;
    // Either the host's manager or one created here on demand with the editor as its parent.
    ScribaAutoGenerate::TextAutoGenerateManager *autoGenerateManager = nullptr;
    // The dialog deletes itself on closing. The guarded pointer then turns null, and the next
    // request builds a new dialog.
    QPointer<ScribaAutoGenerate::TextAutoGenerateQuickAskDialog> quickAskDialog;
    // When false, the context menu ends after Quick Ask, so the rule entries are dropped along
    // with the help entry.
    bool showHelpMenu = true;

    std::optional<QUrl> helpFor(const QString &word) const
    {
        if (!keywordHelp || word.isEmpty()) {
            return std::nullopt;
        }
        return keywordHelp(word);
    }

    // A keyword has help when it has a topic with a page.
    QUrl helpPageFor(const QString &word) const
    {
        // Folds "no topic" and "topic without a page" into one empty URL, so callers need a single
        // isEmpty() test.
        return helpFor(word).value_or(QUrl());
    }
};

SieveTextEdit::SieveTextEdit(QWidget *parent)
    : ScribaEditor::PlainTextEditor(parent)
    , d(std::make_unique<SieveTextEditPrivate>())
{
    setSpellCheckingConfigFileName(QStringLiteral("sieveeditorrc"));
    setWordWrapMode(QTextOption::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // The gutter must exist before the margins are set below: a new margin can resize the
    // viewport, and resizeEvent() uses the gutter.
    d->lineNumberArea = new SieveLineNumberArea(this);
    connect(this, &SieveTextEdit::blockCountChanged, this, [this] {
        // Going from 99 to 100 lines needs a third digit. The wider margin resizes the viewport,
        // and resizeEvent() then gives the gutter its new width.
        setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
    });
    connect(this, &SieveTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy != 0) {
            // A vertical scroll shifts the numbers already painted; any other update repaints just
            // the strip level with the changed text.
            d->lineNumberArea->scroll(0, dy);
        } else {
            d->lineNumberArea->update(0, rect.y(), d->lineNumberArea->width(), rect.height());
        }
        // An update that covers the whole viewport can follow a change such as a new font, which
        // alters the width of the digits.
        if (rect.contains(viewport()->rect())) {
            setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
        }
    });
    // The signals above report later changes only, so the first margin is set by hand.
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);

    d->completer = new ScribaEditor::TextEditorCompleter(this, this);
    d->completer->setCompleterStringList(baseCompletionList());

    createHighlighter();
}

SieveTextEdit::~SieveTextEdit()
{
    // Both lambdas use d, which is destroyed before the base class destructors run. Without the
    // disconnect, a signal sent during that teardown would reach them with d gone.
    disconnect(this, &SieveTextEdit::blockCountChanged, this, nullptr);
    disconnect(this, &SieveTextEdit::updateRequest, this, nullptr);
}

QStringList SieveTextEdit::completionWordList()
{
    return baseCompletionList();
}

void SieveTextEdit::setSieveCapabilities(const QStringList &capabilities)
{
    // The list is built afresh from the base words each time, so a second call replaces the
    // earlier capabilities and does not add to them.
    d->completer->setCompleterStringList(baseCompletionList() + capabilities);
}

void SieveTextEdit::setTextAutoGenerateManager(ScribaAutoGenerate::TextAutoGenerateManager *manager)
{
    // Null leaves the current menu and manager alone; addExtraMenuEntry() creates its own when
    // there are none.
    if (!manager) {
        return;
    }
    d->autoGenerateMenu = new ScribaAutoGenerate::TextAutoGenerateMenuWidget(this);
    d->autoGenerateMenu->setManager(manager);
    d->autoGenerateManager = manager;
}

void SieveTextEdit::setShowHelpMenu(bool show)
{
    d->showHelpMenu = show;
}

void SieveTextEdit::setKeywordHelp(const KeywordHelp &help)
{
    d->keywordHelp = help;
}

bool SieveTextEdit::isWordWrap() const
{
    return wordWrapMode() == QTextOption::WordWrap;
}

void SieveTextEdit::setWordWrap(bool on)
{
    setWordWrapMode(on ? QTextOption::WordWrap : QTextOption::NoWrap);
}

int SieveTextEdit::lineNumberAreaWidth() const
{
    const QRect x = fontMetrics().boundingRect(QLatin1Char('X'));
    // QRect::right() is left plus width minus one, hence the added 1. With an X 8 pixels wide and
    // 250 lines the gutter takes 2 + 3 * 8 = 26 pixels.
    return 2 + decimalDigits(std::max(1, blockCount())) * (x.right() - x.left() + 1);
}

void SieveTextEdit::lineNumberAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(d->lineNumberArea);
    painter.fillRect(event->rect(), Qt::lightGray);
    QTextBlock block = firstVisibleBlock();
    // Block numbers count from 0, the displayed ones from 1.
    int number = block.blockNumber() + 1;
    // The content offset turns document coordinates into viewport ones. They fit the gutter as
    // well, because the top margin is 0 and both start at the same height.
    int top = int(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + int(blockBoundingRect(block).height());
    const int width = d->lineNumberArea->width();
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        // A block that is hidden or above the repainted area is not drawn, but its number still
        // counts, so the numbers further down stay right. A wrapped block gets one number, at its
        // first line.
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.setPen(Qt::black);
            painter.drawText(0, top, width, lineHeight, Qt::AlignRight, QString::number(number));
        }
        block = block.next();
        top = bottom;
        bottom = top + int(blockBoundingRect(block).height());
        ++number;
    }
}

void SieveTextEdit::resizeEvent(QResizeEvent *event)
{
    ScribaEditor::PlainTextEditor::resizeEvent(event);
    const QRect contents = contentsRect();
    // Fills the strip that the left viewport margin keeps free of text.
    d->lineNumberArea->setGeometry(QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void SieveTextEdit::createHighlighter()
{
    auto highlighter = new ScribaEditor::PlainTextSyntaxSpellCheckingHighlighter(this, Qt::red);
    highlighter->toggleSpellHighlighting(checkSpellingEnabled());
    highlighter->setCurrentLanguage(spellCheckingLanguage());
    // The definition and the theme come from the shared repository, which outlives every editor's
    // use of them while the program runs.
    highlighter->setDefinition(sharedRepository()->definitionForName(QStringLiteral("Sieve")));
    highlighter->setTheme(defaultThemeForPalette(palette()));
    setHighlighter(highlighter);
}

void SieveTextEdit::updateHighLighter()
{
    // The cast gives null when there is no highlighter or one of another kind, and then nothing is
    // updated.
    if (auto highlighter = qobject_cast<ScribaEditor::PlainTextSyntaxSpellCheckingHighlighter *>(this->highlighter())) {
        highlighter->setCurrentLanguage(spellCheckingLanguage());
        highlighter->toggleSpellHighlighting(checkSpellingEnabled());
    }
}

void SieveTextEdit::clearDecorator()
{
    // The decorator stays: it already asks whether spell checking is on.
}

Versa::SpellCheckDecorator *SieveTextEdit::createSpellCheckDecorator()
{
    return new SieveTextEditorSpellCheckDecorator(this);
}

namespace
{
// Takes the cursor by value, so selecting the word leaves the editor's own cursor and selection
// untouched.
QString wordUnder(QTextCursor cursor)
{
    cursor.clearSelection();
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}
}

bool SieveTextEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto key = static_cast<QKeyEvent *>(event);
        // Qt asks with ShortcutOverride before it fires a shortcut. Accepting makes F1 arrive as a
        // normal key press for keyPressEvent(); it is claimed only when the word has a page, so
        // otherwise an F1 shortcut elsewhere still works.
        if (key->key() == Qt::Key_F1 && !textCursor().hasSelection() && !d->helpPageFor(wordUnder(textCursor())).isEmpty()) {
            event->accept();
            return true;
        }
        if (overrideShortcut(key)) {
            event->accept();
            return true;
        }
    }
    return ScribaEditor::PlainTextEditor::event(event);
}

void SieveTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool popupVisible = d->completer->completer()->popup()->isVisible();
    if (popupVisible) {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // While the popup is open these keys belong to the completer, which accepts or closes
            // the completion. Handling them here would put a tab or a line break into the script.
            event->ignore();
            return;
        default:
            break;
        }
    } else if (handleShortcut(event)) {
        return;
    }
    ScribaEditor::PlainTextEditor::keyPressEvent(event);
    if (event->key() == Qt::Key_F1 && !textCursor().hasSelection()) {
        const QUrl url = d->helpPageFor(wordUnder(textCursor()));
        if (!url.isEmpty()) {
            Q_EMIT openHelp(url);
        }
        return;
    }
    // Runs after the base class has handled the key, so the completer sees the text with the new
    // character in it.
    d->completer->completeText();
}

void SieveTextEdit::addExtraMenuEntry(QMenu *menu, QPoint position)
{
    if (textCursor().hasSelection()) {
        if (!d->autoGenerateMenu) {
            d->autoGenerateMenu = new ScribaAutoGenerate::TextAutoGenerateMenuWidget(this);
            if (!d->autoGenerateManager) {
                d->autoGenerateManager = new ScribaAutoGenerate::TextAutoGenerateManager(this);
            }
            d->autoGenerateMenu->setManager(d->autoGenerateManager);
        }
        // toPlainText() gives ordinary newlines, where selectedText() would give paragraph
        // separators.
        d->autoGenerateMenu->setSelectedText(textCursor().selection().toPlainText());
        menu->addSeparator();
        menu->addMenu(d->autoGenerateMenu->menu());
    }
    menu->addSeparator();
    QAction *quickAsk = menu->addAction(i18nc("@action", "Quick Ask"));
    connect(quickAsk, &QAction::triggered, this, [this] {
        if (!d->quickAskDialog) {
            // Asking needs somewhere to ask: the settings' local generator when the host gave none.
            if (!d->autoGenerateManager) {
                d->autoGenerateManager = new ScribaAutoGenerate::TextAutoGenerateManager(this);
            }
            d->quickAskDialog = new ScribaAutoGenerate::TextAutoGenerateQuickAskDialog(d->autoGenerateManager, this);
            d->quickAskDialog->setAttribute(Qt::WA_DeleteOnClose);
        }
        d->quickAskDialog->show();
    });
    if (!d->showHelpMenu) {
        return;
    }
    // The separator goes before the first entry and the action before the separator. Each later
    // call lands on top, so help, added after Insert Rule, ends up above it.
    const auto putFirst = [menu](QAction *action) {
        QAction *first = menu->actions().value(0);
        QAction *separator = new QAction(menu);
        separator->setSeparator(true);
        menu->insertAction(first, separator);
        menu->insertAction(separator, action);
    };
    if (textCursor().hasSelection()) {
        if (isReadOnly()) {
            return;
        }
        auto editRule = new QAction(i18nc("@action", "Edit Rule"), menu);
        connect(editRule, &QAction::triggered, this, [this] {
            // The selection is read when the entry is triggered, not when the menu is built. The
            // explicit this is needed because the local action hides the signal of the same name.
            Q_EMIT this->editRule(textCursor().selection().toPlainText());
        });
        putFirst(editRule);
        return;
    }
    if (!isReadOnly()) {
        auto insert = new QAction(i18nc("@action", "Insert Rule"), menu);
        connect(insert, &QAction::triggered, this, &SieveTextEdit::insertRule);
        putFirst(insert);
    }
    // A null position, which is (0, 0), falls back on the text cursor. Any other is taken in
    // viewport coordinates, as cursorForPosition() expects.
    const QString word = wordUnder(position.isNull() ? textCursor() : cursorForPosition(position));
    if (d->helpFor(word)) {
        auto help = new QAction(QIcon::fromTheme(QStringLiteral("help-hint")), i18nc("@action", "Help about: '%1'", word), menu);
        help->setShortcut(Qt::Key_F1);
        help->setData(word);
        // The word is captured by value, since the local is gone by the time the entry is
        // triggered.
        connect(help, &QAction::triggered, this, [this, word] {
            const QUrl url = d->helpPageFor(word);
            if (!url.isEmpty()) {
                Q_EMIT openHelp(url);
            }
        });
        putFirst(help);
    }
}

void SieveTextEdit::comment()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QTextCursor extended = selectionToCursorBlockStart(cursor);
        QString text = extended.selectedText();
        // Each separator becomes a newline plus a mark, so two whole lines a and b turn into "#a"
        // and "#b". If the text ends in a separator, the line behind it gets its mark this way
        // too.
        text = QLatin1Char('#') + text.replace(paragraphSeparator, QStringLiteral("\n#"));
        extended.insertText(text);
        // After the insertion this cursor stands behind the new text with nothing selected, and
        // the editor takes that over.
        setTextCursor(extended);
    } else {
        QTextCursor block = wholeBlock(cursor);
        // The old text is read before insertText() replaces it. An empty line becomes a lone mark.
        block.insertText(QLatin1Char('#') + block.selectedText());
    }
}

void SieveTextEdit::uncomment()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        QTextCursor extended = selectionToCursorBlockStart(cursor);
        QString text = extended.selectedText();
        // One mark is removed and only from the very start: "##a" becomes "#a", and a line
        // indented before its mark stays as it is.
        if (text.startsWith(QLatin1Char('#'))) {
            text.remove(0, 1);
        }
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            // The bound keeps the look at the next character inside the text when it ends in a
            // separator.
            if ((c == paragraphSeparator || c == lineSeparator) && i + 1 < text.size()) {
                if (text.at(i + 1) == QLatin1Char('#')) {
                    // In "a", separator, "#b" the mark at index 2 goes, and the scan carries on at
                    // index 2 with "b".
                    text.remove(i + 1, 1);
                    ++i;
                } else {
                    i += 2;
                }
            } else {
                ++i;
            }
        }
        // insertText() turns paragraph separators back into block breaks, so they need no
        // replacing by newlines first.
        extended.insertText(text);
        setTextCursor(extended);
    } else {
        QTextCursor block = wholeBlock(cursor);
        QString text = block.selectedText();
        if (text.startsWith(QLatin1Char('#'))) {
            text.remove(0, 1);
        }
        block.insertText(text);
    }
}

namespace
{
void convertCase(QPlainTextEdit *edit, void (*conversion)(QTextCursor &))
{
    // textCursor() returns a copy, so what the conversion does to the cursor shows in the editor
    // only once it is set back.
    QTextCursor cursor = edit->textCursor();
    conversion(cursor);
    edit->setTextCursor(cursor);
}
}

void SieveTextEdit::upperCase()
{
    convertCase(this, ScribaUtils::ConvertText::upperCase);
}

void SieveTextEdit::lowerCase()
{
    convertCase(this, ScribaUtils::ConvertText::lowerCase);
}

void SieveTextEdit::sentenceCase()
{
    convertCase(this, ScribaUtils::ConvertText::sentenceCase);
}

void SieveTextEdit::reverseCase()
{
    convertCase(this, ScribaUtils::ConvertText::reverseCase);
}

// The repository stays owned here: callers must not delete it, and may keep the pointer until the
// program exits.
const ZSyntaxHighlighting::Repository *sharedRepository()
{
    // Built once, thread-safely, and destroyed at exit; it never changes afterwards.
    static const ZSyntaxHighlighting::Repository repository;
    return &repository;
}

ZSyntaxHighlighting::Theme defaultThemeForPalette(const QPalette &palette)
{
    // Lightness runs from 0 to 255. A white background has 255 and gets the light theme; a dark
    // grey one with 32 gets the dark theme.
    return sharedRepository()->defaultTheme(palette.color(QPalette::Base).lightness() < 128 ? ZSyntaxHighlighting::Repository::DarkTheme
                                                                                             : ZSyntaxHighlighting::Repository::LightTheme);
}
}
