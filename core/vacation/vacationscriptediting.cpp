#include "vacationscriptediting.h"
#include "multiscriptbuilder.h"
#include "parsingutil.h"
#include "requireextractor.h"
#include "sievestring.h"
#include "vacationdataextractor.h"

#include <zsieveparser.h>

#include <set>

namespace ZSieveCore
{
namespace
{
// The line break a script uses, so that text put into it matches its own lines.
QByteArray lineBreakOf(const QByteArray &script)
{
    const qsizetype lineFeed = script.indexOf('\n');
    return lineFeed > 0 && script.at(lineFeed - 1) == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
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
    const bool scriptParsed = ParsingUtil::parseInto(bytes, &scriptRequire, [&scriptRequire](const ZSieve::Parser *parser) {
        scriptRequire.setParser(parser);
    });
    RequireExtractor otherRequire;
    const bool otherParsed = ParsingUtil::parseInto(otherScript.trimmed().toUtf8(), &otherRequire);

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
        command = (QStringLiteral("require ") + SieveString::quotedList(QStringList(requirements.cbegin(), requirements.cend())) + u';').toUtf8();
    } else if (requirements.size() == 1) {
        command = (QStringLiteral("require ") + SieveString::quoted(*requirements.begin()) + u';').toUtf8();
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
    const bool oldParsed = ParsingUtil::parseInto(oldBytes, &oldBuilders, [&](const ZSieve::Parser *parser) {
        oldVacation.setParser(parser);
        oldRequire.setParser(parser);
    });

    const QByteArray newBytes = newScript.toUtf8();
    VacationDataExtractor newVacation;
    const bool newParsed = ParsingUtil::parseInto(newBytes, &newVacation, [&newVacation](const ZSieve::Parser *parser) {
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
