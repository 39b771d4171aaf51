/*
 * Colours each block in two passes: the base class applies the syntax formats, then misspelt words
 * get an underline merged into them. The speller belongs to this class, while the decision whether
 * a block is checked at all comes from the editor's decorator. Changing the switch, or the
 * language while the switch is on, highlights the whole document again.
 */
#include "plaintextsyntaxspellcheckinghighlighter.h"
#include "plaintexteditor.h"

#include <spellcheckdecorator.h>
#include <speller.h>

#include <QPointer>

namespace ScribaEditor
{
class PlainTextSyntaxSpellCheckingHighlighterPrivate
{
public:
    // Guarded because the highlighter hangs on the document, which may outlive the editor; without
    // an editor only the syntax colours are applied.
    QPointer<PlainTextEditor> editor;
    QColor misspelledColor;
    bool spellHighlighting = false;
    QString language;
    std::unique_ptr<Versa::Speller> speller;
};

// The editor must not be null, since its document is read at once.
PlainTextSyntaxSpellCheckingHighlighter::PlainTextSyntaxSpellCheckingHighlighter(PlainTextEditor *editor, const QColor &misspelledColor)
    : ZSyntaxHighlighting::SyntaxHighlighter(editor->document())
    , d(std::make_unique<PlainTextSyntaxSpellCheckingHighlighterPrivate>())
{
    d->editor = editor;
    d->misspelledColor = misspelledColor;
}

PlainTextSyntaxSpellCheckingHighlighter::~PlainTextSyntaxSpellCheckingHighlighter() = default;

void PlainTextSyntaxSpellCheckingHighlighter::toggleSpellHighlighting(bool on)
{
    if (d->spellHighlighting == on) {
        return;
    }
    d->spellHighlighting = on;
    // Needed in both directions: switching off has to remove the underlines already drawn.
    rehighlight();
}

bool PlainTextSyntaxSpellCheckingHighlighter::spellHighlightingEnabled() const
{
    return d->spellHighlighting;
}

void PlainTextSyntaxSpellCheckingHighlighter::setCurrentLanguage(const QString &language)
{
    // The speller test matters for the first call: an empty language equals the initial value, but
    // there is no speller yet.
    if (d->speller && d->language == language) {
        return;
    }
    d->language = language;
    d->speller = std::make_unique<Versa::Speller>(language);
    if (d->spellHighlighting) {
        rehighlight();
    }
}

QString PlainTextSyntaxSpellCheckingHighlighter::currentLanguage() const
{
    return d->language;
}

bool PlainTextSyntaxSpellCheckingHighlighter::hasDictionary() const
{
    // Stays false until setCurrentLanguage or the first checked block has made a speller.
    return d->speller && d->speller->isValid();
}

void PlainTextSyntaxSpellCheckingHighlighter::highlightBlock(const QString &text)
{
    // Must come first, because format() below reads the colours this call sets.
    ZSyntaxHighlighting::SyntaxHighlighter::highlightBlock(text);
    if (!d->spellHighlighting || !d->editor) {
        return;
    }
    if (!d->speller) {
        d->speller = std::make_unique<Versa::Speller>(d->language);
    }
    Versa::SpellCheckDecorator *decorator = d->editor->spellCheckDecorator();
    if (!decorator || !decorator->isSpellCheckingEnabledForBlock(text)) {
        return;
    }
    // setFormat replaces the whole format of a range, so a word is handled in runs of equal
    // format. For a word at offset 4 with length 6, where 4 to 6 and 7 to 9 differ in colour, it
    // is called with (4, 3) and then (7, 3).
    for (const auto &[offset, length] : d->speller->misspelledWords(text)) {
        const qsizetype end = offset + length;
        // Keep the syntax colour of each piece of the word, add the underline.
        for (qsizetype from = offset; from < end;) {
            const QTextCharFormat syntax = format(int(from));
            qsizetype to = from + 1;
            while (to < end && format(int(to)) == syntax) {
                ++to;
            }
            QTextCharFormat misspelled = syntax;
            misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
            misspelled.setUnderlineColor(d->misspelledColor);
            setFormat(int(from), int(to - from), misspelled);
            from = to;
        }
    }
}
}
