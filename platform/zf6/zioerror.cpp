/*
 * Turns an error code into a translated message, with the caller's detail text on a second line
 * when it is not empty.
 */
#include "zioerror.h"
#include "zlocalizedstring.h"

namespace ZIO
{
QString buildErrorString(int errorCode, const QString &errorText)
{
    switch (errorCode) {
    case ErrorCannotAuthenticate:
        return errorText.isEmpty() ? i18n("Authorization failed.") : i18n("Authorization failed.\n%1", errorText);
    default:
        return errorText.isEmpty() ? i18n("Unknown error code %1.", errorCode) : i18n("Unknown error code %1.\n%2", errorCode, errorText);
    }
}
}
