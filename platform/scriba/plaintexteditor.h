#pragma once

#include "scriba_export.h"

#include <QPlainTextEdit>

#include <memory>

class QMenu;

namespace ZSyntaxHighlighting
{
class SyntaxHighlighter;
}

namespace Versa
{
class SpellCheckDecorator;
}

namespace ScribaEditor
{
class PlainTextEditorPrivate;

// A plain-text editor with the shortcuts, zoom, spell-checking switch and context menu that
// editors of the suite share. Subclasses add a highlighter and their own menu entries.
class SCRIBA_EXPORT PlainTextEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextEditor(QWidget *parent = nullptr);
    ~PlainTextEditor() override;

    // The settings file (in the user's configuration folder) that keeps whether spell checking
    // is on and in which language.
    void setSpellCheckingConfigFileName(const QString &fileName);
    QString spellCheckingConfigFileName() const;

    bool checkSpellingEnabled() const;
    void setCheckSpellingEnabled(bool enabled);
    QString spellCheckingLanguage() const;
    void setSpellCheckingLanguage(const QString &language);
    // Made by createSpellCheckDecorator on first use; the editor owns it.
    Versa::SpellCheckDecorator *spellCheckDecorator();

    // The editor takes the highlighter; it replaces any earlier one.
    void setHighlighter(ZSyntaxHighlighting::SyntaxHighlighter *highlighter);
    ZSyntaxHighlighting::SyntaxHighlighter *highlighter() const;

    // The context menu for a position in the viewport, as the user would get it; the caller
    // owns it.
    QMenu *createContextMenu(const QPoint &position);

    // Moves the cursor to the start of a line counted from 1, clamped to the document.
    void goToLine(int line);

    // Whether Ctrl+F and Ctrl+R ask for the find and replace bars (on by default); fields
    // without a find bar switch it off.
    bool searchSupport() const;
    void setSearchSupport(bool enabled);

    // Ctrl+F, Ctrl+R and Ctrl+G: emits findText, replaceText or goToLineRequested.
    bool handleShortcut(QKeyEvent *event);
    // Whether a shortcut override is one of the keys handleShortcut takes.
    bool overrideShortcut(QKeyEvent *event) const;

public Q_SLOTS:
    // Zoom that slotZoomReset can undo, also when the font was set after construction.
    void zoomIn(int range = 1);
    void zoomOut(int range = 1);
    void slotZoomReset();
    // Selects the next misspelt word after the cursor in a checked block.
    void slotCheckSpelling();
    void slotDisplayMessageIndicator(const QString &message);
    void slotSpeakText();

Q_SIGNALS:
    void findText();
    void replaceText();
    void goToLineRequested();
    void say(const QString &text);
    void checkSpellingChanged(bool enabled);
    void messageIndicated(const QString &message);

protected:
    virtual void createHighlighter();
    virtual void addExtraMenuEntry(QMenu *menu, QPoint position);
    virtual Versa::SpellCheckDecorator *createSpellCheckDecorator();
    // Called when spell checking is switched or its language changes.
    virtual void updateHighLighter();
    // Called when spell checking is switched off: drops the decorator.
    virtual void clearDecorator();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    std::unique_ptr<PlainTextEditorPrivate> const d;
};
}
