/*
 * Repeats each callback it receives on a list of builders, with the same arguments. Every override
 * wraps the matching call in a lambda and leaves the loop to forEach(), so the builders are served
 * one after another in list order. Nothing is filtered or remembered between callbacks.
 */
#include "teebuilder.h"

using ZSieve::ScriptBuilder;

// The list is taken by value and moved into place, but it holds plain pointers: the builders are
// not copied or deleted here and must live as long as callbacks arrive.
TeeBuilder::TeeBuilder(QList<ScriptBuilder *> builders)
    : mBuilders(std::move(builders))
{
}

void TeeBuilder::taggedArgument(const QString &tag)
{
    // Capturing by reference is enough, as forEach() runs the lambda before this method returns.
    forEach([&](ScriptBuilder *b) {
        b->taggedArgument(tag);
    });
}

void TeeBuilder::stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    forEach([&](ScriptBuilder *b) {
        b->stringArgument(string, multiLine, embeddedHashComment);
    });
}

void TeeBuilder::numberArgument(quint64 number, char quantifier)
{
    forEach([&](ScriptBuilder *b) {
        b->numberArgument(number, quantifier);
    });
}

void TeeBuilder::stringListArgumentStart()
{
    // Nothing to pass on, so nothing is captured.
    forEach([](ScriptBuilder *b) {
        b->stringListArgumentStart();
    });
}

void TeeBuilder::stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    forEach([&](ScriptBuilder *b) {
        b->stringListEntry(string, multiLine, embeddedHashComment);
    });
}

void TeeBuilder::stringListArgumentEnd()
{
    forEach([](ScriptBuilder *b) {
        b->stringListArgumentEnd();
    });
}

void TeeBuilder::commandStart(const QString &identifier, int lineNumber)
{
    forEach([&](ScriptBuilder *b) {
        b->commandStart(identifier, lineNumber);
    });
}

void TeeBuilder::commandEnd(int lineNumber)
{
    forEach([&](ScriptBuilder *b) {
        b->commandEnd(lineNumber);
    });
}

void TeeBuilder::testStart(const QString &identifier)
{
    forEach([&](ScriptBuilder *b) {
        b->testStart(identifier);
    });
}

void TeeBuilder::testEnd()
{
    forEach([](ScriptBuilder *b) {
        b->testEnd();
    });
}

void TeeBuilder::testListStart()
{
    forEach([](ScriptBuilder *b) {
        b->testListStart();
    });
}

void TeeBuilder::testListEnd()
{
    forEach([](ScriptBuilder *b) {
        b->testListEnd();
    });
}

void TeeBuilder::blockStart(int lineNumber)
{
    forEach([&](ScriptBuilder *b) {
        b->blockStart(lineNumber);
    });
}

void TeeBuilder::blockEnd(int lineNumber)
{
    forEach([&](ScriptBuilder *b) {
        b->blockEnd(lineNumber);
    });
}

void TeeBuilder::hashComment(const QString &comment)
{
    forEach([&](ScriptBuilder *b) {
        b->hashComment(comment);
    });
}

void TeeBuilder::bracketComment(const QString &comment)
{
    forEach([&](ScriptBuilder *b) {
        b->bracketComment(comment);
    });
}

void TeeBuilder::lineFeed()
{
    forEach([](ScriptBuilder *b) {
        b->lineFeed();
    });
}

void TeeBuilder::error(const ZSieve::Error &error)
{
    // All builders get a reference to the same error object; one that needs it after the callback
    // has to copy it.
    forEach([&](ScriptBuilder *b) {
        b->error(error);
    });
}

void TeeBuilder::finished()
{
    forEach([](ScriptBuilder *b) {
        b->finished();
    });
}
