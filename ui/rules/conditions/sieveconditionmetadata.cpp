/*
 * Sets up the shared annotation test under the keyword "metadata" with the kind MailboxValue;
 * beyond that only the help text is its own, so changes to the row or its code belong in the base
 * class.
 */
#include "sieveconditionmetadata.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionMetaData::SieveConditionMetaData(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionAnnotationTest(sieveGraphicalModeWidget, QStringLiteral("metadata"), i18n("Meta Data"), MailboxValue, parent)
{
}

SieveConditionMetaData::~SieveConditionMetaData() = default;

QString SieveConditionMetaData::helpText() const
{
    return i18n("This test retrieves the value of the mailbox annotation \"annotation-name\" for the mailbox \"mailbox\". The retrieved value is compared to the \"key-list\". The test returns true if the annotation exists and its value matches any of the keys.");
}
}
