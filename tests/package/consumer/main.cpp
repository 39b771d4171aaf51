/*
 * Compiles with the four export headers included and exits with 0 only if the substitution turns
 * "%1" into "ok".
 */
#include <zmanagesieve_export.h>
#include <zsievecore_export.h>
#include <zsieveparser_export.h>
#include <zsieveui_export.h>
#include <zlocalizedstring.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ZLocalizedString::substitute(QStringLiteral("%1"), {QStringLiteral("ok")}) == QLatin1String("ok") ? 0 : 1;
}
