/*
 * Extends a plain text edit with find, replace and go-to-line keys, a zoom that can be reset, a
 * stored spell-checking switch and a longer context menu. A shortcut is first claimed in event and
 * then arrives in keyPressEvent, where handleShortcut turns it into a signal for the surrounding
 * widget to act on. The spell-checking setters store and save a changed value and then call
 * updateHighLighter, which is empty here and left to subclasses. Highlighter and decorator are
 * held by guarded pointers that turn null when the object is deleted elsewhere.
 */
#include "plaintexteditor.h"

#include <spellcheckdecorator.h>
#include <speller.h>
#include <syntaxhighlighter.h>
#include <zlocalizedstring.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBlock>
#include <QToolTip>

namespace ScribaEditor
{
namespace
{
const QString spellingGroup = QStringLiteral("Spelling");
const QString enabledKey = QStringLiteral("checkSpellingEnabled");
const QString languageKey = QStringLiteral("defaultLanguage");

QString configPath(const QString &fileName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + fileName;
}
}

class PlainTextEditorPrivate
{
public:
    QString configFileName;
    bool checkSpelling = false;
    QString language;
    // Made on demand by spellCheckDecorator and deleted by clearDecorator. The QPointer then reads
    // as null, so the next request makes a new one.
    QPointer<Versa::SpellCheckDecorator> decorator;
    QPointer<ZSyntaxHighlighting::SyntaxHighlighter> highlighter;
    // The font slotZoomReset returns to; changeEvent keeps it current except while zooming is set.
    QFont zoomBaseFont;
    bool zooming = false;
    bool searchSupport = true;

    void save() const
    {
        // Without a file name the settings live in memory only.
        if (configFileName.isEmpty()) {
            return;
        }
        QSettings settings(configPath(configFileName), QSettings::IniFormat);
        settings.beginGroup(spellingGroup);
        settings.setValue(enabledKey, checkSpelling);
        settings.setValue(languageKey, language);
    }
};

PlainTextEditor::PlainTextEditor(QWidget *parent)
    : QPlainTextEdit(parent)
    , d(std::make_unique<PlainTextEditorPrivate>())
{
    d->zoomBaseFont = font();
}

PlainTextEditor::~PlainTextEditor() = default;

void PlainTextEditor::setSpellCheckingConfigFileName(const QString &fileName)
{
    d->configFileName = fileName;
    QSettings settings(configPath(fileName), QSettings::IniFormat);
    settings.beginGroup(spellingGroup);
    // Assigned directly rather than through the setters, so loading does not write the file again.
    // Missing entries give spell checking off and an empty language.
    d->checkSpelling = settings.value(enabledKey, false).toBool();
    d->language = settings.value(languageKey).toString();
    updateHighLighter();
}

QString PlainTextEditor::spellCheckingConfigFileName() const
{
    return d->configFileName;
}

bool PlainTextEditor::checkSpellingEnabled() const
{
    return d->checkSpelling;
}

void PlainTextEditor::setCheckSpellingEnabled(bool enabled)
{
    if (d->checkSpelling == enabled) {
        return;
    }
    d->checkSpelling = enabled;
    d->save();
    // The decorator is dropped before updateHighLighter runs, so a subclass does not meet the old
    // one there.
    if (!enabled) {
        clearDecorator();
    }
    updateHighLighter();
    Q_EMIT checkSpellingChanged(enabled);
}

QString PlainTextEditor::spellCheckingLanguage() const
{
    return d->language;
}

void PlainTextEditor::setSpellCheckingLanguage(const QString &language)
{
    if (d->language == language) {
        return;
    }
    d->language = language;
    d->save();
    updateHighLighter();
}

Versa::SpellCheckDecorator *PlainTextEditor::spellCheckDecorator()
{
    if (!d->decorator) {
        d->decorator = createSpellCheckDecorator();
    }
    return d->decorator;
}

void PlainTextEditor::setHighlighter(ZSyntaxHighlighting::SyntaxHighlighter *highlighter)
{
    // Setting the same highlighter again must stop here, or the delete below would destroy the
    // very object being installed.
    if (d->highlighter == highlighter) {
        return;
    }
    delete d->highlighter;
    d->highlighter = highlighter;
    // Null is allowed and just leaves the editor without a highlighter.
    if (highlighter) {
        highlighter->setParent(this);
        highlighter->setDocument(document());
    }
}

ZSyntaxHighlighting::SyntaxHighlighter *PlainTextEditor::highlighter() const
{
    return d->highlighter;
}

void PlainTextEditor::createHighlighter()
{
}

void PlainTextEditor::addExtraMenuEntry(QMenu *menu, QPoint position)
{
    Q_UNUSED(menu)
    Q_UNUSED(position)
}

Versa::SpellCheckDecorator *PlainTextEditor::createSpellCheckDecorator()
{
    return new Versa::SpellCheckDecorator(this);
}

void PlainTextEditor::updateHighLighter()
{
}

void PlainTextEditor::clearDecorator()
{
    delete d->decorator;
}

QMenu *PlainTextEditor::createContextMenu(const QPoint &position)
{
    QMenu *menu = createStandardContextMenu(position);
    menu->addSeparator();
    QAction *spelling = menu->addAction(i18nc("@action", "Check Spelling"));
    spelling->setCheckable(true);
    // The state is set before the connect, so showing the current value does not count as a toggle
    // and call the setter.
    spelling->setChecked(checkSpellingEnabled());
    connect(spelling, &QAction::toggled, this, &PlainTextEditor::setCheckSpellingEnabled);
    if (!document()->isEmpty()) {
        QAction *speak = menu->addAction(QIcon::fromTheme(QStringLiteral("preferences-desktop-text-to-speech")), i18nc("@action", "Speak Text"));
        connect(speak, &QAction::triggered, this, &PlainTextEditor::slotSpeakText);
    }
    addExtraMenuEntry(menu, position);
    return menu;
}

void PlainTextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // exec blocks until the menu closes; the unique_ptr then frees the menu that createContextMenu
    // handed over.
    std::unique_ptr<QMenu> menu(createContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

void PlainTextEditor::goToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, document()->blockCount()) - 1);
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
    setFocus();
}

bool PlainTextEditor::searchSupport() const
{
    return d->searchSupport;
}

void PlainTextEditor::setSearchSupport(bool enabled)
{
    d->searchSupport = enabled;
}

bool PlainTextEditor::overrideShortcut(QKeyEvent *event) const
{
    // An exact match: Ctrl+Shift+F is not taken and goes the normal way.
    if (event->modifiers() != Qt::ControlModifier) {
        return false;
    }
    const bool search = event->key() == Qt::Key_F || event->key() == Qt::Key_R;
    // Ctrl+G does not depend on searchSupport.
    return (search && d->searchSupport) || event->key() == Qt::Key_G;
}

bool PlainTextEditor::handleShortcut(QKeyEvent *event)
{
    if (!overrideShortcut(event)) {
        return false;
    }
    switch (event->key()) {
    case Qt::Key_F:
        Q_EMIT findText();
        break;
    case Qt::Key_R:
        // In a read-only editor Ctrl+R counts as unhandled, so keyPressEvent passes it on to
        // QPlainTextEdit.
        if (isReadOnly()) {
            return false;
        }
        Q_EMIT replaceText();
        break;
    // overrideShortcut lets only F, R and G through, so this is Ctrl+G.
    default:
        Q_EMIT goToLineRequested();
        break;
    }
    return true;
}

bool PlainTextEditor::event(QEvent *event)
{
    // Accepting the override makes Qt deliver the keys as an ordinary key press instead of
    // triggering an action elsewhere in the window that has the same shortcut.
    if (event->type() == QEvent::ShortcutOverride && overrideShortcut(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void PlainTextEditor::keyPressEvent(QKeyEvent *event)
{
    if (handleShortcut(event)) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PlainTextEditor::changeEvent(QEvent *event)
{
    // A font the caller sets (not a zoom step) is what a zoom reset returns to.
    if (event->type() == QEvent::FontChange && !d->zooming) {
        d->zoomBaseFont = font();
    }
    QPlainTextEdit::changeEvent(event);
}

void PlainTextEditor::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A purely horizontal turn has a delta of 0: no zoom, but with Ctrl held the event is
        // still consumed and does not scroll.
        const int delta = event->angleDelta().y();
        if (delta > 0) {
            zoomIn();
        } else if (delta < 0) {
            zoomOut();
        }
        event->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void PlainTextEditor::zoomIn(int range)
{
    // Zooming changes the font, and changeEvent runs during the call. The flag keeps it from
    // taking the zoomed font as the new base: from 10 points, two steps up and a reset end at 10
    // again.
    d->zooming = true;
    QPlainTextEdit::zoomIn(range);
    d->zooming = false;
}

void PlainTextEditor::zoomOut(int range)
{
    d->zooming = true;
    QPlainTextEdit::zoomOut(range);
    d->zooming = false;
}

void PlainTextEditor::slotZoomReset()
{
    d->zooming = true;
    setFont(d->zoomBaseFont);
    d->zooming = false;
}

void PlainTextEditor::slotCheckSpelling()
{
    const Versa::Speller speller(d->language);
    if (!speller.isValid()) {
        slotDisplayMessageIndicator(i18n("No spelling dictionary is installed."));
        return;
    }
    Versa::SpellCheckDecorator *decorator = spellCheckDecorator();
    const QTextCursor start = textCursor();
    // Walks from the cursor's block to the end of the document without wrapping round. The
    // selection made below leaves the cursor at the end of the word, so calling the slot again
    // moves on to the next one.
    for (QTextBlock block = start.block(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!decorator->isSpellCheckingEnabledForBlock(text)) {
            continue;
        }
        // Only the first block starts at the cursor. With the cursor at 4 in "teh cat zat", a word
        // reported at offset 0 is passed over and one at offset 8 with length 3 is selected from 8
        // to 11.
        const int from = block == start.block() ? start.positionInBlock() : 0;
        for (const auto &[offset, length] : speller.misspelledWords(text)) {
            if (offset >= from) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + int(offset));
                cursor.setPosition(block.position() + int(offset + length), QTextCursor::KeepAnchor);
                setTextCursor(cursor);
                return;
            }
        }
    }
    slotDisplayMessageIndicator(i18n("Spell checking is complete."));
}

void PlainTextEditor::slotDisplayMessageIndicator(const QString &message)
{
    // The signal goes out even when the editor is hidden; only the tooltip needs a visible widget.
    Q_EMIT messageIndicated(message);
    if (isVisible()) {
        QToolTip::showText(mapToGlobal(QPoint(0, 0)), message, this);
    }
}

void PlainTextEditor::slotSpeakText()
{
    const QString text = textCursor().hasSelection() ? textCursor().selectedText() : toPlainText();
    Q_EMIT say(text);
}
}
