#pragma once

// What the benchmarks share: a generated script of a given size and a robust timer.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <functional>

namespace ZSieveBench
{
inline constexpr qsizetype kibibyte = 1024;
inline constexpr qsizetype mebibyte = 1024 * kibibyte;

// One rule in the form the graphical editor writes, with variations so that every kind of
// token appears: comments, string lists, tags, numbers with quantifiers, multi-line strings.
inline QByteArray rule(int n)
{
    const QByteArray i = QByteArray::number(n);
    QByteArray text = "# rule:[Rule " + i + "]\n#Sorts the mail of project " + i + ".\n";
    switch (n % 4) {
    case 0:
        text += "if anyof (header :contains \"subject\" [\"project-" + i + "\", \"ticket " + i + "\"], address :domain :is \"from\" \"example-" + i
            + ".org\")\n{\n    fileinto :copy \"INBOX.Projects." + i + "\";\n    addflag \"\\\\Flagged\";\n    stop;\n}\n";
        break;
    case 1:
        text += "if allof (size :over " + QByteArray::number(n % 900 + 100) + "K, not exists \"x-keep-" + i
            + "\") #large mail\n{\n    reject text:\nThe message is too large (rule " + i + ").\n..Please send a link instead.\n.\n;\n}\n";
        break;
    case 2:
        text += "if header :value \"ge\" :comparator \"i;ascii-numeric\" \"x-spam-score\" \"" + QByteArray::number(n % 10)
            + "\"\n{\n    fileinto \"INBOX.Spam\";\n} elsif envelope :localpart :is \"to\" \"user" + i + "\" {\n    set \"folder\" \"user" + i
            + "\";\n    fileinto \"INBOX.${folder}\";\n} else {\n    keep;\n}\n";
        break;
    default:
        text += "if body :text :contains [\"invoice " + i + "\", \"order " + i + "\"] /* accounting */\n{\n    redirect \"accounting" + i
            + "@example.com\";\n    discard;\n}\n";
        break;
    }
    return text + "\n";
}

inline QByteArray generatedScript(qsizetype size)
{
    QByteArray script = "require [\"fileinto\", \"imap4flags\", \"envelope\", \"body\", \"relational\", \"comparator-i;ascii-numeric\", "
                        "\"variables\", \"copy\", \"reject\"];\n\n";
    for (int n = 0;; ++n) {
        const QByteArray next = rule(n);
        if (script.size() + next.size() > size - 2) {
            break;
        }
        script += next;
    }
    // Pad to the exact size with one comment line.
    script += '#' + QByteArray(size - script.size() - 2, '-') + '\n';
    return script;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Seconds of a single run.
inline double once(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

// Seconds of one run, the median of several runs that together take about a second. When
// given, prepare runs before each run outside the measured time.
inline double timed(const std::function<void()> &run, const std::function<void()> &prepare = {})
{
    QList<double> seconds;
    QElapsedTimer total;
    total.start();
    while (seconds.size() < 5 || (total.elapsed() < 1000 && seconds.size() < 200)) {
        if (prepare) {
            prepare();
        }
        seconds << once(run);
    }
    return median(seconds);
}

}
