/*
 * Turns the parser's callbacks into an XML text, written piece by piece through one
 * ScriptXmlWriter into a string. The constructor opens the root element and finished() closes it;
 * in between, each start callback opens an element that its end callback closes, so the nesting of
 * the XML is that of the callbacks. A parse error is appended to the same string as plain text.
 */
#include "xmlprintingscriptbuilder.h"
#include "scriptxmlwriter_p.h"

#include <zsieveerror.h>

namespace ZSieveCore
{
// Must stay where it was built, because the writer is given the address of a member.
class XMLPrintingScriptBuilderPrivate
{
public:
    // Declared before mStream, which writes into it: members are destroyed in reverse order, so
    // the string outlives the writer.
    QString mResult;
    QString mError;
    // Writes into mResult.
    ScriptXmlWriter mStream{&mResult};
};

XMLPrintingScriptBuilder::XMLPrintingScriptBuilder()
    : XMLPrintingScriptBuilder(0)
{
}

XMLPrintingScriptBuilder::XMLPrintingScriptBuilder(int indent)
    : d(std::make_unique<XMLPrintingScriptBuilderPrivate>())
{
    // Set before the first write, so that the whole document is indented alike.
    d->mStream.setIndent(indent);
    d->mStream.writeStartDocument();
    // Left open for all later callbacks; a result() taken before finished() lacks the closing tag.
    d->mStream.writeStartElement(u"script");
}

// Defined here because the unique_ptr needs the complete private class to delete it, and the
// header only declares that class.
XMLPrintingScriptBuilder::~XMLPrintingScriptBuilder() = default;

void XMLPrintingScriptBuilder::taggedArgument(const QString &tag)
{
    if (tag.isEmpty()) {
        d->mStream.writeEmptyElement(u"tag");
    } else {
        d->mStream.writeTextElement(u"tag", tag);
    }
}

void XMLPrintingScriptBuilder::stringArgument(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    Q_UNUSED(embeddedHashComment)
    if (string.isEmpty()) {
        // An empty string carries no type attribute, so the output does not tell an empty
        // multi-line string from an empty quoted one.
        d->mStream.writeEmptyElement(u"str");
        return;
    }
    d->mStream.writeStartElement(u"str");
    d->mStream.writeAttribute(u"type", multiLine ? u"multiline" : u"quoted");
    d->mStream.writeCharacters(string);
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::numberArgument(quint64 number, char quantifier)
{
    d->mStream.writeStartElement(u"num");
    // A quantifier of 0 stands for none, and the attribute is then left out.
    if (quantifier != 0) {
        d->mStream.writeAttribute(u"quantifier", QString(QLatin1Char(quantifier)));
    }
    d->mStream.writeCharacters(QString::number(number));
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::stringListArgumentStart()
{
    d->mStream.writeStartElement(u"list");
}

void XMLPrintingScriptBuilder::stringListEntry(const QString &string, bool multiLine, const QString &embeddedHashComment)
{
    // An entry has the same form as a lone string; only the enclosing list element tells them
    // apart.
    stringArgument(string, multiLine, embeddedHashComment);
}

void XMLPrintingScriptBuilder::stringListArgumentEnd()
{
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::commandStart(const QString &identifier, int lineNumber)
{
    Q_UNUSED(lineNumber)
    static const QStringList controlNames{QStringLiteral("if"), QStringLiteral("elsif"), QStringLiteral("else"), QStringLiteral("require"), QStringLiteral("foreverypart"), QStringLiteral("break")};
    // Both kinds are closed alike in commandEnd(), which therefore need not know which one was
    // opened.
    d->mStream.writeStartElement(controlNames.contains(identifier) ? u"control" : u"action");
    d->mStream.writeAttribute(u"name", identifier);
}

void XMLPrintingScriptBuilder::commandEnd(int lineNumber)
{
    Q_UNUSED(lineNumber)
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::testStart(const QString &identifier)
{
    d->mStream.writeStartElement(u"test");
    d->mStream.writeAttribute(u"name", identifier);
}

void XMLPrintingScriptBuilder::testEnd()
{
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::testListStart()
{
    d->mStream.writeStartElement(u"testlist");
}

void XMLPrintingScriptBuilder::testListEnd()
{
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::blockStart(int lineNumber)
{
    Q_UNUSED(lineNumber)
    d->mStream.writeStartElement(u"block");
}

void XMLPrintingScriptBuilder::blockEnd(int lineNumber)
{
    Q_UNUSED(lineNumber)
    d->mStream.writeEndElement();
}

void XMLPrintingScriptBuilder::writeComment(QStringView type, const QString &text)
{
    if (text.isEmpty()) {
        d->mStream.writeEmptyElement(u"comment");
        return;
    }
    // The order matters: the attribute belongs to the start tag, so it has to be written before
    // the text.
    d->mStream.writeStartElement(u"comment");
    d->mStream.writeAttribute(u"type", type);
    d->mStream.writeCharacters(text);
    d->mStream.writeEndElement();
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
    d->mStream.writeEmptyElement(u"crlf");
}

void XMLPrintingScriptBuilder::error(const ZSieve::Error &error)
{
    // Writing no text closes a start tag the writer still holds open, so that the error
    // follows a readable "<action name=...>" rather than a half-written tag.
    d->mStream.writeCharacters(QString());
    // The error text bypasses the writer, so pending output must reach mResult first or it would
    // land behind the message.
    d->mStream.flush();
    d->mError = QStringLiteral("Error: ") + error.asString();
    // Added unescaped and with the open elements left unclosed, so the result after an error is
    // not well-formed XML.
    d->mResult += d->mError;
}

void XMLPrintingScriptBuilder::finished()
{
    d->mStream.writeEndElement();
}

QString XMLPrintingScriptBuilder::result() const
{
    // Brings the string up to date before it is returned; possible in a const method because d
    // points to a non-const object.
    d->mStream.flush();
    return d->mResult;
}

QString XMLPrintingScriptBuilder::error() const
{
    return d->mError;
}

bool XMLPrintingScriptBuilder::hasError() const
{
    return !d->mError.isEmpty();
}

void XMLPrintingScriptBuilder::clear()
{
    // Flushed first, so that pending output is emptied with the rest instead of turning up in the
    // next result. The root start tag is not written again.
    d->mStream.flush();
    d->mResult.clear();
    d->mError.clear();
}
}
