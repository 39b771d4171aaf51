#include "sievescriptwriter.h"

using namespace Qt::Literals::StringLiterals;

QString SieveScriptWriter::script() const
{
    return mScript;
}

void SieveScriptWriter::word(const QString &text)
{
    if (!mScript.isEmpty() && !mScript.endsWith(u'\n')) {
        mScript += u' ';
    }
    mScript += text;
}

void SieveScriptWriter::string(const QString &value, bool multiLine, const QString &comment)
{
    if (!multiLine) {
        QString escaped = value;
        escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"\""_s, u"\\\""_s);
        word(u"\""_s + escaped + u"\""_s);
        return;
    }
    word(u"text:"_s);
    mScript += comment.isEmpty() ? u"\n"_s : u" #"_s + comment + u"\n"_s;
    if (!value.isEmpty()) {
        const QStringList lines = value.split(u'\n');
        for (const QString &line : lines) {
            mScript += (line.startsWith(u'.') ? u"."_s : QString()) + line + u"\n"_s;
        }
    }
    mScript += u".\n"_s;
}

// A comment, line feed or test that follows a test inside a test list came after the comma:
// before it, the parser would have reported it inside the previous test.
void SieveScriptWriter::separateFromPreviousTest()
{
    if (mLevels.isEmpty() || mLevels.last().kind != Level::TestList) {
        return;
    }
    Level &list = mLevels.last();
    if (list.items > 0 && !list.commaWritten) {
        word(u","_s);
        list.commaWritten = true;
    }
}

void SieveScriptWriter::taggedArgument(const QString &tag)
{
    word(u":"_s + tag);
}

void SieveScriptWriter::stringArgument(const QString &value, bool multiLine, const QString &comment)
{
    string(value, multiLine, comment);
}

void SieveScriptWriter::numberArgument(quint64 number, char quantifier)
{
    const int shift = quantifier == 'K' ? 10 : quantifier == 'M' ? 20 : quantifier == 'G' ? 30 : 0;
    word(QString::number(number >> shift) + (quantifier ? QString(QLatin1Char(quantifier)) : QString()));
}

void SieveScriptWriter::stringListArgumentStart()
{
    word(u"["_s);
    mLevels.append(Level{Level::StringList});
}

void SieveScriptWriter::stringListEntry(const QString &value, bool multiLine, const QString &comment)
{
    if (mLevels.last().items++ > 0) {
        word(u","_s);
    }
    string(value, multiLine, comment);
}

void SieveScriptWriter::stringListArgumentEnd()
{
    word(u"]"_s);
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
        word(u";"_s);
    }
    mLevels.removeLast();
}

void SieveScriptWriter::testStart(const QString &identifier)
{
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
    word(u"("_s);
    mLevels.append(Level{Level::TestList});
}

void SieveScriptWriter::testListEnd()
{
    word(u")"_s);
    mLevels.removeLast();
}

void SieveScriptWriter::blockStart(int)
{
    mLevels.last().hasBlock = true;
    word(u"{"_s);
    mLevels.append(Level{Level::Block});
}

void SieveScriptWriter::blockEnd(int)
{
    word(u"}"_s);
    mLevels.removeLast();
}

void SieveScriptWriter::hashComment(const QString &comment)
{
    separateFromPreviousTest();
    word(u"#"_s + comment + u"\n"_s);
}

void SieveScriptWriter::bracketComment(const QString &comment)
{
    separateFromPreviousTest();
    word(u"/*"_s + comment + u"*/"_s);
}

void SieveScriptWriter::lineFeed()
{
    separateFromPreviousTest();
    mScript += u"\n"_s;
}

void SieveScriptWriter::error(const ZSieve::Error &)
{
}

void SieveScriptWriter::finished()
{
}
