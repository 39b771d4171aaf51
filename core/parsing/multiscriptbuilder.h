/*
 * Declares a builder whose overrides go through one private template, forEach, over a list of
 * plain pointers. The caller must keep the listed builders alive while callbacks can still arrive.
 */
#pragma once

#include "zsievecore_export.h"

#include <zsievescriptbuilder.h>

#include <QList>

namespace ZSieveExt
{
// Passes every callback on to several builders, in list order, so that one parse feeds them
// all. The builders are not owned.
class ZSIEVECORE_TESTS_EXPORT MultiScriptBuilder : public ZSieve::ScriptBuilder
{
public:
    explicit MultiScriptBuilder(const QList<ZSieve::ScriptBuilder *> &builders = {});

    // Replaces the list between two parses.
    void setBuilders(const QList<ZSieve::ScriptBuilder *> &builders);
    QList<ZSieve::ScriptBuilder *> builders() const;

    void taggedArgument(const QString &tag) override;
    void stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment) override;
    void numberArgument(quint64 number, char quantifier) override;
    void stringListArgumentStart() override;
    void stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment) override;
    void stringListArgumentEnd() override;
    void commandStart(const QString &identifier, int lineNumber) override;
    void commandEnd(int lineNumber) override;
    void testStart(const QString &identifier) override;
    void testEnd() override;
    void testListStart() override;
    void testListEnd() override;
    void blockStart(int lineNumber) override;
    void blockEnd(int lineNumber) override;
    void hashComment(const QString &comment) override;
    void bracketComment(const QString &comment) override;
    void lineFeed() override;
    void error(const ZSieve::Error &error) override;
    void finished() override;

private:
    // The loop walks mBuilders itself, so call must not lead back to setBuilders: replacing the
    // list would invalidate the iteration. as_const keeps the range-for from detaching a list that
    // shares its data with a caller's copy.
    template<typename Call>
    void forEach(Call call)
    {
        for (ZSieve::ScriptBuilder *builder : std::as_const(mBuilders)) {
            call(builder);
        }
    }

    // No entry may be null, since the lambdas given to forEach dereference the pointer without a
    // check.
    QList<ZSieve::ScriptBuilder *> mBuilders;
};
}
