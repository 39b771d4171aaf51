/*
 * Shortens text from the left: "abcdef" at maxLength 4 becomes "…def".
 */
#include "zstringhandler.h"

namespace ZStringHandler
{
QString lsqueeze(const QString &text, int maxLength)
{
    if (maxLength < 1 || text.size() <= maxLength) {
        return text;
    }
    return QChar(0x2026) + text.right(maxLength - 1);
}
}
