/*
 * Searches and replaces in a QPlainTextEdit from a bar with a find row and an optional replace
 * row. Typing, the buttons and the Return key all lead to search(), which builds a pattern from
 * the text and options, looks from the view's cursor and selects the match there. The view's
 * selection is thus the shared state: the next search continues from it, and replace() acts on it.
 * setFoundMatch() shows the outcome as a line colour and a status text.
 */
#include "plaintexteditfindbar.h"
#include "barclosebutton.h"

#include <zlocalizedstring.h>
#include <zstatefulbrush.h>

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace ScribaEditor
{
class PlainTextEditFindBarPrivate
{
public:
    // Not owned. Searching and replacing use it without a null check, so it must be valid for as
    // long as the bar is in use.
    QPlainTextEdit *view = nullptr;
    QLineEdit *search = nullptr;
    QLineEdit *replace = nullptr;
    QLabel *replaceLabel = nullptr;
    QPushButton *next = nullptr;
    QPushButton *previous = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QAction *caseSensitive = nullptr;
    QAction *wholeWords = nullptr;
    QAction *regularExpression = nullptr;
    QLabel *status = nullptr;
    // When false, closeBar() just emits hideFindBar() and leaves the hiding to the container.
    bool hideWhenClose = true;

    // The pattern for the current options; invalid when the regular expression is.
    QRegularExpression expression() const
    {
        // Plain text is escaped so that its special characters match themselves: "a.b" does not
        // find "axb".
        QString pattern = regularExpression->isChecked() ? search->text() : QRegularExpression::escape(search->text());
        if (wholeWords->isChecked()) {
            // The group keeps both word boundaries around the whole pattern. For "cat|dog", a bare
            // \bcat|dog\b would also find the start of "cats".
            pattern = QStringLiteral("\\b(?:") + pattern + QStringLiteral(")\\b");
        }
        // Makes \b and \w treat letters outside ASCII as word characters, which the whole-words
        // option relies on.
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (!caseSensitive->isChecked()) {
            options |= QRegularExpression::CaseInsensitiveOption;
        }
        return QRegularExpression(pattern, options);
    }

    // What a match is replaced with: back references resolved for a regular expression.
    QString replacementFor(const QString &matched, const QRegularExpression &expression) const
    {
        // Runs the expression again on the matched text alone. With "(\w+)=(\w+)" and the
        // replacement "\2=\1", "a=b" becomes "b=a". In a plain search the replacement is inserted
        // literally, so "\1" stays as typed.
        return regularExpression->isChecked() ? QString(matched).replace(expression, replace->text()) : replace->text();
    }
};

PlainTextEditFindBar::PlainTextEditFindBar(QPlainTextEdit *view, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<PlainTextEditFindBarPrivate>())
{
    d->view = view;
    auto layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    QToolButton *closeButton = ScribaWidgets::createBarCloseButton(this);
    connect(closeButton, &QToolButton::clicked, this, &PlainTextEditFindBar::closeBar);
    layout->addWidget(closeButton, 0, 0);

    auto findLabel = new QLabel(i18nc("@label:textbox", "F&ind:"), this);
    layout->addWidget(findLabel, 0, 1);
    d->search = new QLineEdit(this);
    d->search->setObjectName(QStringLiteral("searchline"));
    d->search->setToolTip(i18nc("@info:tooltip", "Text to search for"));
    d->search->setClearButtonEnabled(true);
    findLabel->setBuddy(d->search);
    layout->addWidget(d->search, 0, 2);

    d->next = new QPushButton(QIcon::fromTheme(QStringLiteral("go-down-search")), i18nc("@action:button", "Next"), this);
    d->next->setObjectName(QStringLiteral("findnext"));
    d->next->setToolTip(i18nc("@info:tooltip", "Jump to next match"));
    // Disabled until the textChanged handler below sees some text.
    d->next->setEnabled(false);
    connect(d->next, &QPushButton::clicked, this, &PlainTextEditFindBar::findNext);
    layout->addWidget(d->next, 0, 3);

    d->previous = new QPushButton(QIcon::fromTheme(QStringLiteral("go-up-search")), i18nc("@action:button", "Previous"), this);
    d->previous->setObjectName(QStringLiteral("findprevious"));
    d->previous->setToolTip(i18nc("@info:tooltip", "Jump to previous match"));
    d->previous->setEnabled(false);
    connect(d->previous, &QPushButton::clicked, this, &PlainTextEditFindBar::findPrevious);
    layout->addWidget(d->previous, 0, 4);

    auto optionsButton = new QPushButton(i18nc("@action:button", "Options"), this);
    optionsButton->setToolTip(i18nc("@info:tooltip", "Modify search behavior"));
    auto options = new QMenu(optionsButton);
    d->caseSensitive = options->addAction(i18nc("@option:check", "Case sensitive"));
    d->caseSensitive->setObjectName(QStringLiteral("casesensitive"));
    d->wholeWords = options->addAction(i18nc("@option:check", "Whole words only"));
    d->wholeWords->setObjectName(QStringLiteral("wholewords"));
    d->regularExpression = options->addAction(i18nc("@option:check", "Regular expression"));
    d->regularExpression->setObjectName(QStringLiteral("regularexpression"));
    // Toggling an option starts no search; expression() reads the check marks the next time it is
    // called.
    for (QAction *option : {d->caseSensitive, d->wholeWords, d->regularExpression}) {
        option->setCheckable(true);
    }
    optionsButton->setMenu(options);
    layout->addWidget(optionsButton, 0, 5);

    d->status = new QLabel(this);
    d->status->setObjectName(QStringLiteral("status"));
    d->status->setTextFormat(Qt::PlainText);
    layout->addWidget(d->status, 0, 6);

    d->replaceLabel = new QLabel(i18nc("@label:textbox", "Replace:"), this);
    layout->addWidget(d->replaceLabel, 1, 1);
    d->replace = new QLineEdit(this);
    d->replace->setObjectName(QStringLiteral("replaceline"));
    d->replace->setClearButtonEnabled(true);
    layout->addWidget(d->replace, 1, 2);
    d->replaceButton = new QPushButton(i18nc("@action:button", "Replace"), this);
    d->replaceButton->setObjectName(QStringLiteral("replace"));
    connect(d->replaceButton, &QPushButton::clicked, this, &PlainTextEditFindBar::replace);
    layout->addWidget(d->replaceButton, 1, 3);
    d->replaceAllButton = new QPushButton(i18nc("@action:button", "Replace All"), this);
    d->replaceAllButton->setObjectName(QStringLiteral("replaceall"));
    connect(d->replaceAllButton, &QPushButton::clicked, this, &PlainTextEditFindBar::replaceAll);
    layout->addWidget(d->replaceAllButton, 1, 4);
    layout->setColumnStretch(2, 1);

    // Typing searches on from where the current match starts, so the match grows with the text.
    connect(d->search, &QLineEdit::textChanged, this, [this](const QString &text) {
        d->next->setEnabled(!text.isEmpty());
        d->previous->setEnabled(!text.isEmpty());
        if (text.isEmpty()) {
            setFoundMatch(false);
            return;
        }
        // Runs from the event loop once the text change has been handled, so after setText() the
        // match and status are not yet up to date. The text may have been emptied by then, which
        // search() checks for. With the bar as context, the call is dropped if the bar is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            search(Direction::Forward, Start::AtSelectionStart);
        });
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Puts the bar into find mode, which also shows it. The explicit hide() that follows keeps a
    // new bar closed even when its parent is shown later.
    showFind();
    hide();
}

PlainTextEditFindBar::~PlainTextEditFindBar() = default;

QString PlainTextEditFindBar::text() const
{
    return d->search->text();
}

void PlainTextEditFindBar::setText(const QString &text)
{
    d->search->setText(text);
}

QString PlainTextEditFindBar::replaceText() const
{
    return d->replace->text();
}

void PlainTextEditFindBar::setReplaceText(const QString &text)
{
    d->replace->setText(text);
}

void PlainTextEditFindBar::setCaseSensitive(bool on)
{
    d->caseSensitive->setChecked(on);
}

void PlainTextEditFindBar::setWholeWords(bool on)
{
    d->wholeWords->setChecked(on);
}

void PlainTextEditFindBar::setRegularExpression(bool on)
{
    d->regularExpression->setChecked(on);
}

QString PlainTextEditFindBar::status() const
{
    return d->status->text();
}

void PlainTextEditFindBar::showFind()
{
    for (QWidget *widget : {static_cast<QWidget *>(d->replaceLabel), static_cast<QWidget *>(d->replace), static_cast<QWidget *>(d->replaceButton), static_cast<QWidget *>(d->replaceAllButton)}) {
        widget->hide();
    }
    show();
}

void PlainTextEditFindBar::showReplace()
{
    // For a read-only view the replace row stays hidden, so the result is the same as from
    // showFind().
    const bool writable = !d->view->isReadOnly();
    for (QWidget *widget : {static_cast<QWidget *>(d->replaceLabel), static_cast<QWidget *>(d->replace), static_cast<QWidget *>(d->replaceButton), static_cast<QWidget *>(d->replaceAllButton)}) {
        widget->setVisible(writable);
    }
    show();
}

bool PlainTextEditFindBar::isReplaceShown() const
{
    // Tests the line's own hidden flag rather than its visibility, so the answer also holds while
    // the whole bar is hidden.
    return !d->replace->isHidden();
}

// Drops the message of an earlier search and selects the old text, so that typing replaces it.
void PlainTextEditFindBar::focusAndSetCursor()
{
    setFocus();
    d->status->clear();
    d->search->selectAll();
    d->search->setFocus(Qt::OtherFocusReason);
}

void PlainTextEditFindBar::setHideWhenClose(bool hide)
{
    d->hideWhenClose = hide;
}

bool PlainTextEditFindBar::findNext()
{
    return search(Direction::Forward, Start::AfterSelection);
}

bool PlainTextEditFindBar::findPrevious()
{
    return search(Direction::Backward, Start::AfterSelection);
}

// Returns true and moves the view's selection only when a non-empty match is found; otherwise the
// view's cursor stays where it is.
bool PlainTextEditFindBar::search(Direction direction, Start start)
{
    if (d->search->text().isEmpty()) {
        setFoundMatch(false);
        return false;
    }
    const QRegularExpression expression = d->expression();
    // A half-typed expression such as "(" ends here with a message, and the previous match stays
    // selected.
    if (!expression.isValid()) {
        d->status->setText(i18n("Invalid regular expression"));
        return false;
    }
    QTextDocument::FindFlags flags;
    // The document adds case-insensitivity to the pattern unless told otherwise.
    if (d->caseSensitive->isChecked()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (direction == Direction::Backward) {
        flags |= QTextDocument::FindBackward;
    }
    // A copy: moving it does not affect the view until setTextCursor() is called.
    QTextCursor from = d->view->textCursor();
    if (start == Start::AtSelectionStart) {
        // Drops the selection and keeps its start. With "fo" selected at 0 in "foobar", typing
        // another "o" searches from 0 and selects "foo"; starting after the selection would skip
        // that match.
        from.setPosition(from.selectionStart());
    }
    QTextDocument *document = d->view->document();
    QTextCursor found = document->find(expression, from, flags);
    if (found.isNull()) {
        // Wrap around once.
        QTextCursor edge(document);
        // The second try covers the whole document from the opposite end, so a lone match that is
        // already selected is found again.
        edge.movePosition(direction == Direction::Backward ? QTextCursor::End : QTextCursor::Start);
        found = document->find(expression, edge, flags);
    }
    // An empty match (a pattern like "x*") would stand still forever: it counts as none.
    const bool match = !found.isNull() && found.hasSelection();
    if (match) {
        d->view->setTextCursor(found);
    }
    setFoundMatch(match);
    return match;
}

void PlainTextEditFindBar::replace()
{
    // Edits made through a QTextCursor ignore the view's read-only flag, so it has to be checked
    // here.
    if (d->view->isReadOnly()) {
        return;
    }
    QTextCursor cursor = d->view->textCursor();
    const QRegularExpression expression = d->expression();
    if (cursor.hasSelection() && expression.isValid()) {
        const QString selected = cursor.selectedText();
        const QRegularExpressionMatch match = expression.match(selected, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        // Replaces only when the pattern covers the whole selection. With "cat" searched and
        // "cats" selected, the match has 3 of 4 characters, so the text stays and the bar just
        // moves on to the next match.
        if (match.hasMatch() && match.capturedLength() == selected.size()) {
            cursor.insertText(d->replacementFor(selected, expression));
            // After the insertion the cursor stands behind the new text. Handing it to the view
            // makes findNext() continue from there instead of inside the replacement.
            d->view->setTextCursor(cursor);
        }
    }
    findNext();
}

// Works through the document from its start, wherever the view's cursor is, and does not wrap.
int PlainTextEditFindBar::replaceAll()
{
    if (d->view->isReadOnly() || d->search->text().isEmpty()) {
        return 0;
    }
    const QRegularExpression expression = d->expression();
    if (!expression.isValid()) {
        d->status->setText(i18n("Invalid regular expression"));
        return 0;
    }
    QTextDocument *document = d->view->document();
    QTextCursor edit(document);
    // The edit block belongs to the document, so insertions made through the other cursors below
    // join the same undo step.
    edit.beginEditBlock();
    int count = 0;
    const QTextDocument::FindFlags flags = d->caseSensitive->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor found = document->find(expression, 0, flags);
    while (!found.isNull() && found.hasSelection()) {
        found.insertText(d->replacementFor(found.selectedText(), expression));
        ++count;
        // The cursor now stands behind the inserted text, so replacements are not searched again:
        // replacing "a" with "aa" in "aba" gives "aabaa" and a count of 2.
        found = document->find(expression, found, flags);
    }
    edit.endEditBlock();
    d->status->setText(i18np("1 replacement", "%1 replacements", count));
    return count;
}

void PlainTextEditFindBar::closeBar()
{
    // Clearing a filled line also runs the textChanged handler, which disables the buttons.
    d->search->clear();
    // Resets colour and status even if the line was already empty, when no textChanged is emitted.
    setFoundMatch(false);
    d->search->clearFocus();
    if (d->hideWhenClose) {
        hide();
    }
    // Emitted whether or not the bar hid itself, so a container can always react to it.
    Q_EMIT hideFindBar();
}

void PlainTextEditFindBar::setFoundMatch(bool match)
{
    // With nothing to search for, the line goes back to neutral whatever the argument says.
    if (d->search->text().isEmpty()) {
        d->search->setStyleSheet(QString());
        d->status->clear();
        return;
    }
    // The bar's palette, not the line's: the line's own takes the colour of its style sheet.
    const ZStatefulBrush background(ZColorScheme::View, match ? ZColorScheme::PositiveBackground : ZColorScheme::NegativeBackground);
    // Each call replaces the whole style sheet, so colours from earlier searches do not pile up.
    d->search->setStyleSheet(QStringLiteral("QLineEdit{ background-color:%1 }").arg(background.brush(palette()).color().name()));
    d->status->setText(match ? QString() : i18n("Phrase not found"));
}

bool PlainTextEditFindBar::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto key = static_cast<QKeyEvent *>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape || returnKey) {
            // Accepting the ShortcutOverride claims the key ahead of window shortcuts; the action
            // waits for the KeyPress that follows, so it runs once.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (!returnKey) {
                    closeBar();
                } else if (d->replace->hasFocus()) {
                    // Focus in the replace line is tested before the modifiers, so Shift+Return
                    // replaces there too.
                    replace();
                } else if (key->modifiers() & Qt::ShiftModifier) {
                    findPrevious();
                } else if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                    // Enter on the numeric keypad carries KeypadModifier, so that is accepted as
                    // well as no modifier.
                    findNext();
                }
            }
            // Reached for other modifiers too: Ctrl+Return in the find line is consumed without
            // searching.
            return true;
        }
    }
    return QWidget::event(event);
}
}
