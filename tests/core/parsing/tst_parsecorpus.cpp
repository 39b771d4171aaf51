#include "callbackordercheck.h"
#include "zskip.h"
#include "parsingutil.h"
#include "sievescriptwriter.h"
#include "multiscriptbuilder.h"
#include "testdata.h"
#include "xmlprintingscriptbuilder.h"
#include "ztestmain.h"

#include <zsieveerror.h>
#include <zsieveparser.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace
{
struct Parsed {
    bool ok = false;
    QString xml;
    QString rewritten;
    ZSieve::Error error;
    QString orderProblem;
};

Parsed parse(const QByteArray &script)
{
    ZSieveCore::XMLPrintingScriptBuilder xml;
    SieveScriptWriter writer;
    CallbackOrderCheck order;
    ZSieveExt::MultiScriptBuilder all({&xml, &writer, &order});
    ZSieve::Parser parser(script.constBegin(), script.constEnd());
    parser.setScriptBuilder(&all);
    Parsed parsed;
    parsed.ok = parser.parse();
    order.checkOutcome(parsed.ok, int(script.count('\n')));
    parsed.xml = xml.result();
    parsed.rewritten = writer.script();
    parsed.error = parser.error();
    parsed.orderProblem = order.problem();
    return parsed;
}

// Pigeonhole's sievec stops at limits of its own that are not part of the grammar, and our
// parser does not share them; for these files our first error is the first real syntax error.
// Lines count from 1, as in MANIFEST.tsv.
const QHash<QString, int> firstErrorBeyondSievecLimits = {
    // sievec: "too many arguments for command 'frop'" on line 10; the garbage argument "$$$"
    // on line 15 is the first error of the grammar.
    {QStringLiteral("invalid/pigeonhole__tests__compile__errors__parser.sieve"), 15},
};
}

class ParseCorpusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void corpus_data()
    {
        const QString directory = ZSieveTest::corpusDirectory();
        if (directory.isEmpty()) {
            ZSIEVE_SKIP(QStringLiteral("The Sieve corpus is not there (../shared/corpus or $ZSIEVE_CORPUS_DIR)"));
        }
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("sievecLine");

        QFile manifest(directory + QStringLiteral("/MANIFEST.tsv"));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(manifest.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(rows.size() > 1);
        const QStringList header = rows.first().split(u'\t');
        const auto fileColumn = header.indexOf(QStringLiteral("file"));
        const auto expectedColumn = header.indexOf(QStringLiteral("expected"));
        const auto errorColumn = header.indexOf(QStringLiteral("sievec_first_error"));
        const auto noteColumn = header.indexOf(QStringLiteral("note"));
        QVERIFY(fileColumn >= 0 && expectedColumn >= 0 && errorColumn >= 0 && noteColumn >= 0);

        static const QRegularExpression linePattern(QStringLiteral("^line (\\d+):"));
        QSet<QString> listed;
        for (const QString &row : rows.mid(1)) {
            const QStringList cells = row.split(u'\t');
            QVERIFY2(cells.size() == header.size(), qPrintable(row));
            const QString file = cells.at(fileColumn);
            listed.insert(file);
            int sievecLine = 0;
            if (cells.at(expectedColumn) == QStringLiteral("syntax-error")) {
                const QRegularExpressionMatch match = linePattern.match(cells.at(errorColumn));
                sievecLine = match.hasMatch() ? match.captured(1).toInt() : 0;
                // Where sievec's only complaints are its implementation limits, the one it meets
                // first in these files is the number beyond 64 bits, which is an error for us too.
                if (cells.at(noteColumn).startsWith(QStringLiteral("only implementation limits"))) {
                    QVERIFY2(cells.at(errorColumn).contains(QStringLiteral("number exceeds integer limits")), qPrintable(file));
                }
                sievecLine = firstErrorBeyondSievecLimits.value(file, sievecLine);
            }
            QTest::newRow(qPrintable(file)) << directory + u'/' + file << cells.at(expectedColumn) << sievecLine;
        }

        // Nothing in the corpus is left out of the manifest, and so out of the test.
        for (const QString &folder : {QStringLiteral("valid"), QStringLiteral("semantic-errors"), QStringLiteral("invalid")}) {
            const QStringList files = QDir(directory + u'/' + folder).entryList(QDir::Files);
            QVERIFY(!files.isEmpty());
            for (const QString &name : files) {
                QVERIFY2(listed.contains(folder + u'/' + name), qPrintable(name));
            }
        }
    }

    void corpus()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QFETCH(int, sievecLine);

        // Byte-exact: CRLF, missing final line breaks and odd bytes stay as they are.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray script = file.readAll();
        const Parsed parsed = parse(script);
        QCOMPARE(parsed.orderProblem, QString());

        if (expected == QStringLiteral("syntax-error")) {
            QVERIFY2(!parsed.ok, "a syntax error went unnoticed");
            if (sievecLine > 0) {
                // Our lines count from 0, sievec's from 1.
                QVERIFY2(parsed.error.line() + 1 == sievecLine, qPrintable(parsed.error.asString()));
            }
            return;
        }

        QVERIFY2(parsed.ok, qPrintable(parsed.error.asString()));
        QVERIFY(!parsed.xml.isEmpty());

        // The script written back from the callbacks reads as the same XML.
        const Parsed again = parse(parsed.rewritten.toUtf8());
        QVERIFY2(again.ok, qPrintable(again.error.asString() + QStringLiteral("\n") + parsed.rewritten));
        QCOMPARE(again.xml, parsed.xml);

        // Through the QString interface the XML is the same.
        bool result = false;
        QCOMPARE(ZSieveCore::ParsingUtil::parseScript(QString::fromUtf8(script), result), parsed.xml);
        QVERIFY(result);
    }
};

ZSIEVE_TEST_MAIN(ParseCorpusTest)

#include "tst_parsecorpus.moc"
