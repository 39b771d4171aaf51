#pragma once

#include <zsievescriptbuilder.h>

#include <QList>
#include <QString>

// Writes a script back from the parser's callbacks, so that parsing what it wrote reports the
// same callbacks again: the same commands, arguments, tests, comments and line feeds, in the
// same places. Spacing and the spelling of strings and numbers may differ from the original.
class SieveScriptWriter : public ZSieve::ScriptBuilder
{
public:
    QString script() const;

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
    struct Level {
        enum Kind { Command, Test, TestList, StringList, Block } kind;
        int items = 0;
        bool commaWritten = false;
        bool hasBlock = false;
    };

    void word(const QString &text);
    void string(const QString &value, bool multiLine, const QString &comment);
    void separateFromPreviousTest();

    QString mScript;
    QList<Level> mLevels;
};
