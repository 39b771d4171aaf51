#pragma once

#include "definition.h"
#include "theme.h"
#include "zsyntaxhighlighting_export.h"

#include <QSyntaxHighlighter>

#include <memory>

namespace ZSyntaxHighlighting
{
class SyntaxHighlighterPrivate;

// Colours a text document by a definition and a theme. Each block keeps the state it ended
// in, so an edit re-colours only the blocks whose starting state changes.
class ZSYNTAXHIGHLIGHTING_EXPORT SyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit SyntaxHighlighter(QObject *parent = nullptr);
    explicit SyntaxHighlighter(QTextDocument *document);
    ~SyntaxHighlighter() override;

    void setDefinition(const Definition &definition);
    Definition definition() const;
    void setTheme(const Theme &theme);
    Theme theme() const;

protected:
    void highlightBlock(const QString &text) override;

private:
    std::unique_ptr<SyntaxHighlighterPrivate> const d;
};
}
