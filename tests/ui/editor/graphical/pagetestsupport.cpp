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
        do {
            writer.writeCurrentToken(reader);
            if (reader.isStartElement()) {
                ++depth;
            } else if (reader.isEndElement()) {
                --depth;
            }
        } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
        const QString element = reader.name().toString();
        QXmlStreamReader command(fragment);
        command.readNextStartElement();
        if (element == QLatin1String("action") || element == QLatin1String("control")) {
            load(command, command.attributes().value(QLatin1String("name")).toString());
        }
    }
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
}
