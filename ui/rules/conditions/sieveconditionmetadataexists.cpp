/*
 * Sets up the shared annotation test under the keyword "metadataexists" with the kind
 * MailboxExists, and adds the help text; the fields, the reading and the writing are inherited
 * from the base class.
 */
#include "sieveconditionmetadataexists.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionMetaDataExists::SieveConditionMetaDataExists(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionAnnotationTest(sieveGraphicalModeWidget, QStringLiteral("metadataexists"), i18n("Metadata exists"), MailboxExists, parent)
{
}

SieveConditionMetaDataExists::~SieveConditionMetaDataExists() = default;

QString SieveConditionMetaDataExists::helpText() const
{
    return i18n("The \"metadataexists\" test is true if all of the annotations listed in the \"annotation-names\" argument exist for the specified mailbox.");
}
}
