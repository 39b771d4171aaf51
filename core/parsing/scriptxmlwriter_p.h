#pragma once

#include "zsievecore_export.h"

#include <QList>
#include <QString>

namespace ZSieveCore
{
// Writes the script XML form into a string, character for character as QXmlStreamWriter does
// (the same empty-element shortcut, escapes, dropped non-XML characters and auto-formatting),
// with a fraction of its cost: element names are plain literals and no namespaces
// are tracked.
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

private:
    bool finishStartElement(bool contents);
    void indent(qsizetype level);
    void writeEscaped(QStringView text, bool inAttribute);

    QString *const mOutput;
    QList<QStringView> mOpen;
    QString mIndentUnit;
    bool mAutoFormatting = false;
    bool mInStartElement = false;
    bool mInEmptyElement = false;
    bool mLastWasStartElement = false;
    bool mWroteSomething = false;
};
}
