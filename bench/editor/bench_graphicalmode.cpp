// Loads generated scripts of 100, 500 and 1000 named rules into the graphical mode widget and
// composes them back, offscreen, and prints each step in total and per rule beside the time of
// parsing the same text to its XML form. Goals: the 500-rule script parses, loads and composes in
// under 1 s, and the cost per rule stays about the same from 100 to 1000 rules (linear growth).
//   QT_QPA_PLATFORM=offscreen bench_graphicalmode [rules...]
#include "benchscript.h"

#include <parsingutil.h>
#include <sieveeditorgraphicalmodewidget.h>

#include <QApplication>

#include <cstdio>
#include <memory>

using namespace ZSieveBench;

namespace
{
// A rule of typical size in the form the rule list writes it: its name and description comments,
// one or two header or address tests, a commented action and a filing, redirect or stop.
QString graphicalRule(int n)
{
    const QString i = QString::number(n);
    QString text = QStringLiteral("# rule:[Rule %1]\n#Sorts the mail of project %1.\n").arg(i);
    switch (n % 3) {
    case 0:
        text += QStringLiteral("if header :contains \"subject\" \"project-%1\" {\n    #file it\n    fileinto \"INBOX.Projects.%1\";\n    stop;\n}\n").arg(i);
        break;
    case 1:
        text += QStringLiteral(
                    "if allof (address :domain :is \"from\" \"example-%1.org\", header :is \"x-list\" \"list%1\") {\n    #forward\n    redirect "
                    "\"team%1@example.com\";\n}\n")
                    .arg(i);
        break;
    default:
        text += QStringLiteral("if anyof (address :localpart :is \"to\" \"user%1\", header :contains \"cc\" \"user%1\") {\n    #copy\n    fileinto "
                               "\"INBOX.Users.%1\";\n    stop;\n}\n")
                    .arg(i);
        break;
    }
    return text + QLatin1Char('\n');
}

QString graphicalScript(int rules)
{
    QString script = QStringLiteral("require \"fileinto\";\n\n");
    for (int n = 0; n < rules; ++n) {
        script += graphicalRule(n);
    }
    return script;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Each size is shown as soon as it is measured; the large ones take a while.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("goal: 500 rules parse, load and compose in under 1000 ms; the per-rule cost stays flat from 100 to 1000 rules\n");
    std::printf("%6s %10s %10s %10s %10s %10s %10s %10s %14s\n", "rules", "parse ms", "load ms", "compose ms", "total ms", "parse us/r", "load us/r",
                "compose us/r", "(load+comp)/parse");
    // Sizes on the command line replace the default ones, for profiling one size alone.
    QList<int> sizes{100, 500, 1000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i) {
            sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
        }
    }
    for (const int rules : std::as_const(sizes)) {
        const QString script = graphicalScript(rules);
        bool parsed = false;
        QString xml;
        const double parse = timed([&] {
            xml = ZSieveCore::ParsingUtil::parseScript(script, parsed);
        });
        if (!parsed) {
            std::fprintf(stderr, "the generated script of %d rules does not parse\n", rules);
            return 1;
        }

        // One load is one fresh widget, as the editor does when it switches to graphical mode,
        // up to the point where the event loop has delivered what the load posted. The widget of
        // the run before is destroyed outside the measured time.
        std::unique_ptr<ZSieveUi::SieveEditorGraphicalModeWidget> widget;
        QString error;
        const double load = timed([&] {
            widget = std::make_unique<ZSieveUi::SieveEditorGraphicalModeWidget>();
            widget->setSieveCapabilities({QStringLiteral("fileinto")});
            error.clear();
            widget->loadScript(xml, error);
            QCoreApplication::sendPostedEvents();
        }, [&] {
            widget.reset();
        });
        if (!error.isEmpty()) {
            std::fprintf(stderr, "the script of %d rules did not load fully: %s\n", rules, qPrintable(error));
            return 1;
        }
        QString composed;
        const double compose = timed([&] {
            composed = widget->currentScript();
        });
        if (composed.count(QStringLiteral("# rule:[")) != rules) {
            std::fprintf(stderr, "the composed script of %d rules lost rules\n", rules);
            return 1;
        }
        const double total = parse + load + compose;
        std::printf("%6d %10.2f %10.2f %10.2f %10.2f %10.1f %10.1f %12.1f %14.2f\n", rules, parse * 1e3, load * 1e3, compose * 1e3, total * 1e3,
                    parse * 1e6 / rules, load * 1e6 / rules, compose * 1e6 / rules, (load + compose) / parse);
    }
    return 0;
}
