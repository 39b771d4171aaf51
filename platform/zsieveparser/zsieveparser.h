#pragma once

#include "zsieveparser_export.h"

#include <QtGlobal>

#include <memory>

namespace ZSieve
{
class Error;
class ScriptBuilder;

// Bytes of the script, as offsets from its first byte; end is one past the last byte.
struct SourceRange {
    qsizetype begin = 0;
    qsizetype end = 0;

    qsizetype size() const
    {
        return end - begin;
    }
    bool operator==(const SourceRange &) const = default;
};

/**
 * Reads a Sieve script (the RFC 5228 grammar, with CRLF or bare LF line ends) and reports it
 * to a ScriptBuilder. It knows the grammar only: command and test names are not checked.
 *
 * Use one parser per script: construct it over the script's UTF-8 bytes, which must stay
 * valid while the parser lives, set the builder, call parse(). The time taken is linear in the
 * script's size; blocks and tests nest at most maximumNestingDepth levels.
 */
class ZSIEVEPARSER_EXPORT Parser
{
public:
    // How deep blocks and tests may nest together ("if true { if not true {" is three levels).
    static constexpr int maximumNestingDepth = 128;

    // begin and end delimit the script's bytes; options is reserved and must be 0.
    Parser(const char *begin, const char *end, int options = 0);
    ~Parser();
    Parser(const Parser &) = delete;
    Parser &operator=(const Parser &) = delete;

    // Not owned; may be null to check the syntax only.
    void setScriptBuilder(ScriptBuilder *builder);
    ScriptBuilder *scriptBuilder() const;

    // True when the whole script was read without a syntax error.
    bool parse();
    // The error of the last parse(), of type Error::NoError after a successful one.
    const Error &error() const;

    // While a builder callback runs: the bytes of what it reports, so that a builder can cut
    // a command out of the script exactly.
    //   commandStart, testStart      the name
    //   commandEnd                   the whole command, from its name to its ";" or "}"
    //   testEnd                      the whole test, from its name to its last argument
    //   blockStart, blockEnd         "{", and the whole block from "{" to "}"
    //   testListStart, testListEnd   "(", and the whole list to ")"
    //   stringListArgumentStart/End  "[", and the whole list to "]"
    //   arguments, list entries      the token (a "text:" string up to the line break after its ".")
    //   hashComment                  from "#" up to and including its line break
    //   bracketComment               from "/*" to "*/"
    //   lineFeed                     the line break, with the CR of a CRLF
    //   error, finished              empty, where the error stands or at the end of the script
    SourceRange reportedRange() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
}
