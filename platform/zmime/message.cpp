/*
 * Supplies the registered MIME type of a complete mail message.
 */
#include "message.h"

QString ZMime::Message::mimeType()
{
    return QStringLiteral("message/rfc822");
}
