#include "parsingutil.h"
#include "xmlprintingscriptbuilder.h"
#include "zsievecore_debug.h"

#include <zsieveparser.h>

namespace ZSieveCore
{
QString ParsingUtil::parseScript(const QString &script, bool &result)
{
    XMLPrintingScriptBuilder builder;
    result = parseInto(script.toUtf8(), &builder);
    if (!result) {
        qCDebug(ZSIEVECORE_LOG) << "Impossible to parse file";
        return {};
    }
    return builder.result();
}

bool ParsingUtil::parseInto(const QByteArray &bytes, ZSieve::ScriptBuilder *builder, const std::function<void(const ZSieve::Parser *)> &prepare)
{
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    if (prepare) {
        prepare(&parser);
    }
    if (builder) {
        parser.setScriptBuilder(builder);
    }
    return parser.parse();
}
}
