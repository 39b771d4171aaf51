/*
 * Declares a script builder that stands between a parser and several other builders. The overrides
 * mirror the builder interface, and the private forEach() they share walks the list given at
 * construction.
 */
#pragma once

#include <zsievescriptbuilder.h>

#include <QList>

// Hands every callback to each of its builders in turn, so that one parse feeds a checker and
// a recorder at once.
class TeeBuilder : public ZSieve::ScriptBuilder
{
public:
    explicit TeeBuilder(QList<ZSieve::ScriptBuilder *> builders);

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
    // A template, so that lambdas with different captures can be passed without wrapping them in
    // std::function.
    template<typename Call>
    void forEach(Call call)
    {
        // Iterating over a const list keeps QList from detaching, which would copy it if its data
        // were shared.
        for (ZSieve::ScriptBuilder *builder : std::as_const(mBuilders)) {
            call(builder);
        }
    }

    // Not owned. The order is the order of the calls, and a null entry would be dereferenced by
    // the lambdas.
    QList<ZSieve::ScriptBuilder *> mBuilders;
};
