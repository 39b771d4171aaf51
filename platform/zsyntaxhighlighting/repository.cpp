/*
 * Builds the definitions and both themes once, then answers lookups with copies that share the
 * same rules objects.
 */
#include "repository.h"
#include "definitions_p.h"

namespace ZSyntaxHighlighting
{
class RepositoryPrivate
{
public:
    QList<Definition> definitions{Definition(makeSieveRules()), Definition(makeXmlRules())};
    Theme light = Theme::light();
    Theme dark = Theme::dark();
};

Repository::Repository()
    : d(std::make_unique<RepositoryPrivate>())
{
}

Repository::~Repository() = default;

Definition Repository::definitionForName(const QString &name) const
{
    // The pointer gives non-const access even here; as_const stops the loop from detaching a list
    // still shared with a definitions() caller.
    for (const Definition &definition : std::as_const(d->definitions)) {
        if (definition.name() == name) {
            return definition;
        }
    }
    return {};
}

QList<Definition> Repository::definitions() const
{
    return d->definitions;
}

Theme Repository::defaultTheme(DefaultTheme theme) const
{
    return theme == DarkTheme ? d->dark : d->light;
}
}
