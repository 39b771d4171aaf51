#pragma once

#include "definition.h"
#include "theme.h"
#include "zsyntaxhighlighting_export.h"

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>

#include <memory>

class QTextDocument;

namespace ZSyntaxHighlighting
{
class SyntaxHighlighterPrivate;

// Colours a text document by a definition and a theme, and keeps it coloured while it is
// edited. Each block keeps the state it ended in (QTextBlock::userState), so an edit re-colours
// its own blocks and then goes on only while a block ends in another state than before. The
// formats go straight onto the block layouts and are never part of the text or its undo.
//
// Attached to a document, the highlighter colours it from the event loop and ignores edits
// until then (or until something colours the whole document, as a new definition or theme
// does), so text set right after creation is coloured once. A highlighter made with a document
// is that document's child.
class ZSYNTAXHIGHLIGHTING_EXPORT SyntaxHighlighter : public QObject
{
    Q_OBJECT
public:
    explicit SyntaxHighlighter(QObject *parent = nullptr);
    explicit SyntaxHighlighter(QTextDocument *document);
    ~SyntaxHighlighter() override;

    // Removes the colours from the previous document; none is allowed.
    void setDocument(QTextDocument *document);
    QTextDocument *document() const;

    void setDefinition(const Definition &definition);
    Definition definition() const;
    void setTheme(const Theme &theme);
    Theme theme() const;

public Q_SLOTS:
    // Colours the whole document again.
    void rehighlight();
    // Colours block again, and the blocks after it while their starting state changes.
    void rehighlightBlock(const QTextBlock &block);

protected:
    // Colours the current block, whose text is given: the default applies the definition's
    // rules. A layer on top calls it and then adds its own formats.
    virtual void highlightBlock(const QString &text);

    // For highlightBlock: the formats of the current block, by position in its text. A format
    // with no properties leaves the text as the document has it.
    void setFormat(int start, int count, const QTextCharFormat &format);
    QTextCharFormat format(int position) const;
    // -1 when the block has none (the first block, or one never coloured).
    int previousBlockState() const;
    int currentBlockState() const;
    void setCurrentBlockState(int state);
    QTextBlock currentBlock() const;

private:
    friend class SyntaxHighlighterPrivate;
    std::unique_ptr<SyntaxHighlighterPrivate> const d;
};
}
