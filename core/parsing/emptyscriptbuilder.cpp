/*
 * Gives every callback an empty body, so a derived builder has to implement only the events it
 * wants.
 */
#include "emptyscriptbuilder.h"

namespace ZSieveCore
{
void EmptyScriptBuilder::taggedArgument(const QString &)
{
}

void EmptyScriptBuilder::stringArgument(const QString &, bool, const QString &)
{
}

void EmptyScriptBuilder::numberArgument(quint64, char)
{
}

void EmptyScriptBuilder::stringListArgumentStart()
{
}

void EmptyScriptBuilder::stringListEntry(const QString &, bool, const QString &)
{
}

void EmptyScriptBuilder::stringListArgumentEnd()
{
}

void EmptyScriptBuilder::commandStart(const QString &, int)
{
}

void EmptyScriptBuilder::commandEnd(int)
{
}

void EmptyScriptBuilder::testStart(const QString &)
{
}

void EmptyScriptBuilder::testEnd()
{
}

void EmptyScriptBuilder::testListStart()
{
}

void EmptyScriptBuilder::testListEnd()
{
}

void EmptyScriptBuilder::blockStart(int)
{
}

void EmptyScriptBuilder::blockEnd(int)
{
}

// GenericInformationExtractor leaves this, bracketComment() and lineFeed() as they are, so
// comments and line breaks between arguments never move its walk.
void EmptyScriptBuilder::hashComment(const QString &)
{
}

void EmptyScriptBuilder::bracketComment(const QString &)
{
}

void EmptyScriptBuilder::lineFeed()
{
}

// Leaves no trace of a syntax error; a derived class that keeps state during the parse has to
// override this to reset it.
void EmptyScriptBuilder::error(const ZSieve::Error &)
{
}

void EmptyScriptBuilder::finished()
{
}
}
