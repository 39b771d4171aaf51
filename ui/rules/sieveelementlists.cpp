#include "sieveelementlists.h"

#include "actions/sieveactionaddheader.h"
#include "actions/sieveactionbreak.h"
#include "actions/sieveactionconvert.h"
#include "actions/sieveactiondeleteheader.h"
#include "actions/sieveactionenclose.h"
#include "actions/sieveactionereject.h"
#include "actions/sieveactionextracttext.h"
#include "actions/sieveactionnotify.h"
#include "actions/sieveactionreplace.h"
#include "actions/sieveactionreturn.h"
#include "actions/sieveactionsetvariable.h"
#include "conditions/sieveconditionconvert.h"
#include "conditions/sieveconditionenvironment.h"
#include "conditions/sieveconditionhasflag.h"
#include "conditions/sieveconditionheader.h"
#include "conditions/sieveconditionihave.h"
#include "conditions/sieveconditionmailboxexists.h"
#include "conditions/sieveconditionmetadata.h"
#include "conditions/sieveconditionmetadataexists.h"
#include "conditions/sieveconditionservermetadata.h"
#include "conditions/sieveconditionservermetadataexists.h"
#include "conditions/sieveconditionspamtest.h"
#include "conditions/sieveconditionvirustest.h"

// The order below is the order of the rows. A line commented out with "//+" names an element
// whose class is not in this tree yet: it goes in at exactly that place, with its include.
namespace ZSieveUi
{
QList<SieveCondition *> createAllConditions(SieveEditorGraphicalModeWidgetAbstract *w)
{
    return {
        new SieveConditionHeader(w),
        //+ new SieveConditionAddress(w),
        //+ new SieveConditionSize(w),
        //+ new SieveConditionEnvelope(w),
        //+ new SieveConditionExists(w),
        //+ new SieveConditionTrue(w),
        //+ new SieveConditionFalse(w),
        //+ new SieveConditionBody(w),
        //+ new SieveConditionDate(w),
        //+ new SieveConditionCurrentDate(w),
        new SieveConditionMailboxExists(w),
        new SieveConditionSpamTest(w),
        new SieveConditionVirusTest(w),
        new SieveConditionIhave(w),
        new SieveConditionEnvironment(w),
        new SieveConditionHasFlag(w),
        new SieveConditionMetaData(w),
        new SieveConditionConvert(w),
        new SieveConditionMetaDataExists(w),
        new SieveConditionServerMetaData(w),
        new SieveConditionServerMetaDataExists(w),
    };
}

QList<SieveAction *> createAllActions(SieveEditorGraphicalModeWidgetAbstract *w)
{
    return {
        //+ new SieveActionDiscard(w),
        //+ new SieveActionStop(w),
        //+ new SieveActionSetFlags(w),
        //+ new SieveActionAddFlags(w),
        //+ new SieveActionRemoveFlags(w),
        //+ new SieveActionFileInto(w),
        //+ new SieveActionReject(w),
        new SieveActionEReject(w),
        //+ new SieveActionKeep(w),
        //+ new SieveActionRedirect(w),
        new SieveActionNotify(w),
        new SieveActionDeleteHeader(w),
        new SieveActionAddHeader(w),
        //+ new SieveActionVacation(w),
        new SieveActionEnclose(w),
        new SieveActionReplace(w),
        new SieveActionExtractText(w),
        new SieveActionBreak(w),
        new SieveActionConvert(w),
        new SieveActionSetVariable(w),
        new SieveActionReturn(w),
    };
}
}
