#include "xmlprintingscriptbuilder.h"

#include <zsieveerror.h>

#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace ZSieveCore
{
XMLPrintingScriptBuilder::XMLPrintingScriptBuilder()
    : XMLPrintingScriptBuilder(0)
{
}

XMLPrintingScriptBuilder::XMLPrintingScriptBuilder(int indent)
    : mStream(new QXmlStreamWriter(&mResult))
{
    if (indent != 0) {
        mStream->setAutoFormatting(true);
        mStream->setAutoFormattingIndent(indent);
    }
    mStream->writeStartDocument();
    mStream->writeStartElement(u"script"_s);
}

XMLPrintingScriptBuilder::~XMLPrintingScriptBuilder()
{
    delete mStream;
}

void XMLPrintingScriptBuilder::taggedArgument(const QString &tag)
{
    if (tag.isEmpty()) {
        mStream->writeEmptyElement(u"tag"_s);
    } else {
        mStream->writeTextElement(u"tag"_s, tag);
    }
}

void XMLPrintingScriptBuilder::stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    Q_UNUSED(embeddedHashComment)
    if (string.isEmpty()) {
        mStream->writeEmptyElement(u"str"_s);
        return;
    }
    mStream->writeStartElement(u"str"_s);
    mStream->writeAttribute(u"type"_s, multiLine ? u"multiline"_s : u"quoted"_s);
    mStream->writeCharacters(string);
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::numberArgument(quint64 number, char quantifier)
{
    mStream->writeStartElement(u"num"_s);
    if (quantifier != 0) {
        mStream->writeAttribute(u"quantifier"_s, QString(QLatin1Char(quantifier)));
    }
    mStream->writeCharacters(QString::number(number));
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::stringListArgumentStart()
{
    mStream->writeStartElement(u"list"_s);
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
    mStream->writeStartElement(controlNames.contains(identifier) ? u"control"_s : u"action"_s);
    mStream->writeAttribute(u"name"_s, identifier);
}

void XMLPrintingScriptBuilder::commandEnd(int lineNumber)
{
    Q_UNUSED(lineNumber)
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::testStart(const QString &identifier)
{
    mStream->writeStartElement(u"test"_s);
    mStream->writeAttribute(u"name"_s, identifier);
}

void XMLPrintingScriptBuilder::testEnd()
{
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::testListStart()
{
    mStream->writeStartElement(u"testlist"_s);
}

void XMLPrintingScriptBuilder::testListEnd()
{
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::blockStart(int lineNumber)
{
    Q_UNUSED(lineNumber)
    mStream->writeStartElement(u"block"_s);
}

void XMLPrintingScriptBuilder::blockEnd(int lineNumber)
{
    Q_UNUSED(lineNumber)
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::writeComment(const QString &type, const QString &text)
{
    if (text.isEmpty()) {
        mStream->writeEmptyElement(u"comment"_s);
        return;
    }
    mStream->writeStartElement(u"comment"_s);
    mStream->writeAttribute(u"type"_s, type);
    mStream->writeCharacters(text);
    mStream->writeEndElement();
}

void XMLPrintingScriptBuilder::hashComment(const QString &comment)
{
    writeComment(u"hash"_s, comment);
}

void XMLPrintingScriptBuilder::bracketComment(const QString &comment)
{
    writeComment(u"bracket"_s, comment);
}

void XMLPrintingScriptBuilder::lineFeed()
{
    mStream->writeEmptyElement(u"crlf"_s);
}

void XMLPrintingScriptBuilder::error(const ZSieve::Error &error)
{
    // Writing no text closes a start tag the writer still holds open, so that the error
    // follows a readable "<action name=...>" rather than a half-written tag.
    mStream->writeCharacters(QString());
    mError = u"Error: "_s + error.asString();
    mResult += mError;
}

void XMLPrintingScriptBuilder::finished()
{
    mStream->writeEndElement();
}

QString XMLPrintingScriptBuilder::result() const
{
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
    mResult.clear();
    mError.clear();
}
}
