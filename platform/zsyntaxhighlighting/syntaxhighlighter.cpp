#include "syntaxhighlighter.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <array>

namespace ZSyntaxHighlighting
{
namespace
{
using FormatRange = QTextLayout::FormatRange;

constexpr int blocksPerNotice = 256;

int rangeEnd(const FormatRange &range)
{
    return range.start + range.length;
}
}

class SyntaxHighlighterPrivate
{
public:
    explicit SyntaxHighlighterPrivate(SyntaxHighlighter *highlighter)
        : q(highlighter)
    {
    }

    void contentsChanged(int from, int charsRemoved, int charsAdded);
    void rehighlight(int from, int end);
    void reformatBlocks(int from, int charsRemoved, int charsAdded);
    bool reformatBlock(const QTextBlock &block);
    bool applyFormats(const QTextBlock &block);
    void setFormat(int start, int count, const QTextCharFormat &format);
    QTextCharFormat format(int position) const;
    void clearFormats();

    SyntaxHighlighter *const q;
    QPointer<QTextDocument> document;
    QMetaObject::Connection contentsChange;
    Definition definition;
    Theme theme;
    // Set from attaching a document to the first colouring; edits wait for that.
    bool rehighlightPending = false;
    bool reformatting = false;
    QTextBlock current;
    QString text;
    int currentLength = 0;
    int previousState = -1;
    // The current block's formats: sorted, disjoint, neighbours of equal format joined, none
    // without properties.
    QList<FormatRange> ranges;
    // The theme's formats as the document keeps them once it has seen them: handed its own
    // copies, the document recognises each range at once instead of comparing its properties.
    std::array<QTextCharFormat, Theme::TextStyleCount> styleFormats;
    // Until the document has seen every one; a new theme or document starts over.
    bool styleFormatsFound = false;
    void findStyleFormats();
    const QTextCharFormat &styleFormat(Theme::TextStyle style) const;
};

void SyntaxHighlighterPrivate::findStyleFormats()
{
    const QList<QTextFormat> known = document->allFormats();
    styleFormatsFound = true;
    for (int style = 0; style < Theme::TextStyleCount; ++style) {
        const QTextCharFormat &wanted = theme.format(Theme::TextStyle(style));
        const auto found = std::find(known.cbegin(), known.cend(), wanted);
        if (found != known.cend()) {
            styleFormats[style] = found->toCharFormat();
        } else {
            styleFormats[style] = wanted;
            styleFormatsFound = styleFormatsFound && wanted.propertyCount() == 0;
        }
    }
}

const QTextCharFormat &SyntaxHighlighterPrivate::styleFormat(Theme::TextStyle style) const
{
    static const QTextCharFormat none;
    return style >= 0 && style < Theme::TextStyleCount ? styleFormats[style] : none;
}

void SyntaxHighlighterPrivate::contentsChanged(int from, int charsRemoved, int charsAdded)
{
    if (!reformatting && !rehighlightPending) {
        reformatBlocks(from, charsRemoved, charsAdded);
    }
}

void SyntaxHighlighterPrivate::rehighlight(int from, int end)
{
    reformatting = true;
    reformatBlocks(from, 0, end - from);
    reformatting = false;
}

void SyntaxHighlighterPrivate::reformatBlocks(int from, int charsRemoved, int charsAdded)
{
    QTextBlock block = document->findBlock(from);
    if (!block.isValid()) {
        return;
    }
    // A removal may have joined the block after the change to it.
    const QTextBlock lastBlock = document->findBlock(from + charsAdded + (charsRemoved > 0 ? 1 : 0));
    const QTextBlock endBlock = lastBlock.isValid() ? lastBlock : document->lastBlock();

    // Positions are counted along, not asked of each block: that walks the document's tree.
    int position = block.position();
    // The text of several blocks is read in one piece, cheaper than block by block; most of
    // the document, as on opening or a new theme, in one copy of it all.
    QString range;
    int rangeFrom = position;
    if (endBlock != block) {
        const int rangeEnd = std::min(endBlock.position() + endBlock.length(), document->characterCount()) - 1;
        if (rangeEnd - position > document->characterCount() / 2) {
            range = document->toRawText();
            rangeFrom = 0;
        } else {
            QTextCursor cursor(document);
            cursor.setPosition(position);
            cursor.setPosition(rangeEnd, QTextCursor::KeepAnchor);
            range = cursor.selectedText();
        }
    }

    if (!styleFormatsFound) {
        findStyleFormats();
    }
    int dirtyFrom = -1;
    int dirtyEnd = -1;
    int dirtyBlocks = 0;
    bool passedEnd = false;
    bool stateChanged = false;
    // Carried along like the position.
    previousState = block.previous().isValid() ? block.previous().userState() : -1;
    while (block.isValid() && (stateChanged || !passedEnd)) {
        passedEnd = passedEnd || block == endBlock;
        const int length = block.length();
        const int textOffset = position - rangeFrom;
        if (textOffset + length - 1 <= range.size()) {
            // Into a buffer of its own that keeps its room: no allocation per block.
            text.resize(length - 1);
            std::copy_n(range.constData() + textOffset, length - 1, text.data());
        } else {
            text = block.text();
        }
        const int stateBefore = block.userState();
        if (reformatBlock(block)) {
            if (dirtyFrom < 0) {
                dirtyFrom = position;
            }
            dirtyEnd = position + length;
            // The layout goes over the blocks of a notice once more: give it those still at hand.
            if (++dirtyBlocks == blocksPerNotice) {
                document->markContentsDirty(dirtyFrom, dirtyEnd - dirtyFrom);
                dirtyFrom = -1;
                dirtyBlocks = 0;
            }
        }
        previousState = block.userState();
        stateChanged = previousState != stateBefore;
        position += length;
        block = block.next();
    }
    ranges.clear();
    // A notice to the layout for the blocks whose formats changed, not one each (that would lay
    // each out again at once); during an edit the document folds it into the edit's own.
    if (dirtyFrom >= 0) {
        document->markContentsDirty(dirtyFrom, dirtyEnd - dirtyFrom);
    }
}

// Colours block, whose text is in text. Returns whether its formats changed.
bool SyntaxHighlighterPrivate::reformatBlock(const QTextBlock &block)
{
    Q_ASSERT_X(!current.isValid(), "SyntaxHighlighter", "a block is coloured while another one is");
    current = block;
    currentLength = int(text.size());
    ranges.clear();
    q->highlightBlock(text);
    const bool changed = applyFormats(block);
    current = QTextBlock();
    return changed;
}

// Puts the current block's formats on its layout, keeping those of text an input method is
// still composing there. Returns whether they changed.
bool SyntaxHighlighterPrivate::applyFormats(const QTextBlock &block)
{
    QTextLayout *layout = block.layout();
    const QList<FormatRange> old = layout->formats();
    const int preeditLength = int(layout->preeditAreaText().size());
    if (preeditLength != 0) {
        const int preeditStart = layout->preeditAreaPosition();
        QList<FormatRange> merged;
        for (const FormatRange &range : old) {
            if (range.start >= preeditStart && rangeEnd(range) <= preeditStart + preeditLength) {
                merged.append(range);
            }
        }
        // The layout counts the composed text in; the highlighter saw the text without it.
        for (FormatRange range : std::as_const(ranges)) {
            if (range.start >= preeditStart) {
                range.start += preeditLength;
            } else if (rangeEnd(range) >= preeditStart) {
                range.length += preeditLength;
            }
            merged.append(range);
        }
        ranges = merged;
    }
    if (old == ranges) {
        return false;
    }
    layout->setFormats(ranges);
    return true;
}

void SyntaxHighlighterPrivate::setFormat(int start, int count, const QTextCharFormat &format)
{
    if (start < 0 || start >= currentLength || count <= 0) {
        return;
    }
    const int end = int(std::min<qint64>(qint64(start) + count, currentLength));
    const bool plain = format.propertyCount() == 0;

    // The usual order of a scan: behind everything set so far.
    if (ranges.isEmpty() || start >= rangeEnd(ranges.constLast())) {
        if (plain) {
            return;
        }
        if (!ranges.isEmpty() && rangeEnd(ranges.constLast()) == start && ranges.constLast().format == format) {
            ranges.last().length = end - ranges.constLast().start;
        } else {
            ranges.append({start, end - start, format});
        }
        return;
    }

    // Over earlier formats: cut [start, end) out of them, put the new one in, join neighbours.
    qsizetype i = std::partition_point(ranges.cbegin(), ranges.cend(), [start](const FormatRange &range) {
                      return rangeEnd(range) <= start;
                  })
        - ranges.cbegin();
    if (i < ranges.size() && ranges.at(i).start < start) {
        FormatRange left = ranges.at(i);
        left.length = start - left.start;
        FormatRange &right = ranges[i];
        right.length = rangeEnd(right) - start;
        right.start = start;
        ranges.insert(i, left);
        ++i;
    }
    qsizetype j = i;
    while (j < ranges.size() && rangeEnd(ranges.at(j)) <= end) {
        ++j;
    }
    if (j < ranges.size() && ranges.at(j).start < end) {
        FormatRange &straddling = ranges[j];
        straddling.length = rangeEnd(straddling) - end;
        straddling.start = end;
    }
    ranges.remove(i, j - i);
    if (plain) {
        return;
    }
    ranges.insert(i, {start, end - start, format});
    if (i + 1 < ranges.size() && ranges.at(i + 1).start == end && ranges.at(i + 1).format == format) {
        ranges[i].length += ranges.at(i + 1).length;
        ranges.remove(i + 1);
    }
    if (i > 0 && rangeEnd(ranges.at(i - 1)) == start && ranges.at(i - 1).format == format) {
        ranges[i - 1].length += ranges.at(i).length;
        ranges.remove(i);
    }
}

QTextCharFormat SyntaxHighlighterPrivate::format(int position) const
{
    const auto found = std::partition_point(ranges.cbegin(), ranges.cend(), [position](const FormatRange &range) {
        return rangeEnd(range) <= position;
    });
    if (found != ranges.cend() && found->start <= position) {
        return found->format;
    }
    return {};
}

void SyntaxHighlighterPrivate::clearFormats()
{
    bool cleared = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        if (layout && !layout->formats().isEmpty()) {
            layout->clearFormats();
            cleared = true;
        }
    }
    if (cleared) {
        document->markContentsDirty(0, document->characterCount());
    }
}

SyntaxHighlighter::SyntaxHighlighter(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SyntaxHighlighterPrivate>(this))
{
}

SyntaxHighlighter::SyntaxHighlighter(QTextDocument *document)
    : SyntaxHighlighter(static_cast<QObject *>(document))
{
    setDocument(document);
}

SyntaxHighlighter::~SyntaxHighlighter()
{
    setDocument(nullptr);
}

void SyntaxHighlighter::setDocument(QTextDocument *document)
{
    if (d->document == document) {
        return;
    }
    if (d->document) {
        disconnect(d->contentsChange);
        d->clearFormats();
    }
    d->document = document;
    d->styleFormatsFound = false;
    d->rehighlightPending = false;
    if (!document) {
        return;
    }
    d->contentsChange = connect(document, &QTextDocument::contentsChange, this, [this](int from, int charsRemoved, int charsAdded) {
        d->contentsChanged(from, charsRemoved, charsAdded);
    });
    d->rehighlightPending = true;
    QTimer::singleShot(0, this, [this] {
        if (d->rehighlightPending) {
            rehighlight();
        }
    });
}

QTextDocument *SyntaxHighlighter::document() const
{
    return d->document;
}

void SyntaxHighlighter::setDefinition(const Definition &definition)
{
    if (d->definition == definition) {
        return;
    }
    d->definition = definition;
    rehighlight();
}

Definition SyntaxHighlighter::definition() const
{
    return d->definition;
}

void SyntaxHighlighter::setTheme(const Theme &theme)
{
    if (d->theme == theme) {
        return;
    }
    d->theme = theme;
    d->styleFormatsFound = false;
    rehighlight();
}

Theme SyntaxHighlighter::theme() const
{
    return d->theme;
}

void SyntaxHighlighter::rehighlight()
{
    if (!d->document) {
        return;
    }
    d->rehighlight(0, d->document->characterCount());
    d->rehighlightPending = false;
}

void SyntaxHighlighter::rehighlightBlock(const QTextBlock &block)
{
    if (!d->document || !block.isValid() || block.document() != d->document) {
        return;
    }
    // Colouring one block does not stand for the whole first colouring.
    const bool pending = d->rehighlightPending;
    d->rehighlight(block.position(), block.position() + block.length() - 1);
    d->rehighlightPending = pending;
}

void SyntaxHighlighter::highlightBlock(const QString &text)
{
    const DefinitionRules *rules = d->definition.rules();
    if (!rules) {
        return;
    }
    const int state = rules->highlightLine(text, std::max(previousBlockState(), 0), [this](qsizetype offset, qsizetype length, Theme::TextStyle style) {
        d->setFormat(int(offset), int(length), d->styleFormat(style));
    });
    setCurrentBlockState(state);
}

void SyntaxHighlighter::setFormat(int start, int count, const QTextCharFormat &format)
{
    d->setFormat(start, count, format);
}

QTextCharFormat SyntaxHighlighter::format(int position) const
{
    return d->format(position);
}

int SyntaxHighlighter::previousBlockState() const
{
    return d->current.isValid() ? d->previousState : -1;
}

int SyntaxHighlighter::currentBlockState() const
{
    return d->current.isValid() ? d->current.userState() : -1;
}

void SyntaxHighlighter::setCurrentBlockState(int state)
{
    if (d->current.isValid()) {
        d->current.setUserState(state);
    }
}

QTextBlock SyntaxHighlighter::currentBlock() const
{
    return d->current;
}
}
