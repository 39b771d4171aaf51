#pragma once

#include "theme.h"
#include "zsyntaxhighlighting_export.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace ZSyntaxHighlighting
{
// How one language is split into styled pieces, one line at a time. A line starts in the state
// the previous line ended in (0 for the first), so constructs spanning lines carry over.
class ZSYNTAXHIGHLIGHTING_EXPORT DefinitionRules
{
public:
    using Emit = std::function<void(qsizetype offset, qsizetype length, Theme::TextStyle style)>;

    virtual ~DefinitionRules();
    virtual QString name() const = 0;
    // Reports the styled pieces of line in order and returns the state the line ends in.
    virtual int highlightLine(QStringView line, int state, const Emit &emit) const = 0;
};

// A language definition from the repository: cheap to copy; default-constructed is invalid.
class ZSYNTAXHIGHLIGHTING_EXPORT Definition
{
public:
    Definition();
    explicit Definition(std::shared_ptr<const DefinitionRules> rules);

    bool isValid() const;
    QString name() const;
    const DefinitionRules *rules() const;

    bool operator==(const Definition &other) const;

private:
    std::shared_ptr<const DefinitionRules> mRules;
};
}
