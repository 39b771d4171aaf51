#pragma once

#include "emptyscriptbuilder.h"
#include "zsievecore_export.h"

#include <zsieveparser.h>

#include <QStringList>

namespace ZSieveCore
{
// Finds the first require command of a script: its capability strings, its lines and, when
// the parser is set, its bytes.
class ZSIEVECORE_TESTS_EXPORT RequireExtractor : public EmptyScriptBuilder
{
public:
    enum State {
        BeforeRequire = 0,
        InRequire = 1,
        RequireDone = 2,
    };

    // The parser that reports to this builder, for the command's bytes; may stay null.
    void setParser(const ZSieve::Parser *parser);

    State state() const;
    bool found() const;
    QStringList requirements() const;
    int firstLine() const;
    int lastLine() const;
    // The whole command, from "require" to its ";"; empty without a parser.
    ZSieve::SourceRange range() const;
    // The last require command of those the script begins with (commands of other kinds end
    // the run, since a require may stand only there); empty without a parser or a require.
    ZSieve::SourceRange leadingRequiresRange() const;

    void commandStart(const QString &identifier, int lineNumber) override;
    void commandEnd(int lineNumber) override;
    void stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment) override;
    void stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment) override;
    void error(const ZSieve::Error &error) override;

private:
    const ZSieve::Parser *mParser = nullptr;
    State mState = BeforeRequire;
    QStringList mRequirements;
    int mFirstLine = 0;
    int mLastLine = 0;
    ZSieve::SourceRange mRange;
    ZSieve::SourceRange mLeadingRange;
    bool mInLeadingRequire = false;
    bool mLeadingRunOver = false;
};
}
