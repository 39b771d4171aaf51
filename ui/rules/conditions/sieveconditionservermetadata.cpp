/*
 * Sets up the shared annotation test under the keyword "servermetadata" with the kind ServerValue,
 * which sets it apart from the mailbox form; the help text is the only method it overrides, the
 * rest comes from the base class.
 */
#include "sieveconditionservermetadata.h"

#include "zlocalizedstring.h"

namespace ZSieveUi
{
SieveConditionServerMetaData::SieveConditionServerMetaData(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveConditionAnnotationTest(sieveGraphicalModeWidget, QStringLiteral("servermetadata"), i18n("Server Meta Data"), ServerValue, parent)
{
}

SieveConditionServerMetaData::~SieveConditionServerMetaData() = default;

QString SieveConditionServerMetaData::helpText() const
{
    return i18n("This test retrieves the value of the server annotation \"annotation-name\".  The retrieved value is compared to the \"key-list\". The test returns true if the annotation exists and its value matches any of the keys.");
}
}
