// Measures the parser's throughput on generated scripts of 256 KiB, 1 MiB and 4 MiB and on the
// third-party corpus, parsing alone and into the script XML form, and times Pigeonhole's sievec
// compiling the same 1 MiB script as a whole process for comparison.
//   bench_parser [corpus directory]     (default: $ZSIEVE_CORPUS_DIR or ../shared/corpus)
#include "benchscript.h"
#include "xmlprintingscriptbuilder.h"

#include <zsieveparser.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace ZSieveBench;

namespace
{
bool parseOnly(const QByteArray &script)
{
    ZSieve::Parser parser(script.constBegin(), script.constEnd());
    return parser.parse();
}

bool parseToXml(const QByteArray &script)
{
    ZSieve::Parser parser(script.constBegin(), script.constEnd());
    ZSieveCore::XMLPrintingScriptBuilder builder;
    parser.setScriptBuilder(&builder);
    return parser.parse() && !builder.result().isEmpty();
}

double megabytesPerSecond(qsizetype bytes, double seconds)
{
    return bytes / 1e6 / seconds;
}

void print(const char *format, auto... arguments)
{
    std::printf(format, arguments...);
    std::fflush(stdout);
}

// Wall time of sievec compiling the script, as a whole process; negative when it cannot run.
double sievecSeconds(const QByteArray &script, QString &problem)
{
    const QString sievec = QStandardPaths::findExecutable(QStringLiteral("sievec"));
    if (sievec.isEmpty()) {
        problem = QStringLiteral("sievec is not on the search path");
        return -1;
    }
    QTemporaryDir directory;
    const QString scriptPath = directory.filePath(QStringLiteral("generated.sieve"));
    QFile file(scriptPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) {
        problem = QStringLiteral("cannot write ") + scriptPath;
        return -1;
    }
    file.close();
    // The output goes to a throwaway file: sievec replaces its output file by renaming.
    const QString output = directory.filePath(QStringLiteral("generated.svbin"));
    QList<double> seconds;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer timer;
        timer.start();
        process.start(sievec, {scriptPath, output});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            problem = QStringLiteral("sievec failed: ") + QString::fromLocal8Bit(process.readAll()).trimmed();
            process.kill();
            process.waitForFinished();
            return -1;
        }
        seconds << timer.nsecsElapsed() / 1e9;
    }
    return median(seconds);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    print("%-28s %10s %12s %10s %12s %10s\n", "input", "bytes", "parse ms", "MB/s", "to XML ms", "MB/s");
    const QList<qsizetype> sizes{256 * kibibyte, mebibyte, 4 * mebibyte};
    QByteArray oneMebibyte;
    double parseOneMebibyte = 0;
    double xmlOneMebibyte = 0;
    for (qsizetype size : sizes) {
        const QByteArray script = generatedScript(size);
        if (!parseOnly(script) || !parseToXml(script)) {
            print("the generated script of %lld bytes does not parse\n", static_cast<long long>(size));
            return 1;
        }
        const double parse = timed([&] {
            parseOnly(script);
        });
        const double xml = timed([&] {
            parseToXml(script);
        });
        const QByteArray name = "generated " + QByteArray::number(size / kibibyte) + " KiB";
        print("%-28s %10lld %12.2f %10.1f %12.2f %10.1f\n",
              name.constData(),
              static_cast<long long>(script.size()),
              parse * 1e3,
              megabytesPerSecond(script.size(), parse),
              xml * 1e3,
              megabytesPerSecond(script.size(), xml));
        if (size == mebibyte) {
            oneMebibyte = script;
            parseOneMebibyte = parse;
            xmlOneMebibyte = xml;
        }
    }

    QString corpus = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("ZSIEVE_CORPUS_DIR");
    if (corpus.isEmpty()) {
        corpus = QStringLiteral(ZSIEVE_SOURCE_DIR "/../shared/corpus");
    }
    QList<QByteArray> corpusFiles;
    qsizetype corpusBytes = 0;
    for (const QString &folder : {QStringLiteral("valid"), QStringLiteral("semantic-errors"), QStringLiteral("invalid")}) {
        QDirIterator it(corpus + u'/' + folder, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) {
                corpusFiles << file.readAll();
                corpusBytes += corpusFiles.last().size();
            }
        }
    }
    if (corpusFiles.isEmpty()) {
        print("%-28s not found in %s\n", "corpus", qPrintable(corpus));
    } else {
        const double parse = timed([&] {
            for (const QByteArray &script : std::as_const(corpusFiles)) {
                parseOnly(script);
            }
        });
        const double xml = timed([&] {
            for (const QByteArray &script : std::as_const(corpusFiles)) {
                parseToXml(script);
            }
        });
        const QByteArray name = "corpus (" + QByteArray::number(corpusFiles.size()) + " files)";
        print("%-28s %10lld %12.2f %10.1f %12.2f %10.1f\n",
              name.constData(),
              static_cast<long long>(corpusBytes),
              parse * 1e3,
              megabytesPerSecond(corpusBytes, parse),
              xml * 1e3,
              megabytesPerSecond(corpusBytes, xml));
    }

    QString problem;
    const double sievec = sievecSeconds(oneMebibyte, problem);
    if (sievec < 0) {
        print("\nsievec on the 1 MiB script: %s\n", qPrintable(problem));
        return 0;
    }
    const double parseRatio = sievec / parseOneMebibyte;
    const double xmlRatio = sievec / xmlOneMebibyte;
    print("\nsievec compiling the 1 MiB script (whole process, median of 5): %.1f ms (%.1f MB/s)\n", sievec * 1e3, megabytesPerSecond(oneMebibyte.size(), sievec));
    print("parsing is %.1f times faster (goal 10: %s), parsing into XML %.1f times (goal 3: %s)\n",
          parseRatio,
          parseRatio >= 10 ? "met" : "MISSED",
          xmlRatio,
          xmlRatio >= 3 ? "met" : "MISSED");
    return 0;
}
