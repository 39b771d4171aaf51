#include "scriptxmlwriter_p.h"

using namespace Qt::Literals::StringLiterals;

namespace ZSieveCore
{
namespace
{
// Characters XML 1.0 cannot hold; the Qt writer leaves them out.
bool isForbidden(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xfffe || c == 0xffff;
}

bool needsCare(char16_t c)
{
    return c < 0x20 || c == u'"' || c == u'&' || c == u'<' || c == u'>' || c >= 0xfffe;
}
}

ScriptXmlWriter::ScriptXmlWriter(QString *output)
    : mOutput(output)
{
}

void ScriptXmlWriter::setIndent(int indent)
{
    mAutoFormatting = indent != 0;
    mIndentUnit = QString(qAbs(indent), indent >= 0 ? u' ' : u'\t');
}

void ScriptXmlWriter::indent(qsizetype level)
{
    mOutput->append(u'\n');
    for (qsizetype i = 0; i < level; ++i) {
        mOutput->append(mIndentUnit);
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
        mOutput->append(u"/>"_s);
        mOpen.removeLast();
        mLastWasStartElement = false;
    } else {
        mOutput->append(u'>');
    }
    mInStartElement = false;
    mInEmptyElement = false;
    return hadContents;
}

void ScriptXmlWriter::writeStartDocument()
{
    finishStartElement(false);
    mOutput->append(u"<?xml version=\"1.0\"?>"_s);
}

void ScriptXmlWriter::writeStartElement(QStringView name)
{
    if (!finishStartElement(false) && mAutoFormatting) {
        indent(mOpen.size());
    }
    mOutput->append(u'<');
    mOutput->append(name);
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
    mOutput->append(u' ');
    mOutput->append(name);
    mOutput->append(u"=\""_s);
    writeEscaped(value, true);
    mOutput->append(u'"');
}

void ScriptXmlWriter::writeCharacters(QStringView text)
{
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
        mOutput->append(u"/>"_s);
        mLastWasStartElement = false;
        mInStartElement = false;
        mOpen.removeLast();
        return;
    }
    if (!finishStartElement(false) && !mLastWasStartElement && mAutoFormatting) {
        indent(mOpen.size() - 1);
    }
    if (mOpen.isEmpty()) {
        return;
    }
    mLastWasStartElement = false;
    mOutput->append(u"</"_s);
    mOutput->append(mOpen.takeLast());
    mOutput->append(u'>');
}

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
        if (replacement.isNull() && !isForbidden(*p)) {
            continue;
        }
        mOutput->append(QStringView(plain, p));
        mOutput->append(replacement);
        plain = p + 1;
    }
    mOutput->append(QStringView(plain, end));
}
}
