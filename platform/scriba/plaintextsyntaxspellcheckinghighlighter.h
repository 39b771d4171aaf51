#pragma once

#include "scriba_export.h"

#include <syntaxhighlighter.h>

#include <QColor>

#include <memory>

namespace ScribaEditor
{
class PlainTextEditor;
class PlainTextSyntaxSpellCheckingHighlighterPrivate;

// Syntax colours plus a wavy underline under misspelt words, in the blocks the editor's
// spell-check decorator lets through: a layer over the syntax highlighter's own colouring.
class SCRIBA_EXPORT PlainTextSyntaxSpellCheckingHighlighter : public ZSyntaxHighlighting::SyntaxHighlighter
{
    Q_OBJECT
public:
    PlainTextSyntaxSpellCheckingHighlighter(PlainTextEditor *editor, const QColor &misspelledColor = Qt::red);
    ~PlainTextSyntaxSpellCheckingHighlighter() override;

    void toggleSpellHighlighting(bool on);
    bool spellHighlightingEnabled() const;
    // An empty language takes the system's default dictionary.
    void setCurrentLanguage(const QString &language);
    QString currentLanguage() const;
    // False when no dictionary for the language is installed.
    bool hasDictionary() const;

protected:
    void highlightBlock(const QString &text) override;

private:
    std::unique_ptr<PlainTextSyntaxSpellCheckingHighlighterPrivate> const d;
};
}
