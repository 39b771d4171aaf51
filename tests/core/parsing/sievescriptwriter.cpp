/*
 * Appends text for the callbacks as they arrive and keeps a stack of the commands, tests, lists
 * and blocks that are still open. Start callbacks push a level and the matching end callbacks pop
 * it, so calls have to be properly nested. The stack supplies what the callbacks don't report: the
 * commas between entries or tests, and the semicolon after a command without a block.
 */
#include "sievescriptwriter.h"

QString SieveScriptWriter::script() const
{
    return mScript;
}

void SieveScriptWriter::word(const QString &text)
{
    // A line feed already separates words, so no space follows it.
    if (!mScript.isEmpty() && !mScript.endsWith(u'\n')) {
        mScript += u' ';
    }
    mScript += text;
}

void SieveScriptWriter::string(const QString &value, bool multiLine, const QString &comment)
{
    if (!multiLine) {
        QString escaped = value;
        // Backslashes go first. In the other order, the backslash put before a quote would be
        // doubled as well, and the quote would end the string.
        escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
        word(QStringLiteral("\"") + escaped + QStringLiteral("\""));
        return;
    }
    word(QStringLiteral("text:"));
    mScript += comment.isEmpty() ? QStringLiteral("\n") : QStringLiteral(" #") + comment + QStringLiteral("\n");
    // Splitting an empty value would give one empty line, which would read back as a line feed.
    if (!value.isEmpty()) {
        const QStringList lines = value.split(u'\n');
        for (const QString &line : lines) {
            // A leading dot is doubled, since a line holding a single dot ends the text.
            mScript += (line.startsWith(u'.') ? QStringLiteral(".") : QString()) + line + QStringLiteral("\n");
        }
    }
    mScript += QStringLiteral(".\n");
}

// A comment, line feed or test that follows a test inside a test list came after the comma:
// before it, the parser would have reported it inside the previous test.
void SieveScriptWriter::separateFromPreviousTest()
{
    if (mLevels.isEmpty() || mLevels.last().kind != Level::TestList) {
        return;
    }
    Level &list = mLevels.last();
    // One comma is due between two tests, however many comments and line feeds lie between them.
    if (list.items > 0 && !list.commaWritten) {
        word(QStringLiteral(","));
        list.commaWritten = true;
    }
}

void SieveScriptWriter::taggedArgument(const QString &tag)
{
    word(QStringLiteral(":") + tag);
}

void SieveScriptWriter::stringArgument(const QString &value, bool multiLine, const QString &comment)
{
    string(value, multiLine, comment);
}

void SieveScriptWriter::numberArgument(quint64 number, char quantifier)
{
    // The number arrives multiplied out: 2K comes as 2048, and 2048 >> 10 gives 2 again.
    const int shift = quantifier == 'K' ? 10 : quantifier == 'M' ? 20 : quantifier == 'G' ? 30 : 0;
    word(QString::number(number >> shift) + (quantifier ? QString(QLatin1Char(quantifier)) : QString()));
}

void SieveScriptWriter::stringListArgumentStart()
{
    word(QStringLiteral("["));
    mLevels.append(Level{Level::StringList});
}

void SieveScriptWriter::stringListEntry(const QString &value, bool multiLine, const QString &comment)
{
    if (mLevels.last().items++ > 0) {
        word(QStringLiteral(","));
    }
    string(value, multiLine, comment);
}

void SieveScriptWriter::stringListArgumentEnd()
{
    word(QStringLiteral("]"));
    mLevels.removeLast();
}

void SieveScriptWriter::commandStart(const QString &identifier, int)
{
    word(identifier);
    mLevels.append(Level{Level::Command});
}

void SieveScriptWriter::commandEnd(int)
{
    if (!mLevels.last().hasBlock) {
        word(QStringLiteral(";"));
    }
    mLevels.removeLast();
}

void SieveScriptWriter::testStart(const QString &identifier)
{
    // Has to run before the count goes up, or the first test would get a comma too.
    separateFromPreviousTest();
    if (!mLevels.isEmpty() && mLevels.last().kind == Level::TestList) {
        ++mLevels.last().items;
        mLevels.last().commaWritten = false;
    }
    word(identifier);
    mLevels.append(Level{Level::Test});
}

void SieveScriptWriter::testEnd()
{
    mLevels.removeLast();
}

void SieveScriptWriter::testListStart()
{
    word(QStringLiteral("("));
    mLevels.append(Level{Level::TestList});
}

void SieveScriptWriter::testListEnd()
{
    word(QStringLiteral(")"));
    mLevels.removeLast();
}

void SieveScriptWriter::blockStart(int)
{
    // Marks the command, so it has to come before the block's own level is pushed.
    mLevels.last().hasBlock = true;
    word(QStringLiteral("{"));
    mLevels.append(Level{Level::Block});
}

void SieveScriptWriter::blockEnd(int)
{
    word(QStringLiteral("}"));
    mLevels.removeLast();
}

void SieveScriptWriter::hashComment(const QString &comment)
{
    separateFromPreviousTest();
    // The line feed belongs to the comment, which would otherwise swallow the next word.
    word(QStringLiteral("#") + comment + QStringLiteral("\n"));
}

void SieveScriptWriter::bracketComment(const QString &comment)
{
    separateFromPreviousTest();
    word(QStringLiteral("/*") + comment + QStringLiteral("*/"));
}

void SieveScriptWriter::lineFeed()
{
    separateFromPreviousTest();
    mScript += QStringLiteral("\n");
}

void SieveScriptWriter::error(const ZSieve::Error &)
{
}

void SieveScriptWriter::finished()
{
}
