/*
 * Declares a do-nothing receiver for the events of a Sieve parse, meant as a base class.
 * GenericInformationExtractor derives from it and turns most of the callbacks into steps of its
 * walk.
 */
#pragma once

#include "zsievecore_export.h"

#include <zsievescriptbuilder.h>

namespace ZSieveCore
{
// A builder that ignores every callback: the extractors override only what they watch.
class ZSIEVECORE_TESTS_EXPORT EmptyScriptBuilder : public ZSieve::ScriptBuilder
{
public:
    void taggedArgument(const QString &tag) override;
    // The text may come from a quoted or a multi-line string; multiLine tells which, and
    // GenericInformationExtractor treats both alike.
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
    // Paired with blockEnd(); GenericInformationExtractor counts its block level with the two.
    void blockStart(int lineNumber) override;
    void blockEnd(int lineNumber) override;
    void hashComment(const QString &comment) override;
    void bracketComment(const QString &comment) override;
    void lineFeed() override;
    void error(const ZSieve::Error &error) override;
    void finished() override;
};
}
