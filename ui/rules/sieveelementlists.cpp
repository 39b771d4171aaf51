/*
 * Creates the condition and action elements from two tables of factory functions, whose order is
 * the order of the result. The createAll functions run through a whole table, while the
 * createOffered functions drop the kinds whose capability is not listed. For the latter, the first
 * call with a given pair of capability lists makes each kind and remembers the table positions
 * that passed. Later calls with the same lists make just those kinds. What is cached is positions
 * and not objects, so each call still returns new elements.
 */
#include "sieveelementlists.h"

#include "sieveeditorgraphicalmodewidgetabstract.h"

#include "actions/sieveactionabstractflags.h"
#include "actions/sieveactiondiscard.h"
#include "actions/sieveactionfileinto.h"
#include "actions/sieveactionkeep.h"
#include "actions/sieveactionredirect.h"
#include "actions/sieveactionreject.h"
#include "actions/sieveactionstop.h"
#include "actions/sieveactionvacation.h"
#include "conditions/sieveconditionaddress.h"
#include "conditions/sieveconditionbody.h"
#include "conditions/sieveconditionconstant.h"
#include "conditions/sieveconditioncurrentdate.h"
#include "conditions/sieveconditiondate.h"
#include "conditions/sieveconditionenvelope.h"
#include "conditions/sieveconditionexists.h"
#include "conditions/sieveconditionsize.h"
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

#include <QHash>

// The order below is the order of the rows.
namespace ZSieveUi
{
namespace
{
// A plain function pointer, so a table can hold the different kinds under one type and make none
// of them until it is called.
template<typename Base>
using Factory = Base *(*)(SieveEditorGraphicalModeWidgetAbstract *);

// Wraps one constructor call so that its address fits the table. Kind must derive from Base and be
// constructible from the widget alone.
template<typename Base, typename Kind>
Base *make(SieveEditorGraphicalModeWidgetAbstract *w)
{
    return new Kind(w);
}

// A new condition needs its include above and an entry here; its place decides where the rows show
// it. The offered-kinds cache stores positions in this table, which hold because the table is
// constant and the cache lasts no longer than the process.
const Factory<SieveCondition> kConditions[] = {
    &make<SieveCondition, SieveConditionHeader>,
    &make<SieveCondition, SieveConditionAddress>,
    &make<SieveCondition, SieveConditionSize>,
    &make<SieveCondition, SieveConditionEnvelope>,
    &make<SieveCondition, SieveConditionExists>,
    &make<SieveCondition, SieveConditionTrue>,
    &make<SieveCondition, SieveConditionFalse>,
    &make<SieveCondition, SieveConditionBody>,
    &make<SieveCondition, SieveConditionDate>,
    &make<SieveCondition, SieveConditionCurrentDate>,
    &make<SieveCondition, SieveConditionMailboxExists>,
    &make<SieveCondition, SieveConditionSpamTest>,
    &make<SieveCondition, SieveConditionVirusTest>,
    &make<SieveCondition, SieveConditionIhave>,
    &make<SieveCondition, SieveConditionEnvironment>,
    &make<SieveCondition, SieveConditionHasFlag>,
    &make<SieveCondition, SieveConditionMetaData>,
    &make<SieveCondition, SieveConditionConvert>,
    &make<SieveCondition, SieveConditionMetaDataExists>,
    &make<SieveCondition, SieveConditionServerMetaData>,
    &make<SieveCondition, SieveConditionServerMetaDataExists>,
};

// The same rules hold here as for the conditions. Both tables have 21 entries at present, but they
// differ in Base, so each gets its own instance of the templates below.
const Factory<SieveAction> kActions[] = {
    &make<SieveAction, SieveActionDiscard>,
    &make<SieveAction, SieveActionStop>,
    &make<SieveAction, SieveActionSetFlags>,
    &make<SieveAction, SieveActionAddFlags>,
    &make<SieveAction, SieveActionRemoveFlags>,
    &make<SieveAction, SieveActionFileInto>,
    &make<SieveAction, SieveActionReject>,
    &make<SieveAction, SieveActionEReject>,
    &make<SieveAction, SieveActionKeep>,
    &make<SieveAction, SieveActionRedirect>,
    &make<SieveAction, SieveActionNotify>,
    &make<SieveAction, SieveActionDeleteHeader>,
    &make<SieveAction, SieveActionAddHeader>,
    &make<SieveAction, SieveActionVacation>,
    &make<SieveAction, SieveActionEnclose>,
    &make<SieveAction, SieveActionReplace>,
    &make<SieveAction, SieveActionExtractText>,
    &make<SieveAction, SieveActionBreak>,
    &make<SieveAction, SieveActionConvert>,
    &make<SieveAction, SieveActionSetVariable>,
    &make<SieveAction, SieveActionReturn>,
};

// Count is deduced from the array reference, so the number of entries is not written down anywhere
// and a longer table needs no change here.
template<typename Base, qsizetype Count>
QList<Base *> createAll(const Factory<Base> (&factories)[Count], SieveEditorGraphicalModeWidgetAbstract *w)
{
    QList<Base *> elements;
    elements.reserve(Count);
    for (const Factory<Base> factory : factories) {
        elements.append(factory(w));
    }
    return elements;
}

// Which kinds are offered depends on the capabilities alone (the flag actions' gate on the
// page's own as well): it is worked out once for each set, by making every kind once.
template<typename Base, qsizetype Count>
QList<Base *> createOffered(const Factory<Base> (&factories)[Count], SieveEditorGraphicalModeWidgetAbstract *w, const QStringList &capabilities)
{
    // One cache for each instance of the template, so positions of conditions and actions do not
    // mix although both start at 0. Entries stay until the process ends, and there is no lock, so
    // calls belong on one thread.
    static QHash<QString, QList<qsizetype>> offeredKinds;
    // The page's own list is part of the key because an element can consult it through the widget;
    // without a widget it counts as empty.
    const QStringList own = w ? w->sieveCapabilities() : QStringList();
    // The tab keeps the two lists apart: own "a" with listed "b" gives "a", tab, "b", while own
    // "a" and "b" with nothing listed gives "a", line feed, "b", tab. The order of a list counts
    // too, so the same names in another order are worked out again, with the same result.
    const QString key = own.join(QLatin1Char('\n')) + QLatin1Char('\t') + capabilities.join(QLatin1Char('\n'));
    QList<Base *> elements;
    const auto known = offeredKinds.constFind(key);
    if (known != offeredKinds.cend()) {
        elements.reserve(known->size());
        // The gate is not asked again, so a kind's answer must depend on nothing but the two lists
        // in the key.
        for (const qsizetype kind : *known) {
            elements.append(factories[kind](w));
        }
        return elements;
    }
    QList<qsizetype> kinds;
    for (qsizetype kind = 0; kind < Count; ++kind) {
        Base *element = factories[kind](w);
        // Looks in the list passed in and not in the element's gatingCapabilities(), so the result
        // can differ from isOffered().
        if (element->checksServerCapability() && !capabilities.contains(element->serverCapability())) {
            // The element was made just to be asked and has not been handed out, so it is deleted
            // at once.
            delete element;
            continue;
        }
        // If the kind at position 1 is refused and its neighbours pass, this records 0, 2, and
        // later calls skip 1 without making it.
        kinds.append(kind);
        elements.append(element);
    }
    offeredKinds.insert(key, kinds);
    return elements;
}
}

QList<SieveCondition *> createAllConditions(SieveEditorGraphicalModeWidgetAbstract *w)
{
    return createAll(kConditions, w);
}

QList<SieveAction *> createAllActions(SieveEditorGraphicalModeWidgetAbstract *w)
{
    return createAll(kActions, w);
}

QList<SieveCondition *> createOfferedConditions(SieveEditorGraphicalModeWidgetAbstract *w, const QStringList &capabilities)
{
    return createOffered(kConditions, w, capabilities);
}

QList<SieveAction *> createOfferedActions(SieveEditorGraphicalModeWidgetAbstract *w, const QStringList &capabilities)
{
    return createOffered(kActions, w, capabilities);
}
}
