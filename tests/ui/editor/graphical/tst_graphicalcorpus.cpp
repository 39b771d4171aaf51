/*
 * Loads each valid script of a corpus into the graphical editor and compares what the editor
 * writes back with the original. A script first has to pass the parser and sievec; then the widget
 * either reports a loss, which is accepted, or its composed script has to compile, keep the
 * comment lines and act the same on the sample mails. Differences are gathered over the whole
 * corpus and fail the test together at the end. Without the corpus or the Sieve tools the test
 * skips.
 */
#include "pagetestsupport.h"
#include "parsingutil.h"
#include "sieveeditorgraphicalmodewidget.h"
#include "sievetools.h"
#include "testdata.h"
#include "ztestmain.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>

using namespace ZSieveUi;

namespace
{
// Everything the rule catalogue can offer, so that only what the rows cannot hold is a loss.
const QStringList kServer{QStringLiteral("fileinto"),   QStringLiteral("reject"),    QStringLiteral("ereject"),     QStringLiteral("envelope"),  QStringLiteral("body"),      QStringLiteral("imap4flags"), QStringLiteral("variables"),
                          QStringLiteral("foreverypart"), QStringLiteral("include"), QStringLiteral("mime"),        QStringLiteral("copy"),      QStringLiteral("subaddress"), QStringLiteral("relational"), QStringLiteral("date"),
                          QStringLiteral("index"),      QStringLiteral("mailbox"),   QStringLiteral("ihave"),       QStringLiteral("environment"), QStringLiteral("editheader"), QStringLiteral("spamtest"),  QStringLiteral("virustest"),
                          QStringLiteral("vacation"),   QStringLiteral("enotify"),   QStringLiteral("enclose"),     QStringLiteral("replace"),   QStringLiteral("extracttext"), QStringLiteral("regex"),     QStringLiteral("duplicate"),
                          QStringLiteral("comparator-i;ascii-numeric")};

// Each entry pairs a mail with the sieve-test arguments for its envelope. The -f and -r addresses
// match the From and To headers, so envelope and header tests see the same people. The second mail
// has a body of 120 * 1024 = 122880 bytes, which makes a test such as "size :over 100K" true for
// it and false for the other two.
const QList<QPair<QByteArray, QStringList>> &sampleMails()
{
    static const QList<QPair<QByteArray, QStringList>> mails{
        {"From: Alice <alice+lists@example.org>\r\nTo: bob@example.com\r\nSubject: Hello there\r\nDate: Mon, 7 Dec 2026 10:00:00 +0000\r\n"
         "List-Id: <dev.example.org>\r\n\r\nA short body.\r\n",
         {QStringLiteral("-f"), QStringLiteral("alice+lists@example.org"), QStringLiteral("-r"), QStringLiteral("bob@example.com")}},
        {"From: spam@bad.example\r\nTo: carol+work@example.com\r\nSubject: [SPAM] Buy now\r\nX-Spam-Flag: YES\r\nX-Spam-Score: 9\r\n"
         "Date: Sat, 1 Jan 2000 00:00:00 +0100\r\n\r\n" + QByteArray(120 * 1024, 'x') + "\r\n",
         {QStringLiteral("-f"), QStringLiteral("spam@bad.example"), QStringLiteral("-r"), QStringLiteral("carol+work@example.com")}},
        {"From: dave@example.net\r\nTo: list@example.org\r\nCc: eve@example.com\r\nSubject: Re: report\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nsee attachment\r\n--b\r\n"
         "Content-Type: application/zip; name=\"a.zip\"\r\nContent-Disposition: attachment; filename=\"a.zip\"\r\n\r\nUEsDBA==\r\n--b--\r\n",
         {QStringLiteral("-f"), QStringLiteral("dave@example.net"), QStringLiteral("-r"), QStringLiteral("list@example.org")}},
    };
    return mails;
}

// The lines of the comments of a parsed script, trimmed, rule-name lines left out. Lines, since
// a block comment comes back as a "#" comment per line.
QStringList commentLinesOf(const QString &script)
{
    // The parse result is not looked at here: corpus() has already parsed the original and
    // compiled the composed script before it calls this.
    bool parsed = false;
    QXmlStreamReader reader(ZSieveCore::ParsingUtil::parseScript(script, parsed));
    QStringList lines;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("comment")) {
            // Reads up to the comment's end tag, so the loop goes on behind it.
            const QStringList commentLines = reader.readElementText().split(u'\n');
            for (const QString &line : commentLines) {
                const QString text = line.trimmed();
                // The editor writes "# rule:[...]" lines of its own, which say nothing about
                // whether a comment of the original was kept.
                if (!text.isEmpty() && !text.startsWith(QStringLiteral("rule:"))) {
                    lines << text;
                }
            }
        }
    }
    return lines;
}

// The first comment line of before that after lacks (each line of after counts once).
QString lostComment(const QStringList &before, QStringList after)
{
    // The list after is a copy, so removing from it is free of side effects. With "a", "a" before
    // and a single "a" after, the second "a" is returned. Order is not compared, and since
    // commentLinesOf leaves out empty lines, an empty result can only mean that nothing was lost.
    for (const QString &line : before) {
        if (!after.removeOne(line)) {
            return line;
        }
    }
    return {};
}

QString behaviour(const QString &script, const QStringList &extensions, const QByteArray &mail, const QStringList &arguments)
{
    QStringList all = arguments;
    if (!extensions.isEmpty()) {
        // The switches travel as a single argument, for example "+editheader +mime" after -x.
        all << QStringLiteral("-x") << extensions.join(u' ');
    }
    // The result is one string to compare, made of the actions and the implicit keep, so a script
    // that loses just its implicit keep still counts as different.
    const ZSieveTest::SieveTools::Run run = ZSieveTest::SieveTools::run(script.toUtf8(), mail, all);
    // A run that fails fails alike for both scripts, whatever line its message names.
    return run.ok ? QString(run.actions + QStringLiteral("|keep:") + run.implicitKeep) : QStringLiteral("failed");
}
}

class GraphicalCorpusTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every valid script either reports what it could not represent, or composes back into a
    // script that compiles and does the same on the sample mails.
    void corpus()
    {
        const QString directory = ZSieveTest::corpusDirectory();
        if (directory.isEmpty()) {
            ZSIEVE_SKIP(QStringLiteral("The Sieve corpus is not there (../shared/corpus or $ZSIEVE_CORPUS_DIR)"));
        }
        const QString missing = ZSieveTest::SieveTools::unavailableReason();
        if (!missing.isEmpty()) {
            ZSIEVE_SKIP(missing);
        }
        const QStringList files = QDir(directory + QStringLiteral("/valid")).entryList(QDir::Files, QDir::Name);
        // Without this an empty or absent "valid" directory would pass with nothing compared.
        QVERIFY(!files.isEmpty());
        // Each file ends up in exactly one of the first three counters; runsCompared counts mails,
        // not files.
        int full = 0;
        int lossReported = 0;
        int notJudged = 0;
        int runsCompared = 0;
        QStringList faults;
        for (const QString &file : files) {
            QFile input(directory + QStringLiteral("/valid/") + file);
            QVERIFY(input.open(QIODevice::ReadOnly));
            const QString original = QString::fromUtf8(input.readAll());
            bool parsed = false;
            const QString doc = ZSieveCore::ParsingUtil::parseScript(original, parsed);
            // Scripts the sievec here refuses (test-suite extensions and the like) cannot be judged.
            if (!parsed || !ZSieveTest::compileErrors(original, {}).isEmpty()) {
                ++notJudged;
                continue;
            }
            // A new widget for each file, so no rule of one script can reach the next.
            SieveEditorGraphicalModeWidget widget;
            // Has to come before loadScript, since the rows take what they offer from the
            // capabilities known when they are built.
            widget.setSieveCapabilities(kServer);
            QString error;
            widget.loadScript(doc, error);
            // A reported loss is an accepted outcome. Only a script that loads without an error
            // promises a faithful copy, so only that is compared below.
            if (!error.isEmpty()) {
                ++lossReported;
                continue;
            }
            ++full;
            const QString composed = widget.currentScript();
            // Compiled with the extensions the original needed switched on, no more.
            const QStringList extensions = ZSieveTest::switchedOnExtensions(original);
            QString compileErrors;
            if (!ZSieveTest::SieveTools::compile(composed.toUtf8(), extensions, &compileErrors)) {
                // Faults are collected instead of failing at once, so one run names every script
                // that differs. The cuts with left() keep long sievec output readable.
                faults << file + QStringLiteral(": composed script does not compile: ") + compileErrors.left(300);
                continue;
            }
            // No continue here: a script that lost a comment is still run, and may add a second
            // fault for its behaviour.
            if (const QString lost = lostComment(commentLinesOf(original), commentLinesOf(composed)); !lost.isEmpty()) {
                faults << file + QStringLiteral(": comment lost: ") + lost.left(80);
            }
            for (const auto &[mail, arguments] : sampleMails()) {
                const QString expected = behaviour(original, extensions, mail, arguments);
                const QString actual = behaviour(composed, extensions, mail, arguments);
                // Adds 1 when the original ran and 0 when it failed; the last check relies on
                // this.
                runsCompared += expected != QStringLiteral("failed");
                if (expected != actual) {
                    faults << file + QStringLiteral(": behaves differently: ") + expected.left(200) + QStringLiteral(" / ") + actual.left(200);
                    // One differing mail is enough, so a script adds at most one behaviour fault.
                    break;
                }
            }
        }
        qInfo().noquote() << QStringLiteral("%1 scripts loaded fully, %2 reported a loss, %3 could not be judged").arg(full).arg(lossReported).arg(notJudged);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Runs that fail compare equal whatever the scripts do: some must have run.
        QVERIFY2(full == 0 || runsCompared > 0, "sieve-test ran none of the scripts that loaded fully");
    }
};

ZSIEVE_TEST_GUI_MAIN(GraphicalCorpusTest)
#include "tst_graphicalcorpus.moc"
