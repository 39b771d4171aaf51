/*
 * Fans parser callbacks out to a list of builders. Each override wraps the matching builder call
 * in a lambda and hands it to forEach, which runs it on one list entry after another. With
 * builders a and b, a command start reaches a, then b, before the parser's next callback, so both
 * see the same events in the same sequence. The methods hold no state besides the list and return
 * nothing to the parser, so one builder cannot stop or change what the next one receives. With an
 * empty list the callbacks do nothing.
 */
#include "multiscriptbuilder.h"

namespace ZSieveExt
{
MultiScriptBuilder::MultiScriptBuilder(const QList<ZSieve::ScriptBuilder *> &builders)
    : mBuilders(builders)
{
}

// Copies the list of pointers, not the builders; those dropped from the list are neither told nor
// deleted.
void MultiScriptBuilder::setBuilders(const QList<ZSieve::ScriptBuilder *> &builders)
{
    mBuilders = builders;
}

// Returns a copy, so appending to it does not add a receiver; that takes setBuilders.
QList<ZSieve::ScriptBuilder *> MultiScriptBuilder::builders() const
{
    return mBuilders;
}

void MultiScriptBuilder::taggedArgument(const QString &tag)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->taggedArgument(tag);
    });
}

void MultiScriptBuilder::stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->stringArgument(string, multiLine, embeddedHashComment);
    });
}

// Number and quantifier travel as separate values, with no multiplication here, so a builder can
// still reproduce the script's own notation.
void MultiScriptBuilder::numberArgument(quint64 number, char quantifier)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->numberArgument(number, quantifier);
    });
}

void MultiScriptBuilder::stringListArgumentStart()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->stringListArgumentStart();
    });
}

void MultiScriptBuilder::stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->stringListEntry(string, multiLine, embeddedHashComment);
    });
}

void MultiScriptBuilder::stringListArgumentEnd()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->stringListArgumentEnd();
    });
}

void MultiScriptBuilder::commandStart(const QString &identifier, int lineNumber)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->commandStart(identifier, lineNumber);
    });
}

void MultiScriptBuilder::commandEnd(int lineNumber)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->commandEnd(lineNumber);
    });
}

void MultiScriptBuilder::testStart(const QString &identifier)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->testStart(identifier);
    });
}

void MultiScriptBuilder::testEnd()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->testEnd();
    });
}

void MultiScriptBuilder::testListStart()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->testListStart();
    });
}

void MultiScriptBuilder::testListEnd()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->testListEnd();
    });
}

void MultiScriptBuilder::blockStart(int lineNumber)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->blockStart(lineNumber);
    });
}

void MultiScriptBuilder::blockEnd(int lineNumber)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->blockEnd(lineNumber);
    });
}

void MultiScriptBuilder::hashComment(const QString &comment)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->hashComment(comment);
    });
}

void MultiScriptBuilder::bracketComment(const QString &comment)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->bracketComment(comment);
    });
}

void MultiScriptBuilder::lineFeed()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->lineFeed();
    });
}

// An error goes to all builders, including those that already took in the events before it and may
// hold a partial result.
void MultiScriptBuilder::error(const ZSieve::Error &error)
{
    forEach([&](ZSieve::ScriptBuilder *builder) {
        builder->error(error);
    });
}

void MultiScriptBuilder::finished()
{
    forEach([](ZSieve::ScriptBuilder *builder) {
        builder->finished();
    });
}
}
