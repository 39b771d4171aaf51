/*
 * Sets up the shared annotation test under the keyword "servermetadataexists" with the kind
 * ServerExists, and supplies the help text; how the row is built, written and read is decided in
 * the base class.
 */
#include "sieveconditionservermetadataexists.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionServerMetaDataExists::SieveConditionServerMetaDataExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionAnnotationTest(sieveGraphicalModeWidget, QStringLiteral("servermetadataexists"), i18n("Server Meta Data Exists"), ServerExists, parent)
{
}

SieveConditionServerMetaDataExists::~SieveConditionServerMetaDataExists() = default;

QString SieveConditionServerMetaDataExists::helpText() const
{
    return i18n("The \"servermetadataexists\" test is true if all of the server annotations listed in the \"annotation-names\" argument exist.");
}
}
