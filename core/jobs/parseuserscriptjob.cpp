/*
 * Fetches a script and extracts the names of the user scripts it includes. start() requests the
 * text; slotUserScriptFetched() sorts the answer into a failure, an empty script or a text to
 * parse, and finish() reports each of them through finished(). Parsing takes two steps:
 * ParsingUtil turns the text into XML, and includedNames() walks the top level of that XML. The
 * results are there to be read once finished() is emitted.
 */
#include "parseuserscriptjob.h"
#include "parsingutil.h"
#include "scripturl_p.h"
#include "sievejob.h"
#include "subjobs_p.h"
#include "util.h"
#include "zlocalizedstring.h"
#include "zsievecore_debug.h"

#include <QPointer>
#include <QXmlStreamReader>

using namespace ZSieveCore;

namespace
{
// The names of the include commands at the top level of a script's XML form.
QStringList includedNames(const QString &xml)
{
    QStringList names;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("script")) {
        return names;
    }
    while (reader.readNextStartElement()) {
        // Sieve identifiers are case-insensitive: "Include" includes as well.
        if (reader.name() != QLatin1String("action") || reader.attributes().value(QLatin1String("name")).compare(QLatin1String("include"), Qt::CaseInsensitive) != 0) {
            // Steps over the whole element with its children, so an include nested inside another
            // element is not seen.
            reader.skipCurrentElement();
            continue;
        }
        QString name;
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("str")) {
                // If an include holds several str elements, the last one gives the name.
                name = reader.readElementText();
            } else {
                reader.skipCurrentElement();
            }
        }
        // Includes of "a", "USER", "b" and "a" end up as a, b: the repeat is dropped here, USER by
        // the check below.
        if (name.isEmpty() || names.contains(name)) {
            continue;
        }
        // The convention's own scripts and names no script can have are no user scripts.
        if (Util::isKep14ProtectedName(name) || !ScriptUrl::isUsableName(name)) {
            qCDebug(ZSIEVECORE_LOG) << "Included name left out:" << name;
            continue;
        }
        names.append(name);
    }
    return names;
}
}

class ZSieveCore::ParseUserScriptJobPrivate
{
public:
    QUrl scriptUrl;
    QPointer<ZManageSieve::SieveJob> fetchJob;
    QStringList activeScriptList;
    QString error;
    bool scriptEmpty = false;
    bool autoDelete = false;
};

ParseUserScriptJob::ParseUserScriptJob(const QUrl &url, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ParseUserScriptJobPrivate>())
{
    d->scriptUrl = url;
}

ParseUserScriptJob::~ParseUserScriptJob()
{
    kill();
}

QUrl ParseUserScriptJob::scriptUrl() const
{
    return d->scriptUrl;
}

void ParseUserScriptJob::setAutoDelete(bool autoDelete)
{
    d->autoDelete = autoDelete;
}

void ParseUserScriptJob::start()
{
    if (d->scriptUrl.isEmpty()) {
        d->activeScriptList.clear();
        d->error = i18n("Path is not specified.");
        // finished() comes out of start() itself here, so receivers must be connected before the
        // call.
        finish();
        return;
    }
    // A fetch still running from an earlier start() must not deliver into the state reset below.
    kill();
    d->activeScriptList.clear();
    d->error.clear();
    d->scriptEmpty = false;
    d->fetchJob = ZManageSieve::SieveJob::get(d->scriptUrl);
    connect(d->fetchJob, &ZManageSieve::SieveJob::result, this, &ParseUserScriptJob::slotUserScriptFetched);
}

void ParseUserScriptJob::kill()
{
    endSilently(d->fetchJob);
}

void ParseUserScriptJob::slotUserScriptFetched(ZManageSieve::SieveJob *job, bool success, const QString &script, bool isActive)
{
    Q_UNUSED(isActive)
    d->fetchJob = nullptr;
    if (!success) {
        d->error = i18n("Retrieving the script failed.\nThe server responded:\n%1", job->errorString());
    } else if (script.isEmpty()) {
        // A script the server does not have arrives this way too.
        d->error = i18n("Script is empty. (%1)", ScriptUrl::name(d->scriptUrl));
        d->scriptEmpty = true;
    } else {
        bool ok = false;
        // An empty list with ok set is a valid result: the script includes no user script.
        const QStringList names = parsescript(script, ok);
        if (ok) {
            d->activeScriptList = names;
        } else {
            d->error = i18n("Script parsing error.");
        }
    }
    finish();
}

void ParseUserScriptJob::finish()
{
    // A receiver may delete the job in its slot; d can be read afterwards only while the guard
    // still holds.
    const QPointer<ParseUserScriptJob> guard(this);
    Q_EMIT finished(this);
    if (guard && d->autoDelete) {
        deleteLater();
    }
}

QStringList ParseUserScriptJob::activeScriptList() const
{
    return d->activeScriptList;
}

QString ParseUserScriptJob::error() const
{
    return d->error;
}

bool ParseUserScriptJob::scriptEmpty() const
{
    return d->scriptEmpty;
}

QStringList ParseUserScriptJob::parsescript(const QString &script, bool &ok)
{
    const QString xml = ParsingUtil::parseScript(script, ok);
    // The parser sets ok; on failure its XML is not looked at and the caller gets an empty list.
    return ok ? includedNames(xml) : QStringList();
}
