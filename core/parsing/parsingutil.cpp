#include "parsingutil.h"
#include "xmlprintingscriptbuilder.h"
#include "zsievecore_debug.h"

#include <zsieveparser.h>

namespace ZSieveCore
{
QString ParsingUtil::parseScript(const QString &script, bool &result)
{
    const QByteArray bytes = script.toUtf8();
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    XMLPrintingScriptBuilder builder;
    parser.setScriptBuilder(&builder);
    result = parser.parse();
    if (!result) {
        qCDebug(ZSIEVECORE_LOG) << "Impossible to parse file";
        return {};
    }
    return builder.result();
}
}
