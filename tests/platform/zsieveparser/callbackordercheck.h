#pragma once

#include <zsieveparser.h>
#include <zsievescriptbuilder.h>

#include <QByteArrayView>
#include <QList>
#include <QString>

// A builder that checks the order of the parser's callbacks against the grammar: every start
// has its end in the right place, arguments come only inside commands and tests, blocks only
// at the end of commands, line numbers never go back, and a parse ends with exactly one
// finished() or one error(). The first violation is kept in problem().
class CallbackOrderCheck : public ZSieve::ScriptBuilder
{
public:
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

    // Also checks the bytes parser reports for each callback: inside script, a command's and a
    // test's name where they start, and each end covering its whole construct.
    void checkRangesOf(const ZSieve::Parser *parser, QByteArrayView script);

    // Checks what the parse as a whole must satisfy; call after parse() with its result.
    void checkOutcome(bool parsed, int lineCount);
    QString problem() const;

private:
    enum class Open { Command, CommandAfterTest, CommandInBlock, Test, TestAfterTest, TestList, StringList, Block };
    void expectOpen(std::initializer_list<Open> allowed, const char *callback);
    void expectArgumentPlace(const char *callback);
    void checkLine(int line, const char *callback);
    void report(const QString &what);
    QByteArrayView reportedBytes(const char *callback);
    void openRange(const QString &name, const char *callback);
    void closeRange(char last, const char *callback);

    QList<Open> mOpen;
    QString mProblem;
    int mLastLine = 0;
    int mErrors = 0;
    int mFinished = 0;
    bool mOver = false;
    const ZSieve::Parser *mParser = nullptr;
    QByteArrayView mScript;
    QList<qsizetype> mRangeStarts;
};
