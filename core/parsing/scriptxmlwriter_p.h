#pragma once

#include "zsievecore_export.h"

#include <QList>
#include <QString>

#include <string>

namespace ZSieveCore
{
// Writes the script XML form into a string, character for character as QXmlStreamWriter does
// (the same empty-element shortcut, escapes, dropped non-XML characters and auto-formatting),
// with a fraction of its cost: element names are plain literals, no namespaces are tracked,
// and the text gathers in a small buffer of its own that flush() hands to the output string.
class ZSIEVECORE_TESTS_EXPORT ScriptXmlWriter
{
public:
    explicit ScriptXmlWriter(QString *output);

    // As QXmlStreamWriter::setAutoFormattingIndent, with 0 meaning no auto-formatting at all.
    void setIndent(int indent);

    void writeStartDocument();
    // Names must outlive the writer (u"" literals).
    void writeStartElement(QStringView name);
    void writeEmptyElement(QStringView name);
    void writeAttribute(QStringView name, QStringView value);
    void writeCharacters(QStringView text);
    void writeTextElement(QStringView name, QStringView text);
    void writeEndElement();
    // Moves what was written into the output string.
    void flush();

private:
    // The buffer stays small and warm; the output string grows by reallocation, which for
    // large documents costs far less than growing one buffer and copying it at the end.
    static constexpr size_t flushSize = 16 * 1024;
    void put(QStringView text)
    {
        mBuffer.append(text.utf16(), text.size());
        if (mBuffer.size() > flushSize) {
            flush();
        }
    }
    void put(char16_t c)
    {
        mBuffer.push_back(c);
    }

    bool finishStartElement(bool contents);
    void indent(qsizetype level);
    void writeEscaped(QStringView text, bool inAttribute);

    QString *const mOutput;
    std::u16string mBuffer;
    QList<QStringView> mOpen;
    QString mIndentUnit;
    bool mAutoFormatting = false;
    bool mInStartElement = false;
    bool mInEmptyElement = false;
    bool mLastWasStartElement = false;
    bool mWroteSomething = false;
};
}
