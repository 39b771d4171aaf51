// Opens a generated 1 MiB script in the script text control with highlighting on, types one
// character in its middle, and prints both times beside the time the parser takes for the same
// text. Goals: highlighting the whole document within 10 times the parse time, and a keystroke
// under 1/100 of highlighting the whole document. The Sieve rules alone show what the lexer-based
// colouring costs; the rest of a full highlight is the text document's own format bookkeeping.
// A whole highlight is a change of theme, which gives every coloured block new formats.
//   QT_QPA_PLATFORM=offscreen bench_highlighting
#include "benchscript.h"

#include <repository.h>
#include <sievetextedit.h>
#include <syntaxhighlighter.h>
#include <zsieveparser.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <cstdio>

using namespace ZSieveBench;

namespace
{
// The median of a few openings, each closed again untimed; the last one stays open.
double timedOpening(const std::function<void()> &open, const std::function<void()> &close)
{
    QList<double> seconds;
    for (int i = 0; i < 7; ++i) {
        if (i > 0) {
            close();
        }
        seconds << once(open);
    }
    return median(seconds);
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray script = generatedScript(mebibyte);
    const QString text = QString::fromUtf8(script);

    const auto parseOnce = [&] {
        ZSieve::Parser parser(script.constBegin(), script.constEnd());
        if (!parser.parse()) {
            std::fprintf(stderr, "the generated script does not parse\n");
        }
    };
    const double parse = timed(parseOnce);

    // The Sieve rules alone, line by line as a highlighter feeds them, without a document.
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    const ZSyntaxHighlighting::DefinitionRules *rules = ZSieveUi::sharedRepository()->definitionForName(QStringLiteral("Sieve")).rules();
    qsizetype pieces = 0;
    const double rulesOnly = timed([&] {
        int state = 0;
        for (QStringView line : lines) {
            state = rules->highlightLine(line, state, [&](qsizetype, qsizetype, ZSyntaxHighlighting::Theme::TextStyle) {
                ++pieces;
            });
        }
    });

    // Highlighting happens as the text arrives; one run is a fresh control. Closing the
    // previous one is not part of opening, so it happens between the timed runs.
    ZSieveUi::SieveTextEdit *kept = nullptr;
    const double open = timedOpening([&] {
        kept = new ZSieveUi::SieveTextEdit;
        kept->setPlainText(text);
    }, [&] {
        delete kept;
        kept = nullptr;
    });

    // The same opening in a plain control of the same font and wrapping, without a highlighter:
    // what building and laying out the document costs by itself.
    QPlainTextEdit *plain = nullptr;
    const double openPlain = timedOpening([&] {
        plain = new QPlainTextEdit;
        plain->setFont(kept->font());
        plain->setLineWrapMode(QPlainTextEdit::NoWrap);
        plain->setPlainText(text);
    }, [&] {
        delete plain;
        plain = nullptr;
    });

    // Colouring alone, without building the document: every block gets other formats, as when
    // the palette turns dark.
    ZSyntaxHighlighting::SyntaxHighlighter *highlighter = kept->highlighter();
    const ZSyntaxHighlighting::Theme themes[] = {ZSieveUi::sharedRepository()->defaultTheme(ZSyntaxHighlighting::Repository::DarkTheme),
                                                 ZSieveUi::sharedRepository()->defaultTheme(ZSyntaxHighlighting::Repository::LightTheme)};
    int next = 0;
    const auto highlightOnce = [&] {
        highlighter->setTheme(themes[next]);
        next = 1 - next;
    };
    const double highlight = timed(highlightOnce);
    // The same pass when every format is already right: only the rules run and are compared.
    const double unchanged = timed([&] {
        highlighter->rehighlight();
    });

    // A character that changes no block's end state: only its own block is coloured again.
    QTextCursor cursor(kept->document()->findBlockByNumber(kept->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    bool insert = true;
    const double keystroke = timed([&] {
        if (insert) {
            cursor.insertText(QStringLiteral("x"));
        } else {
            cursor.deletePreviousChar();
        }
        insert = !insert;
    });

    // The load of a shared machine drifts between measurements a second apart, so the goal is
    // also measured in rounds: one highlight against the fastest of three parses just before
    // it. The median round decides; the spread shows how steady the machine was.
    QList<double> rounds;
    QElapsedTimer roundsTimer;
    roundsTimer.start();
    while (rounds.size() < 7 || (roundsTimer.elapsed() < 3000 && rounds.size() < 51)) {
        double fastestParse = once(parseOnce);
        for (int i = 0; i < 2; ++i) {
            fastestParse = std::min(fastestParse, once(parseOnce));
        }
        rounds << once(highlightOnce) / fastestParse;
    }
    delete kept;
    std::sort(rounds.begin(), rounds.end());
    const double highlightRatio = median(rounds);
    const double keystrokeRatio = keystroke / highlight;
    std::printf("script: %lld bytes, %d lines\n", static_cast<long long>(script.size()), int(text.count(QLatin1Char('\n'))));
    std::printf("parse:                %8.2f ms\n", parse * 1e3);
    std::printf("Sieve rules alone:    %8.2f ms  (%.2f x parse)\n", rulesOnly * 1e3, rulesOnly / parse);
    std::printf("open and highlight:   %8.2f ms  (%.2f x parse; builds the document too)\n", open * 1e3, open / parse);
    std::printf("open, no highlighter: %8.2f ms  (%.2f x parse; the highlighter adds %.2f x parse)\n",
                openPlain * 1e3,
                openPlain / parse,
                (open - openPlain) / parse);
    std::printf("highlight, unchanged: %8.2f ms  (%.2f x parse)\n", unchanged * 1e3, unchanged / parse);
    std::printf("highlight:            %8.2f ms  (%.2f x parse)\n", highlight * 1e3, highlight / parse);
    std::printf("one keystroke:        %8.4f ms  (%.5f x highlight)\n", keystroke * 1e3, keystrokeRatio);
    std::printf("goal 1, highlight <= 10 x parse:      %.2f  %s  (median of %d rounds, %.2f to %.2f)\n",
                highlightRatio,
                highlightRatio <= 10 ? "met" : "NOT met",
                int(rounds.size()),
                rounds.constFirst(),
                rounds.constLast());
    std::printf("goal 2, keystroke < 0.01 x highlight: %.5f  %s\n", keystrokeRatio, keystrokeRatio < 0.01 ? "met" : "NOT met");
    return 0;
}
