#pragma once

#include "zsieveparser_export.h"

#include <memory>

namespace ZSieve
{
class Error;
class ScriptBuilder;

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

private:
    class Private;
    std::unique_ptr<Private> d;
};
}
