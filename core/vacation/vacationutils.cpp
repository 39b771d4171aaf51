#include "vacationutils.h"
#include "dateextractor.h"
#include "domainrestrictiondataextractor.h"
#include "multiscriptbuilder.h"
#include "requireextractor.h"
#include "sievestring.h"
#include "spamdataextractor.h"
#include "vacationdataextractor.h"
#include "vacationsettings.h"
#include "zlocalizedstring.h"
#include "zsievecore_debug.h"

#include <identitymanager.h>
#include <mailbox.h>
#include <zsieveparser.h>

#include <QDebug>
#include <QLocale>
#include <QRegularExpression>

#include <functional>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace ZSieveCore
{
namespace
{
QString tomorrow()
{
    return QLocale::system().toString(QDate::currentDate().addDays(1), QLocale::LongFormat);
}

// A carriage return is a line break like a line feed: alone it would not even parse.
QString lineFeedsOnly(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// A field of the reply as a Sieve string.
QString quoted(const QString &text)
{
    return SieveString::quoted(lineFeedsOnly(text));
}

ZMime::Types::AddrSpec addrSpecOf(const QString &text)
{
    ZMime::Types::Mailbox mailbox;
    mailbox.fromUnicodeString(text);
    return mailbox.addrSpec();
}

QString dateCondition(const char *comparator, const QDate &date, const QTime &time)
{
    if (time.isValid()) {
        // Date and time written separately: a local time is never shifted by a clock change.
        const QString value = date.toString(u"yyyy-MM-dd") + u'T' + time.toString(u"HH:mm:ss");
        return u"currentdate :value \"%1\" \"iso8601\" \"%2\""_s.arg(QLatin1StringView(comparator), value);
    }
    return u"currentdate :value \"%1\" \"date\" \"%2\""_s.arg(QLatin1StringView(comparator), date.toString(u"yyyy-MM-dd"));
}

// The parse of one text, with the parser kept for the builders that ask it for bytes.
bool parseBytes(const QByteArray &bytes, ZSieve::ScriptBuilder *builder, const std::function<void(const ZSieve::Parser *)> &prepare = {})
{
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    if (prepare) {
        prepare(&parser);
    }
    parser.setScriptBuilder(builder);
    return parser.parse();
}

// The line break a script uses, so that text put into it matches its own lines.
QByteArray lineBreakOf(const QByteArray &script)
{
    const qsizetype lineFeed = script.indexOf('\n');
    return lineFeed > 0 && script.at(lineFeed - 1) == '\r' ? "\r\n"_ba : "\n"_ba;
}

QByteArray withLineBreaks(QByteArray text, const QByteArray &lineBreak)
{
    if (lineBreak == "\n") {
        return text;
    }
    text.replace("\r\n", "\n");
    text.replace("\n", lineBreak);
    return text;
}

bool isBlank(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t';
    });
}

// Where a line starts and where it ends (at its line break, or at the end of the text).
qsizetype lineStartBefore(const QByteArray &text, qsizetype position)
{
    const qsizetype lineFeed = position > 0 ? text.lastIndexOf('\n', position - 1) : -1;
    return lineFeed + 1;
}

qsizetype lineEndAfter(const QByteArray &text, qsizetype position)
{
    const qsizetype lineFeed = text.indexOf('\n', position);
    if (lineFeed < 0) {
        return text.size();
    }
    return lineFeed > position && text.at(lineFeed - 1) == '\r' ? lineFeed - 1 : lineFeed;
}

// Puts block on a line of its own after the command that ends at commandEnd: after that
// command's line when only blanks or a comment follow it there, else right behind it (the
// next line break may lie inside a string or comment of the next command).
void insertAfterCommand(QByteArray &script, qsizetype commandEnd, const QByteArray &block, const QByteArray &lineBreak)
{
    qsizetype position = commandEnd;
    while (position < script.size() && (script.at(position) == ' ' || script.at(position) == '\t' || script.at(position) == '\r')) {
        ++position;
    }
    if (position < script.size() && script.at(position) != '\n' && script.at(position) != '#') {
        script.insert(commandEnd, lineBreak + block);
        return;
    }
    const qsizetype lineFeed = script.indexOf('\n', position);
    if (lineFeed < 0) {
        script += lineBreak + block;
    } else {
        script.insert(lineFeed + 1, block + lineBreak);
    }
}

// Past the line break that starts at lineEnd, if there is one.
qsizetype pastLineBreak(const QByteArray &text, qsizetype lineEnd)
{
    if (lineEnd < text.size() && text.at(lineEnd) == '\r') {
        ++lineEnd;
    }
    return lineEnd < text.size() ? lineEnd + 1 : lineEnd;
}
}

QDebug VacationUtils::operator<<(QDebug debug, const Vacation &vacation)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Vacation(valid " << vacation.valid << ", active " << vacation.active << ", subject " << vacation.subject << ", message "
                    << vacation.messageText << ", aliases " << vacation.aliases << ", domain " << vacation.reactOnDomain << ", start " << vacation.startDate
                    << ' ' << vacation.startTime << ", end " << vacation.endDate << ' ' << vacation.endTime << ", days " << vacation.notificationInterval
                    << ", action " << int(vacation.mailAction) << ' ' << vacation.mailActionRecipient << ", spam " << vacation.sendForSpam << ')';
    return debug;
}

QString VacationUtils::defaultSubject()
{
    return i18n("Out of office till %1", tomorrow());
}

QString VacationUtils::mailAction(MailAction action)
{
    switch (action) {
    case Discard:
        return i18n("Discard");
    case Redirect:
        return i18n("Redirect to");
    case CopyTo:
        return i18n("Copy to");
    case Keep:
        break;
    }
    return i18n("Keep");
}

VacationUtils::MailAction VacationUtils::defaultMailAction()
{
    return Keep;
}

QString VacationUtils::defaultMessageText()
{
    return i18n(
        "I am out of office till %1.\n\nIn urgent cases, please contact Mrs. \"vacation replacement\"\n\nemail: \"email address of vacation replacement\"\n"
        "phone: +49 711 1111 11\nfax.:  +49 711 1111 12\n\nYours sincerely,\n-- \"enter your name and email address here\"\n",
        tomorrow());
}

int VacationUtils::defaultNotificationInterval()
{
    return 7;
}

QList<ZMime::Types::AddrSpec> VacationUtils::defaultMailAliases()
{
    QList<ZMime::Types::AddrSpec> aliases;
    const QList<ZIdentityManagementCore::Identity> identities = ZIdentityManagementCore::IdentityManager::self()->identities();
    for (const ZIdentityManagementCore::Identity &identity : identities) {
        if (!identity.primaryEmailAddress().isEmpty()) {
            aliases.append(addrSpecOf(identity.primaryEmailAddress()));
        }
        const QStringList emailAliases = identity.emailAliases();
        for (const QString &alias : emailAliases) {
            aliases.append(addrSpecOf(alias));
        }
    }
    return aliases;
}

bool VacationUtils::defaultSendForSpam()
{
    return VacationSettings::self()->outOfOfficeReactToSpam();
}

QString VacationUtils::defaultDomainName()
{
    return VacationSettings::self()->outOfOfficeDomain();
}

QDate VacationUtils::defaultStartDate()
{
    return QDate::currentDate();
}

QDate VacationUtils::defaultEndDate()
{
    return QDate::currentDate().addDays(7);
}

QString VacationUtils::composeScript(const Vacation &vacation)
{
    QStringList requirements{u"vacation"_s};
    if (vacation.startDate.isValid() || vacation.endDate.isValid()) {
        requirements << u"date"_s << u"relational"_s;
    }

    QStringList conditions;
    if (vacation.startDate.isValid()) {
        conditions << dateCondition("ge", vacation.startDate, vacation.startTime);
    }
    if (vacation.endDate.isValid()) {
        conditions << dateCondition("le", vacation.endDate, vacation.endTime);
    }
    if (!vacation.sendForSpam) {
        conditions << u"not header :contains \"X-Spam-Flag\" \"YES\""_s;
    }
    // A domain holds no line break; one would end the hash comment that keeps the conditions
    // of a switched-off reply and turn the rest into live commands.
    QString domain = lineFeedsOnly(vacation.reactOnDomain);
    domain.remove(QLatin1Char('\n'));
    if (!domain.isEmpty()) {
        conditions << u"address :domain :contains \"from\" "_s + quoted(domain);
    }

    QString command = u"vacation "_s;
    if (!vacation.aliases.isEmpty()) {
        QStringList addresses;
        for (const ZMime::Types::AddrSpec &alias : vacation.aliases) {
            addresses << quoted(alias.asString());
        }
        command += u":addresses [ "_s + addresses.join(u", "_s) + u" ] "_s;
    }
    if (vacation.notificationInterval > 0) {
        command += u":days %1 "_s.arg(vacation.notificationInterval);
    }
    if (!vacation.subject.trimmed().isEmpty()) {
        static const QRegularExpression lineBreaksAndTabs(u"[\n\t]+"_s);
        QString subject = lineFeedsOnly(vacation.subject);
        subject.replace(lineBreaksAndTabs, u" "_s);
        command += u":subject "_s + SieveString::quoted(subject.trimmed()) + u' ';
    }
    QString body = lineFeedsOnly(vacation.messageText.isEmpty() ? defaultMessageText() : vacation.messageText);
    // The text's own lines: the line break of "text:" after them ends the last one.
    if (body.endsWith(u'\n')) {
        body.chop(1);
    }
    body.replace(u"\n."_s, u"\n.."_s);
    if (body.startsWith(u'.')) {
        body.prepend(u'.');
    }
    command += u"text:\n"_s + body + u"\n.\n;"_s;

    switch (vacation.mailAction) {
    case CopyTo:
        requirements << u"copy"_s;
        command += u"\nredirect :copy "_s + quoted(vacation.mailActionRecipient) + u';';
        break;
    case Redirect:
        command += u"\nredirect "_s + quoted(vacation.mailActionRecipient) + u';';
        break;
    case Discard:
        command += u"\ndiscard;"_s;
        break;
    case Keep:
        break;
    }

    QString script = u"require [\""_s + requirements.join(u"\", \""_s) + u"\"];\n\n"_s;
    if (!conditions.isEmpty()) {
        script += (vacation.active ? u"if allof("_s : u"if false # allof("_s) + conditions.join(u", "_s) + u")\n{\n\t"_s + command + u"\n}"_s;
    } else if (vacation.active) {
        script += command;
    } else {
        script += u"if false\n{\n\t"_s + command + u"\n}"_s;
    }
    return script + u'\n';
}

VacationUtils::Vacation VacationUtils::parseScript(const QString &script)
{
    Vacation vacation;
    if (script.trimmed().isEmpty()) {
        vacation.active = false;
        vacation.mailAction = Keep;
        vacation.messageText = defaultMessageText();
        vacation.subject = defaultSubject();
        vacation.notificationInterval = defaultNotificationInterval();
        vacation.aliases = defaultMailAliases();
        vacation.sendForSpam = defaultSendForSpam();
        vacation.reactOnDomain = defaultDomainName();
        return vacation;
    }

    const QByteArray bytes = script.trimmed().toUtf8();
    qCDebug(ZSIEVECORE_LOG) << "parsing the out-of-office script" << bytes;
    VacationDataExtractor vacationData;
    const bool parsed = parseBytes(bytes, &vacationData, [&vacationData](const ZSieve::Parser *parser) {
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
        vacation.aliases.append(addrSpecOf(alias));
    }

    // The guards are read from the reply's own block only: a guard of another rule of the
    // script says nothing about the reply.
    SpamDataExtractor spam;
    DomainRestrictionDataExtractor domain;
    DateExtractor dates;
    ZSieveExt::MultiScriptBuilder guards({&spam, &domain, &dates});
    const ZSieve::SourceRange block = vacationData.blockRange();
    parseBytes(bytes.mid(block.begin, block.size()), &guards);

    // An inactive reply keeps its conditions in the comment after "if false".
    if (!vacation.active && !vacationData.ifComment().isEmpty()) {
        const QByteArray conditions = "if " + vacationData.ifComment().toUtf8() + "{vacation;}";
        if (!parseBytes(conditions, &guards)) {
            vacation.valid = false;
            return vacation;
        }
    }

    vacation.sendForSpam = !spam.found();
    vacation.reactOnDomain = domain.domainName();
    vacation.startDate = dates.startDate();
    vacation.startTime = dates.startTime();
    vacation.endDate = dates.endDate();
    vacation.endTime = dates.endTime();
    return vacation;
}

QString VacationUtils::mergeRequireLine(const QString &script, const QString &otherScript)
{
    if (script.trimmed().isEmpty()) {
        return otherScript;
    }
    if (otherScript.trimmed().isEmpty()) {
        return script;
    }

    // The text that is cut is the text that is parsed, so the bytes of the require command
    // are exactly those of the script.
    const QByteArray bytes = script.toUtf8();
    RequireExtractor scriptRequire;
    const bool scriptParsed = parseBytes(bytes, &scriptRequire, [&scriptRequire](const ZSieve::Parser *parser) {
        scriptRequire.setParser(parser);
    });
    RequireExtractor otherRequire;
    const bool otherParsed = parseBytes(otherScript.trimmed().toUtf8(), &otherRequire);

    std::set<QString> requirements;
    ZSieve::SourceRange replaced;
    const bool replacing = scriptParsed && scriptRequire.found();
    if (replacing) {
        replaced = scriptRequire.range();
        const QStringList own = scriptRequire.requirements();
        requirements.insert(own.cbegin(), own.cend());
    }
    if (otherParsed && otherRequire.found()) {
        const QStringList other = otherRequire.requirements();
        requirements.insert(other.cbegin(), other.cend());
    }

    QByteArray command;
    if (requirements.size() > 1) {
        QStringList names;
        for (const QString &name : requirements) {
            names << SieveString::quoted(name);
        }
        command = (u"require ["_s + names.join(u", "_s) + u"];"_s).toUtf8();
    } else if (requirements.size() == 1) {
        command = (u"require "_s + SieveString::quoted(*requirements.begin()) + u';').toUtf8();
    }

    QByteArray result = bytes;
    if (replacing) {
        result.replace(replaced.begin, replaced.size(), command);
    } else if (!command.isEmpty()) {
        result.prepend(command + lineBreakOf(bytes));
    }
    return QString::fromUtf8(result);
}

QString VacationUtils::updateVacationBlock(const QString &oldScript, const QString &newScript)
{
    if (oldScript.trimmed().isEmpty()) {
        return newScript;
    }
    if (newScript.trimmed().isEmpty()) {
        return oldScript;
    }

    const QByteArray oldBytes = oldScript.toUtf8();
    VacationDataExtractor oldVacation;
    RequireExtractor oldRequire;
    ZSieveExt::MultiScriptBuilder oldBuilders({&oldVacation, &oldRequire});
    const bool oldParsed = parseBytes(oldBytes, &oldBuilders, [&](const ZSieve::Parser *parser) {
        oldVacation.setParser(parser);
        oldRequire.setParser(parser);
    });

    const QByteArray newBytes = newScript.toUtf8();
    VacationDataExtractor newVacation;
    const bool newParsed = parseBytes(newBytes, &newVacation, [&newVacation](const ZSieve::Parser *parser) {
        newVacation.setParser(parser);
    });

    const QByteArray lineBreak = lineBreakOf(oldBytes);
    QByteArray newBlock;
    if (newParsed && newVacation.found()) {
        const ZSieve::SourceRange range = newVacation.blockRange();
        newBlock = withLineBreaks(newBytes.mid(range.begin, range.size()), lineBreak);
    }

    QByteArray result = oldBytes;
    if (oldParsed && oldVacation.found()) {
        ZSieve::SourceRange range = oldVacation.blockRange();
        // A reply switched on is never left in a rule of the user's that never runs: it goes in
        // front of that rule, and only the old reply leaves the rule.
        const ZSieve::SourceRange offRule = oldVacation.switchedOffRule();
        const bool moving = !newBlock.isEmpty() && newVacation.active() && offRule.size() > 0;
        if (newBlock.isEmpty() || moving) {
            // Only removing: a block that had its lines to itself goes with its lines.
            const qsizetype lineStart = lineStartBefore(oldBytes, range.begin);
            const qsizetype lineEnd = lineEndAfter(oldBytes, range.end);
            if (isBlank(QByteArrayView(oldBytes).sliced(lineStart, range.begin - lineStart))
                && isBlank(QByteArrayView(oldBytes).sliced(range.end, lineEnd - range.end))) {
                range = {lineStart, pastLineBreak(oldBytes, lineEnd)};
            }
        }
        result.replace(range.begin, range.size(), moving ? QByteArray() : newBlock);
        if (moving) {
            const qsizetype lineStart = lineStartBefore(result, offRule.begin);
            const bool ownLine = isBlank(QByteArrayView(result).sliced(lineStart, offRule.begin - lineStart));
            result.insert(ownLine ? lineStart : offRule.begin, newBlock + lineBreak);
        }
    } else if (!newBlock.isEmpty()) {
        // After every require command the script begins with: a require may not follow the reply.
        const ZSieve::SourceRange leadingRequires = oldRequire.leadingRequiresRange();
        if (oldRequire.found() && leadingRequires.size() > 0) {
            insertAfterCommand(result, leadingRequires.end, newBlock, lineBreak);
        } else {
            result.prepend(newBlock + lineBreak);
        }
    }
    return QString::fromUtf8(result);
}
}
