/*
 * Builds XML text piece by piece in a buffer, with mOpen as the stack of open element names. A
 * start tag is left without its ">" so that attributes can follow; the next element, text or end
 * call settles how it closes. Callers therefore write attributes directly after the start, and
 * must call flush at the end, since the destructor does not.
 */
#include "scriptxmlwriter_p.h"

namespace ZSieveCore
{
namespace
{
// Characters XML 1.0 cannot hold; the Qt writer leaves them out.
bool isForbidden(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xfffe || c == 0xffff;
}

// A quick filter for writeEscaped. It has to cover all that isForbidden matches, or such
// characters would be copied to the output.
bool needsCare(char16_t c)
{
    return c < 0x20 || c == u'"' || c == u'&' || c == u'<' || c == u'>' || c >= 0xfffe;
}
}

ScriptXmlWriter::ScriptXmlWriter(QString *output)
    : mOutput(output)
{
}

void ScriptXmlWriter::flush()
{
    mOutput->append(QStringView(mBuffer.data(), qsizetype(mBuffer.size())));
    mBuffer.clear();
}

// The sign picks the character: 4 gives four spaces a level, -1 gives one tab.
void ScriptXmlWriter::setIndent(int indent)
{
    mAutoFormatting = indent != 0;
    mIndentUnit = QString(qAbs(indent), indent >= 0 ? u' ' : u'\t');
}

void ScriptXmlWriter::indent(qsizetype level)
{
    put(u'\n');
    for (qsizetype i = 0; i < level; ++i) {
        put(mIndentUnit);
    }
}

// Closes a start tag still waiting for its ">"; tells whether text was written last.
bool ScriptXmlWriter::finishStartElement(bool contents)
{
    const bool hadContents = mWroteSomething;
    mWroteSomething = contents;
    if (!mInStartElement) {
        return hadContents;
    }
    if (mInEmptyElement) {
        put(u"/>");
        // An empty element gets no writeEndElement call of its own, so it leaves the stack here.
        mOpen.removeLast();
        mLastWasStartElement = false;
    } else {
        put(u'>');
    }
    mInStartElement = false;
    mInEmptyElement = false;
    return hadContents;
}

void ScriptXmlWriter::writeStartDocument()
{
    finishStartElement(false);
    put(u"<?xml version=\"1.0\"?>");
}

void ScriptXmlWriter::writeStartElement(QStringView name)
{
    // finishStartElement stands first in the condition because it must run even without
    // formatting, and because it may pop an empty element, which changes the depth used below.
    // After text no line break is added, as that would alter the content.
    if (!finishStartElement(false) && mAutoFormatting) {
        indent(mOpen.size());
    }
    put(u'<');
    put(name);
    mOpen.append(name);
    mInStartElement = true;
    mLastWasStartElement = true;
}

void ScriptXmlWriter::writeEmptyElement(QStringView name)
{
    writeStartElement(name);
    mInEmptyElement = true;
}

void ScriptXmlWriter::writeAttribute(QStringView name, QStringView value)
{
    put(u' ');
    put(name);
    put(u"=\"");
    writeEscaped(value, true);
    put(u'"');
}

void ScriptXmlWriter::writeCharacters(QStringView text)
{
    // Runs for empty text too, so writeTextElement with an empty text gives <a></a> and not <a/>.
    finishStartElement(true);
    writeEscaped(text, false);
}

void ScriptXmlWriter::writeTextElement(QStringView name, QStringView text)
{
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void ScriptXmlWriter::writeEndElement()
{
    if (mOpen.isEmpty()) {
        return;
    }
    // Nothing inside: the start tag becomes an empty-element tag.
    if (mInStartElement && !mInEmptyElement) {
        put(u"/>");
        mLastWasStartElement = false;
        mInStartElement = false;
        mOpen.removeLast();
        return;
    }
    if (!finishStartElement(false) && !mLastWasStartElement && mAutoFormatting) {
        indent(mOpen.size() - 1);
    }
    // Closing a pending empty element above may have taken the last name off the stack.
    if (mOpen.isEmpty()) {
        return;
    }
    mLastWasStartElement = false;
    put(u"</");
    put(mOpen.takeLast());
    put(u'>');
}

// Copies unchanged stretches whole: for a<b it puts "a", then "&lt;", then "b".
void ScriptXmlWriter::writeEscaped(QStringView text, bool inAttribute)
{
    const char16_t *begin = text.utf16();
    const char16_t *end = begin + text.size();
    const char16_t *plain = begin;
    for (const char16_t *p = begin; p < end; ++p) {
        if (!needsCare(*p)) {
            continue;
        }
        QStringView replacement;
        switch (*p) {
        case u'"':
            replacement = u"&quot;";
            break;
        case u'&':
            replacement = u"&amp;";
            break;
        case u'<':
            replacement = u"&lt;";
            break;
        case u'>':
            replacement = u"&gt;";
            break;
        case u'\t':
            // XML parsers turn a raw tab or line break in an attribute into a space, hence the
            // numeric form; in element text it stays as it is.
            replacement = inAttribute ? u"&#9;" : QStringView();
            break;
        case u'\n':
            replacement = inAttribute ? u"&#10;" : QStringView();
            break;
        case u'\r':
            replacement = inAttribute ? u"&#13;" : QStringView();
            break;
        default:
            break;
        }
        // A null replacement means either a character to keep, which stays in the current stretch,
        // or a forbidden one, which is dropped below.
        if (replacement.isNull() && !isForbidden(*p)) {
            continue;
        }
        put(QStringView(plain, p));
        put(replacement);
        plain = p + 1;
    }
    put(QStringView(plain, end));
}
}
