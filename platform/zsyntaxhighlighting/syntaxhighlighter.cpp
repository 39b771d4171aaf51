#include "syntaxhighlighter.h"

namespace ZSyntaxHighlighting
{
class SyntaxHighlighterPrivate
{
public:
    Definition definition;
    Theme theme;
};

SyntaxHighlighter::SyntaxHighlighter(QObject *parent)
    : QSyntaxHighlighter(parent)
    , d(std::make_unique<SyntaxHighlighterPrivate>())
{
}

SyntaxHighlighter::SyntaxHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
    , d(std::make_unique<SyntaxHighlighterPrivate>())
{
}

SyntaxHighlighter::~SyntaxHighlighter() = default;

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
    rehighlight();
}

Theme SyntaxHighlighter::theme() const
{
    return d->theme;
}

void SyntaxHighlighter::highlightBlock(const QString &text)
{
    const DefinitionRules *rules = d->definition.rules();
    if (!rules) {
        return;
    }
    const int state = rules->highlightLine(text, std::max(previousBlockState(), 0), [this](qsizetype offset, qsizetype length, Theme::TextStyle style) {
        setFormat(int(offset), int(length), d->theme.format(style));
    });
    setCurrentBlockState(state);
}
}
