/*
 * Turns a script's text into a Vacation record. A blank script yields the defaults of a new reply;
 * other text is parsed once for the reply itself, then the reply's own block is parsed again for
 * its spam, domain and date guards. An inactive reply can add a third parse, of the conditions
 * kept in its comment. valid is set only after a reply was found.
 */
#include "vacationscriptreader.h"
#include "dateextractor.h"
#include "domainrestrictiondataextractor.h"
#include "multiscriptbuilder.h"
#include "parsingutil.h"
#include "spamdataextractor.h"
#include "vacationdataextractor.h"
#include "vacationutils_p.h"
#include "zsievecore_debug.h"

#include <zsieveparser.h>

namespace ZSieveCore
{
VacationUtils::Vacation VacationUtils::parseScript(const QString &script, const DefaultSources &sources)
{
    Vacation vacation;
    // valid stays false here as well, and the dates stay unset.
    if (script.trimmed().isEmpty()) {
        vacation.active = false;
        vacation.mailAction = Keep;
        vacation.messageText = defaultMessageText();
        vacation.subject = defaultSubject();
        vacation.notificationInterval = defaultNotificationInterval();
        vacation.aliases = defaultMailAliases(sources.identities);
        vacation.sendForSpam = defaultSendForSpam(sources);
        vacation.reactOnDomain = defaultDomainName(sources);
        return vacation;
    }

    // blockRange() is applied to these same trimmed bytes below, so the parse and the cut must
    // share them. Offsets count UTF-8 bytes: an "ü" in front of the block shifts it by two.
    const QByteArray bytes = script.trimmed().toUtf8();
    qCDebug(ZSIEVECORE_LOG) << "parsing the out-of-office script" << bytes;
    VacationDataExtractor vacationData;
    const bool parsed = ParsingUtil::parseInto(bytes, &vacationData, [&vacationData](const ZSieve::Parser *parser) {
        vacationData.setParser(parser);
    });
    if (!parsed || !vacationData.found()) {
        return vacation;
    }

    vacation.valid = true;
    vacation.active = vacationData.active();
    vacation.mailAction = vacationData.mailAction();
    vacation.mailActionRecipient = vacationData.mailActionRecipient();
    vacation.messageText = vacationData.messageText().trimmed();
    if (!vacationData.subject().trimmed().isEmpty()) {
        vacation.subject = vacationData.subject().trimmed();
    }
    vacation.notificationInterval = vacationData.notificationInterval();
    const QStringList aliases = vacationData.aliases();
    for (const QString &alias : aliases) {
        vacation.aliases.append(VacationUtils::addrSpecOf(alias));
    }

    // The guards are read from the reply's own block only: a guard of another rule of the
    // script says nothing about the reply.
    SpamDataExtractor spam;
    DomainRestrictionDataExtractor domain;
    DateExtractor dates;
    ZSieveExt::MultiScriptBuilder guards({&spam, &domain, &dates});
    const ZSieve::SourceRange block = vacationData.blockRange();
    ParsingUtil::parseInto(bytes.mid(block.begin, block.size()), &guards);

    // An inactive reply keeps its conditions in the comment after "if false".
    if (!vacation.active && !vacationData.ifComment().isEmpty()) {
        // The comment holds a bare test, which is no command by itself. A comment of "true"
        // becomes "if true{vacation;}", and the guards add what they find to the results of the
        // block.
        const QByteArray conditions = "if " + vacationData.ifComment().toUtf8() + "{vacation;}";
        if (!ParsingUtil::parseInto(conditions, &guards)) {
            // Conditions that cannot be read make the record invalid, although the fields filled
            // above keep their values.
            vacation.valid = false;
            return vacation;
        }
    }

    // A spam test means that spam gets no answer, hence the negation.
    vacation.sendForSpam = !spam.found();
    vacation.reactOnDomain = domain.domainName();
    vacation.startDate = dates.startDate();
    vacation.startTime = dates.startTime();
    vacation.endDate = dates.endDate();
    vacation.endTime = dates.endTime();
    return vacation;
}

// Both overloads must use the same blank test, or the empty sources would be taken for the
// defaults.
VacationUtils::Vacation VacationUtils::parseScript(const QString &script)
{
    // The sources are read only when the script is empty: only a new reply needs them.
    return script.trimmed().isEmpty() ? parseScript(script, currentDefaultSources()) : parseScript(script, DefaultSources());
}
}
