#pragma once

#include "zsievecore_export.h"

#include <zsievescriptbuilder.h>

#include <QString>

#include <memory>

namespace ZSieveCore
{
class XMLPrintingScriptBuilderPrivate;

/**
 * Writes what the parser reports as the script XML form: a "script" root holding "control"
 * elements for if, elsif, else, require, foreverypart and break, "action" elements for every
 * other command, and "test", "testlist", "block", "list", "str", "num", "tag", "comment" and
 * "crlf" elements in the order the callbacks arrive. Line numbers are not written.
 */
class ZSIEVECORE_EXPORT XMLPrintingScriptBuilder : public ZSieve::ScriptBuilder
{
public:
    XMLPrintingScriptBuilder();
    // 0 writes everything on one line; any other value indents each level by that many
    // spaces (negative: tabs).
    explicit XMLPrintingScriptBuilder(int indent);
    ~XMLPrintingScriptBuilder() override;
    XMLPrintingScriptBuilder(const XMLPrintingScriptBuilder &) = delete;
    XMLPrintingScriptBuilder &operator=(const XMLPrintingScriptBuilder &) = delete;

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

    // The document written so far; after an error it ends with the error text.
    QString result() const;
    // "Error: " and the parser's description, empty while there was no error.
    QString error() const;
    bool hasError() const;
    // Empties the result and the error; later callbacks write into the emptied result.
    void clear();

private:
    void writeComment(QStringView type, const QString &text);

    std::unique_ptr<XMLPrintingScriptBuilderPrivate> const d;
};
}
