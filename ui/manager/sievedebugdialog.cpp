/*
 * Builds a text report on the Sieve support of the usable IMAP accounts. The constructor queues
 * the account identifiers; slotDiagNextAccount() looks up the first one and lists its scripts,
 * slotGetScriptList() writes the listing, and slotDiagNextScript() and slotGetScript() then
 * alternate until the account's scripts are used up. An account stays at the head of the queue
 * until it is finished, since the script steps read its identifier from there. One timer limits
 * the steps, and the next script or account is posted through a zero timer, so that it starts from
 * the event loop rather than inside a job's signal.
 */
#include "sievedebugdialog.h"
#include "zsieveui_debug.h"

#include "findaccountinfojob.h"
#include "sievejob.h"
#include "sieveimapinstance.h"
#include "sievetextedit.h"
#include "util.h"

#include "definition.h"
#include "plaintexteditor.h"
#include "plaintexteditorwidget.h"
#include "repository.h"
#include "syntaxhighlighter.h"
#include "zlocalizedstring.h"
#include "zwindowstatesaver.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace ZSieveUi;

namespace
{
const QString ruleLine = QString(60, QLatin1Char('-'));
constexpr int defaultTimeLimit = 30000;
}

class ZSieveUi::SieveDebugDialogPrivate
{
public:
    // A QPointer, so that a job that has been deleted reads as null here and is not killed
    // afterwards.
    QPointer<ZManageSieve::SieveJob> sieveJob;
    // The lookup in progress; deleted when its step times out, so that its answer, when it
    // comes, neither reaches the report nor takes a password meant for a later account.
    QPointer<ZSieveCore::FindAccountInfoJob> lookup;
    QUrl url;
    ZSieveCore::SieveImapPasswordProvider *passwordProvider = nullptr;
    ScribaEditor::PlainTextEditorWidget *edit = nullptr;
    QStringList resourceIdentifiers;
    // Names from the current account's listing still to be fetched; empty again before the next
    // account starts.
    QStringList scriptsToFetch;
    QTimer *timer = nullptr;
    int timeLimit = defaultTimeLimit;

    // appendPlainText() starts a new paragraph for the piece, so a line feed at its end shows as
    // an empty line: "a\n" followed by "b" reads as a, an empty line, b.
    void append(const QString &piece)
    {
        edit->editor()->appendPlainText(piece);
    }
};

SieveDebugDialog::SieveDebugDialog(ZSieveCore::SieveImapPasswordProvider *provider, QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<SieveDebugDialogPrivate>())
{
    d->passwordProvider = provider;
    setWindowTitle(i18nc("@title:window", "Sieve Diagnostics"));
    auto mainLayout = new QVBoxLayout(this);

    // Instances marked unusable are left out here as everywhere else.
    const QList<ZSieveCore::SieveImapInstance> instances = ZSieveCore::Util::sieveImapInstances();
    for (const ZSieveCore::SieveImapInstance &instance : instances) {
        if (instance.status() != ZSieveCore::SieveImapInstance::Unusable) {
            d->resourceIdentifiers.append(instance.identifier());
        }
    }

    d->edit = new ScribaEditor::PlainTextEditorWidget(this);
    d->edit->setObjectName(QStringLiteral("edit"));
    d->edit->setReadOnly(true);
    const ZSyntaxHighlighting::Definition definition = sharedRepository()->definitionForName(QStringLiteral("Sieve"));
    // A missing definition is only logged; the report is built all the same.
    if (!definition.isValid()) {
        qCWarning(ZSIEVEUI_LOG) << "Invalid definition name";
    }
    auto highlighter = new ZSyntaxHighlighting::SyntaxHighlighter(d->edit->editor()->document());
    highlighter->setTheme(defaultThemeForPalette(palette()));
    highlighter->setDefinition(definition);

    auto buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("buttonbox"));
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SieveDebugDialog::reject);
    mainLayout->addWidget(d->edit);
    mainLayout->addWidget(buttonBox);

    if (d->resourceIdentifiers.isEmpty()) {
        d->edit->setPlainText(i18n("No IMAP resource found."));
    } else {
        d->edit->setPlainText(i18n("Collecting diagnostic information about Sieve support…\n\n"));
        // Starting from the event loop lets the constructor return first, so a setTimeLimit()
        // called right after it already counts for the first account.
        QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextAccount);
    }
    new ZWindowStateSaver(this, QStringLiteral("SieveDebugDialog"), QSize(640, 480));
}

SieveDebugDialog::~SieveDebugDialog()
{
    if (d->sieveJob) {
        d->sieveJob->kill(ZJob::SilentKill);
        d->sieveJob = nullptr;
    }
}

void SieveDebugDialog::setTimeLimit(int milliseconds)
{
    d->timeLimit = milliseconds;
}

QString SieveDebugDialog::reportText() const
{
    return d->edit->toPlainText();
}

void SieveDebugDialog::slotDiagNextAccount()
{
    if (d->resourceIdentifiers.isEmpty()) {
        return;
    }
    if (!d->timer) {
        d->timer = new QTimer(this);
        d->timer->setSingleShot(true);
        connect(d->timer, &QTimer::timeout, this, &SieveDebugDialog::slotShutDownJob);
    }
    // Covers the lookup and the listing together: the lambda below does not restart it when it
    // goes from one to the other.
    d->timer->start(d->timeLimit);

    const QString identifier = d->resourceIdentifiers.constFirst();
    d->append(i18n("Collecting data for account '%1'…\n", identifier));
    d->append(ruleLine + QLatin1Char('\n'));

    auto job = new ZSieveCore::FindAccountInfoJob(this);
    d->lookup = job;
    connect(job, &ZSieveCore::FindAccountInfoJob::findAccountInfoFinished, this, [this](const ZSieveCore::Util::AccountInfo &info) {
        d->lookup = nullptr;
        if (info.url.isValid()) {
            d->url = info.url;
            d->sieveJob = ZManageSieve::SieveJob::list(info.url);
            connect(d->sieveJob, &ZManageSieve::SieveJob::gotList, this, &SieveDebugDialog::slotGetScriptList);
        } else {
            // Without the stop, the timer would still fire after the last account, and
            // slotShutDownJob() would take an identifier from an empty list.
            d->timer->stop();
            d->append(i18n("(Account does not support Sieve)\n\n"));
            d->resourceIdentifiers.removeFirst();
            QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextAccount);
        }
    });
    job->setIdentifier(identifier);
    job->setProvider(d->passwordProvider);
    job->start();
}

void SieveDebugDialog::slotGetScriptList(ZManageSieve::SieveJob *job, bool success, const QStringList &scriptList, const QString &activeScript)
{
    d->timer->stop();
    qCDebug(ZSIEVEUI_LOG) << "list success" << success << scriptList.join(QLatin1Char(',')) << activeScript;
    // The job has answered, so neither the destructor nor a timeout may kill it any more; the
    // parameter still gives access to its error text and capabilities.
    d->sieveJob = nullptr;
    if (!success) {
        // Whatever names a failed listing holds are no listing: a refused login must not
        // read as an account without scripts.
        d->append(i18n("Listing the scripts failed.\n%1\n\n", job->errorString()));
        d->resourceIdentifiers.removeFirst();
        QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextAccount);
        return;
    }

    d->append(i18n("Sieve capabilities:\n"));
    const QStringList capabilities = job->sieveCapabilities();
    if (capabilities.isEmpty()) {
        d->append(i18n("(No special capabilities available)"));
    } else {
        for (const QString &capability : capabilities) {
            d->append(QStringLiteral("* ") + capability + QLatin1Char('\n'));
        }
        d->append(QStringLiteral("\n"));
    }

    d->append(i18n("Available Sieve scripts:\n"));
    // An empty listing leaves scriptsToFetch empty, so slotDiagNextScript() goes straight on to
    // the next account.
    if (scriptList.isEmpty()) {
        d->append(i18n("(No Sieve scripts available on this server)\n\n"));
    } else {
        d->scriptsToFetch = scriptList;
        for (const QString &script : scriptList) {
            d->append(QStringLiteral("* ") + script + QLatin1Char('\n'));
        }
        d->append(QStringLiteral("\n"));
        d->append(i18n("Active script: '%1'\n\n", activeScript));
    }
    QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextScript);
}

// Takes the scripts in the order of the listing. For a listing of two it runs three times: twice
// to fetch a script, and once more to drop the account and move on.
void SieveDebugDialog::slotDiagNextScript()
{
    if (d->scriptsToFetch.isEmpty()) {
        d->scriptsToFetch.clear();
        if (!d->resourceIdentifiers.isEmpty()) {
            d->resourceIdentifiers.removeFirst();
        }
        QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextAccount);
        return;
    }
    const QString scriptName = d->scriptsToFetch.takeFirst();
    d->append(i18n("Contents of script '%1':\n", scriptName));
    // A script's lookup and fetch are held to the same limit as the listing: a provider or a
    // server that stops answering must not stall the report.
    d->timer->start(d->timeLimit);

    auto job = new ZSieveCore::FindAccountInfoJob(this);
    d->lookup = job;
    connect(job, &ZSieveCore::FindAccountInfoJob::findAccountInfoFinished, this, [this, scriptName](const ZSieveCore::Util::AccountInfo &info) {
        d->lookup = nullptr;
        d->url = info.url.adjusted(QUrl::RemoveFilename);
        // Both halves of the path are in decoded form, and DecodedMode takes a percent sign
        // literally: a script named "a%20b" is asked for under that very name and not as "a b".
        d->url.setPath(d->url.path(QUrl::FullyDecoded) + QLatin1Char('/') + scriptName, QUrl::DecodedMode);
        d->sieveJob = ZManageSieve::SieveJob::get(d->url);
        connect(d->sieveJob, &ZManageSieve::SieveJob::gotScript, this, &SieveDebugDialog::slotGetScript);
    });
    job->setIdentifier(d->resourceIdentifiers.constFirst());
    job->setProvider(d->passwordProvider);
    job->start();
}

void SieveDebugDialog::slotGetScript(ZManageSieve::SieveJob *job, bool success, const QString &script, bool active)
{
    d->timer->stop();
    qCDebug(ZSIEVEUI_LOG) << "get success" << success << "active" << active << script;
    d->sieveJob = nullptr;
    // A script that cannot be fetched does not end the account: the server's error goes into the
    // report and the next script is tried.
    if (!success) {
        d->append(i18n("Retrieving the script failed.\nThe server responded:\n%1", job->errorString()));
    } else if (script.isEmpty()) {
        d->append(i18n("(This script is empty)\n\n"));
    } else {
        d->append(ruleLine + QLatin1Char('\n') + script + QLatin1Char('\n') + ruleLine + QStringLiteral("\n\n"));
    }
    QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextScript);
}

// Gives up the whole account, not just the step that ran out of time: the names still waiting in
// scriptsToFetch are dropped and the next account is tried.
void SieveDebugDialog::slotShutDownJob()
{
    if (d->sieveJob) {
        // Disconnected before the kill, so that nothing the job still emits reaches the slots here
        // and moves the walk on a second time.
        disconnect(d->sieveJob, nullptr, this, nullptr);
        d->sieveJob->kill(ZJob::SilentKill);
        d->sieveJob = nullptr;
    }
    delete d->lookup;
    d->scriptsToFetch.clear();
    d->append(i18n("Unable to get the info\n\n"));
    // The timer runs only while the first identifier is being worked on, so the list is not empty
    // here.
    d->resourceIdentifiers.removeFirst();
    QTimer::singleShot(0, this, &SieveDebugDialog::slotDiagNextAccount);
}
