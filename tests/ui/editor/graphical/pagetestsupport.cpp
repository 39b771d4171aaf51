/*
 * Helpers that take test scripts through the real parser and through sievec.
 * forEachTopLevelCommand cuts the parser's XML into one fragment per command and passes each to a
 * callback, while compileErrors picks the extension switches from the script's own text before it
 * compiles. An empty string means success there, so callers can print the result as it is.
 */
#include "pagetestsupport.h"

#include "parsingutil.h"

#include <QXmlStreamWriter>

namespace ZSieveTest
{
bool forEachTopLevelCommand(const QString &script, const std::function<void(QXmlStreamReader &reader, const QString &name)> &load)
{
    bool parsed = false;
    const QString xml = ZSieveCore::ParsingUtil::parseScript(script, parsed);
    if (!parsed) {
        return false;
    }
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement()) {
        return false;
    }
    while (reader.readNextStartElement()) {
        // Each command goes to the loader in a reader of its own, so that wherever the loader
        // stops, the walk goes on with the next command.
        QString fragment;
        QXmlStreamWriter writer(&fragment);
        int depth = 0;
        // Copies tokens until the command's own end tag brings depth back to 0. For an element
        // without children that is start (1), then end (0). The depth test comes first, so the
        // reader is not moved past that end tag and the outer loop finds the next sibling.
        do {
            writer.writeCurrentToken(reader);
            if (reader.isStartElement()) {
                ++depth;
            } else if (reader.isEndElement()) {
                --depth;
            }
        } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
        // The reader now stands on the end tag, which has the same name as the start tag.
        const QString element = reader.name().toString();
        QXmlStreamReader command(fragment);
        command.readNextStartElement();
        if (element == QLatin1String("action") || element == QLatin1String("control")) {
            load(command, command.attributes().value(QLatin1String("name")).toString());
        }
    }
    // A reader error shows only here, after load has already run for the commands before it.
    return !reader.hasError();
}

QString requireLine(const QStringList &names)
{
    if (names.isEmpty()) {
        return {};
    }
    QStringList quoted;
    for (const QString &name : names) {
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    }
    return QStringLiteral("require [%1];\n").arg(quoted.join(QStringLiteral(", ")));
}

QStringList switchedOnExtensions(const QString &script)
{
    // sievec leaves some extensions off unless asked.
    static const QStringList switchable{QStringLiteral("editheader"), QStringLiteral("spamtest"), QStringLiteral("virustest"), QStringLiteral("mime"),
                                        QStringLiteral("replace"),    QStringLiteral("enclose"),  QStringLiteral("extracttext"), QStringLiteral("ereject"),
                                        QStringLiteral("mboxmetadata"), QStringLiteral("servermetadata"), QStringLiteral("environment"), QStringLiteral("ihave"),
                                        QStringLiteral("mailbox")};
    QStringList extensions;
    for (const QString &extension : switchable) {
        // A plain text search: the name counts wherever it stands in double quotes, not just in a
        // require. The quotes keep a longer name from matching a shorter one.
        if (script.contains(QLatin1Char('"') + extension + QLatin1Char('"'))) {
            extensions << QLatin1Char('+') + extension;
        }
    }
    return extensions;
}

QString compileErrors(const QString &script, const QStringList &includedScripts)
{
    const QStringList extensions = switchedOnExtensions(script);
    QString errors;
    const bool ok = includedScripts.isEmpty() ? SieveTools::compile(script.toUtf8(), extensions, &errors)
                                              : SieveTools::compileWithIncludes(script.toUtf8(), includedScripts, &errors);
    // Both values go into one arg call, so a "%2" inside sievec's message is not taken for a place
    // marker.
    return ok ? QString() : QStringLiteral("sievec refused the script:\n%1\n--- script ---\n%2").arg(errors, script);
}
}
