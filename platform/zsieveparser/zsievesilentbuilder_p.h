#pragma once

#include "zsievescriptbuilder.h"

namespace ZSieve
{
// Ignores every callback: stands in when the caller set no builder, so the parser never checks
// for one, and is the base of builders that want only a few callbacks.
class SilentBuilder : public ScriptBuilder
{
public:
    void taggedArgument(const QString &) override
    {
    }
    void stringArgument(const QString &, bool, const QString &) override
    {
    }
    void numberArgument(quint64, char) override
    {
    }
    void stringListArgumentStart() override
    {
    }
    void stringListEntry(const QString &, bool, const QString &) override
    {
    }
    void stringListArgumentEnd() override
    {
    }
    void commandStart(const QString &, int) override
    {
    }
    void commandEnd(int) override
    {
    }
    void testStart(const QString &) override
    {
    }
    void testEnd() override
    {
    }
    void testListStart() override
    {
    }
    void testListEnd() override
    {
    }
    void blockStart(int) override
    {
    }
    void blockEnd(int) override
    {
    }
    void hashComment(const QString &) override
    {
    }
    void bracketComment(const QString &) override
    {
    }
    void lineFeed() override
    {
    }
    void error(const Error &) override
    {
    }
    void finished() override
    {
    }
};
}
