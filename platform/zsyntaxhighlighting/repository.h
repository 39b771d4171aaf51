#pragma once

#include "definition.h"
#include "theme.h"
#include "zsyntaxhighlighting_export.h"

#include <QList>

#include <memory>

namespace ZSyntaxHighlighting
{
class RepositoryPrivate;

// The known language definitions and themes. Everything is built in the constructor and never
// changes afterwards, so one instance may be shared by every thread.
class ZSYNTAXHIGHLIGHTING_EXPORT Repository
{
public:
    enum DefaultTheme {
        LightTheme,
        DarkTheme,
    };

    Repository();
    ~Repository();
    Repository(const Repository &) = delete;
    Repository &operator=(const Repository &) = delete;

    // Exact, case-sensitive name ("Sieve", "XML"); an invalid definition when unknown.
    Definition definitionForName(const QString &name) const;
    QList<Definition> definitions() const;
    Theme defaultTheme(DefaultTheme theme = LightTheme) const;

private:
    std::unique_ptr<RepositoryPrivate> const d;
};
}
