#include "xmlprintingscriptbuilder.h"
#include "scriptxmlwriter_p.h"

#include <zsieveerror.h>

using namespace Qt::Literals::StringLiterals;

namespace ZSieveCore
{
XMLPrintingScriptBuilder::XMLPrintingScriptBuilder()
    : XMLPrintingScriptBuilder(0)
{
}

XMLPrintingScriptBuilder::XMLPrintingScriptBuilder(int indent)
    : mStream(new ScriptXmlWriter(&mResult))
{
    mStream->setIndent(indent);
    mStream->writeStartDocument();
    mStream->writeStartElement(u"script");
}

XMLPrintingScriptBuilder::~XMLPrintingScriptBuilder()
{
    delete mStream;
}

void XMLPrintingScriptBuilder::taggedArgument(const QString &tag)
{
    if (tag.isEmpty()) {
        mStream->writeEmptyElement(u"tag");
    } else {
        mStream->writeTextElement(u"tag", tag);
    }
}

void XMLPrintingScriptBuilder::stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    Q_UNUSED(embeddedHashComment)
    if (string.isEmpty()) {
        mStream->writeEmptyElement(u"str");
        return;
    }
    mStream->writeStartElement(u"str");
    mStream->writeAttribute(u"type", multiLine ? u"multiline" : u"quoted");
    mStream->writeCharacters(string);
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::numberArgument(quint64 number, char quantifier)
{
    mStream->writeStartElement(u"num");
    if (quantifier != 0) {
        mStream->writeAttribute(u"quantifier", QString(QLatin1Char(quantifier)));
    }
    mStream->writeCharacters(QString::number(number));
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::stringListArgumentStart()
{
    mStream->writeStartElement(u"list");
}

void XMLPrintingScriptBuilder::stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    stringArgument(string, multiLine, embeddedHashComment);
}

void XMLPrintingScriptBuilder::stringListArgumentEnd()
{
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::commandStart(const QString &identifier, int lineNumber)
{
    Q_UNUSED(lineNumber)
    static const QStringList controlNames{u"if"_s, u"elsif"_s, u"else"_s, u"require"_s, u"foreverypart"_s, u"break"_s};
    mStream->writeStartElement(controlNames.contains(identifier) ? u"control" : u"action");
    mStream->writeAttribute(u"name", identifier);
}

void XMLPrintingScriptBuilder::commandEnd(int lineNumber)
{
    Q_UNUSED(lineNumber)
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::testStart(const QString &identifier)
{
    mStream->writeStartElement(u"test");
    mStream->writeAttribute(u"name", identifier);
}

void XMLPrintingScriptBuilder::testEnd()
{
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::testListStart()
{
    mStream->writeStartElement(u"testlist");
}

void XMLPrintingScriptBuilder::testListEnd()
{
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::blockStart(int lineNumber)
{
    Q_UNUSED(lineNumber)
    mStream->writeStartElement(u"block");
}

void XMLPrintingScriptBuilder::blockEnd(int lineNumber)
{
    Q_UNUSED(lineNumber)
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::writeComment(QStringView type, const QString &text)
{
    if (text.isEmpty()) {
        mStream->writeEmptyElement(u"comment");
        return;
    }
    mStream->writeStartElement(u"comment");
    mStream->writeAttribute(u"type", type);
    mStream->writeCharacters(text);
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::hashComment(const QString &comment)
{
    writeComment(u"hash", comment);
}

void XMLPrintingScriptBuilder::bracketComment(const QString &comment)
{
    writeComment(u"bracket", comment);
}

void XMLPrintingScriptBuilder::lineFeed()
{
    mStream->writeEmptyElement(u"crlf");
}

void XMLPrintingScriptBuilder::error(const ZSieve::Error &error)
{
    // Writing no text closes a start tag the writer still holds open, so that the error
    // follows a readable "<action name=...>" rather than a half-written tag.
    mStream->writeCharacters(QString());
    mStream->flush();
    mError = u"Error: "_s + error.asString();
    mResult += mError;
}

void XMLPrintingScriptBuilder::finished()
{
    mStream->writeEndElement();
}

QString XMLPrintingScriptBuilder::result() const
{
    mStream->flush();
    return mResult;
}

QString XMLPrintingScriptBuilder::error() const
{
    return mError;
}

bool XMLPrintingScriptBuilder::hasError() const
{
    return !mError.isEmpty();
}

void XMLPrintingScriptBuilder::clear()
{
    mStream->flush();
    mResult.clear();
    mError.clear();
}
}
