// libFuzzer target: an old and a new script (split at the first NUL byte) go through the
// out-of-office reader and the two edits the create job makes. Besides a crash, it stops when
// an edit turns a script that parses into one that does not, loses the new reply, or loses or
// adds a command outside the old and the new reply.
#include "emptyscriptbuilder.h"
#include "vacationdataextractor.h"
#include "vacationutils.h"

#include <zsieveparser.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
bool parses(const QString &script, bool *hasReply = nullptr)
{
    const QByteArray bytes = script.toUtf8();
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    ZSieveCore::VacationDataExtractor reply;
    parser.setScriptBuilder(&reply);
    const bool parsed = parser.parse();
    if (hasReply) {
        *hasReply = parsed && reply.found();
    }
    return parsed;
}

// How many commands of each name a text holds.
class CommandCounter : public ZSieveCore::EmptyScriptBuilder
{
public:
    void commandStart(const QString &identifier, int) override
    {
        ++counts[identifier.toLower()];
    }
    QMap<QString, int> counts;
};

QMap<QString, int> commandsOf(const QByteArray &bytes)
{
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    CommandCounter counter;
    parser.setScriptBuilder(&counter);
    parser.parse();
    return counter.counts;
}

// The commands of the reply's block in script, as the edit cuts it.
QMap<QString, int> replyCommandsOf(const QString &script)
{
    const QByteArray bytes = script.toUtf8();
    ZSieve::Parser parser(bytes.constBegin(), bytes.constEnd());
    ZSieveCore::VacationDataExtractor reply;
    reply.setParser(&parser);
    parser.setScriptBuilder(&reply);
    if (!parser.parse() || !reply.found()) {
        return {};
    }
    return commandsOf(bytes.mid(reply.blockRange().begin, reply.blockRange().size()));
}

void fail(const char *what, const QString &oldScript, const QString &newScript, const QString &result)
{
    std::fprintf(stderr, "%s\n--- old:\n%s\n--- new:\n%s\n--- result:\n%s\n", what, qPrintable(oldScript), qPrintable(newScript), qPrintable(result));
    std::abort();
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The reader's defaults read a settings file.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype separator = input.indexOf('\0');
    // Decoded as the job gets them: text from the server and from the composer.
    const QString oldScript = QString::fromUtf8(separator < 0 ? input : input.left(separator));
    const QString newScript = separator < 0 ? QString() : QString::fromUtf8(input.mid(separator + 1));

    ZSieveCore::VacationUtils::parseScript(oldScript);
    const QString merged = ZSieveCore::VacationUtils::mergeRequireLine(oldScript, newScript);
    const QString updated = ZSieveCore::VacationUtils::updateVacationBlock(merged, newScript);

    bool newHasReply = false;
    const bool newParses = parses(newScript, &newHasReply);
    if (oldScript.trimmed().isEmpty() || newScript.trimmed().isEmpty() || !newParses || !parses(oldScript)) {
        return 0;
    }
    if (!parses(merged)) {
        fail("the merged require line broke the script", oldScript, newScript, merged);
    }
    bool updatedHasReply = false;
    if (!parses(updated, &updatedHasReply)) {
        fail("the new reply broke the script", merged, newScript, updated);
    }
    if (newHasReply && !updatedHasReply) {
        fail("the new reply got lost", merged, newScript, updated);
    }
    // Every command outside the old reply is still there, and only the new reply's are added
    // (a merge that left nothing makes the edit take the new script as it is).
    if (merged.trimmed().isEmpty()) {
        return 0;
    }
    QMap<QString, int> expected = commandsOf(merged.toUtf8());
    const QMap<QString, int> oldReply = replyCommandsOf(merged);
    for (auto it = oldReply.cbegin(); it != oldReply.cend(); ++it) {
        expected[it.key()] -= it.value();
    }
    const QMap<QString, int> newReply = replyCommandsOf(newScript);
    for (auto it = newReply.cbegin(); it != newReply.cend(); ++it) {
        expected[it.key()] += it.value();
    }
    expected.removeIf([](const auto &entry) {
        return entry.value() == 0;
    });
    if (commandsOf(updated.toUtf8()) != expected) {
        fail("a command outside the reply got lost or added", merged, newScript, updated);
    }
    return 0;
}
