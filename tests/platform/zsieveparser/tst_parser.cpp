/*
 * Runs scripts through ZSieve::Parser and compares what it reports with tables of expected
 * results. TraceBuilder turns the callbacks into one line of words, while CallbackOrderCheck
 * watches the same parse for callbacks in the wrong order. The helper parse() wires both to one
 * parser and gathers trace, error and order problem in an Outcome, which most tests then compare.
 * The tests of reported ranges use a parser directly, because they need its position during a
 * callback or after a failure. Further tests cover the nesting limit, the order checker itself and
 * a parser without any builder.
 */
#include "callbackordercheck.h"
#include "multiscriptbuilder.h"
#include "ztestmain.h"

#include <zsieveerror.h>
#include <zsieveparser.h>
#include <zsievescriptbuilder.h>

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using ZSieve::Error;

namespace
{
// Writes every callback as a short word, so that a whole parse reads as one line:
// cmd(name,line) end(line) test(name) /test ( ) {line }line [ ] :tag n<value><quantifier>
// s"string" e"list entry" (S and E for multi-line ones, #comment behind an embedded comment)
// #"hash comment" /*"bracket comment"*/ LF ERROR FINISHED.
class TraceBuilder : public ZSieve::ScriptBuilder
{
public:
    // One word per callback, in order of arrival; the tests join them with blanks.
    QStringList trace;
    // Stays without an error until error() is called, which parse() uses to tell whether there is
    // anything to compare.
    Error lastError;
    // When set, every word is followed by "@[bytes]": what the parser says the callback reports.
    const ZSieve::Parser *ranges = nullptr;
    // Must hold the bytes the parser was given whenever ranges is set, since the reported offsets
    // are applied to it.
    QByteArray script;

    void add(const QString &word)
    {
        if (!ranges) {
            trace << word;
            return;
        }
        const ZSieve::SourceRange range = ranges->reportedRange();
        // Cut as bytes first and decoded afterwards, because the range counts bytes: "é" is two of
        // them but one QChar.
        QString text = QString::fromUtf8(script.mid(range.begin, range.size()));
        // Line breaks are spelled out, so the trace stays on one line and CRLF can be told from
        // LF.
        text.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
        trace << word + QStringLiteral("@[") + text + QStringLiteral("]");
    }

    // Just line feeds are spelled out. Quotes and backslashes stand as they are, so the value a"b
    // is shown with three quotes, and the expected traces must be written that way.
    static QString shown(const QString &text)
    {
        QString result = text;
        result.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
        return QStringLiteral("\"") + result + QStringLiteral("\"");
    }
    void string(QChar kind, const QString &value, bool multiLine, const QString &comment)
    {
        // An upper-case letter marks a multi-line string, so s and S, or e and E, tell the two
        // notations apart in a trace.
        QString word = multiLine ? kind.toUpper() : kind;
        word += shown(value);
        // An empty embedded comment looks the same as none in the trace.
        if (!comment.isEmpty()) {
            word += QStringLiteral("#") + shown(comment);
        }
        add(word);
    }

    void taggedArgument(const QString &tag) override
    {
        add(QStringLiteral(":") + tag);
    }
    void stringArgument(const QString &value, bool multiLine, const QString &comment) override
    {
        string(u's', value, multiLine, comment);
    }
    void numberArgument(quint64 number, char quantifier) override
    {
        // The number is written as received, with the quantifier already multiplied in: "1k" gives
        // n1024K. A quantifier of 0 adds no letter.
        add(QStringLiteral("n") + QString::number(number) + (quantifier ? QString(QLatin1Char(quantifier)) : QString()));
    }
    void stringListArgumentStart() override
    {
        add(QStringLiteral("["));
    }
    void stringListEntry(const QString &value, bool multiLine, const QString &comment) override
    {
        string(u'e', value, multiLine, comment);
    }
    void stringListArgumentEnd() override
    {
        add(QStringLiteral("]"));
    }
    void commandStart(const QString &identifier, int line) override
    {
        add(QStringLiteral("cmd(%1,%2)").arg(identifier).arg(line));
    }
    void commandEnd(int line) override
    {
        add(QStringLiteral("end(%1)").arg(line));
    }
    void testStart(const QString &identifier) override
    {
        add(QStringLiteral("test(%1)").arg(identifier));
    }
    void testEnd() override
    {
        add(QStringLiteral("/test"));
    }
    void testListStart() override
    {
        add(QStringLiteral("("));
    }
    void testListEnd() override
    {
        add(QStringLiteral(")"));
    }
    void blockStart(int line) override
    {
        add(QStringLiteral("{") + QString::number(line));
    }
    void blockEnd(int line) override
    {
        add(QStringLiteral("}") + QString::number(line));
    }
    void hashComment(const QString &comment) override
    {
        add(QStringLiteral("#") + shown(comment));
    }
    void bracketComment(const QString &comment) override
    {
        add(QStringLiteral("/*") + shown(comment) + QStringLiteral("*/"));
    }
    void lineFeed() override
    {
        add(QStringLiteral("LF"));
    }
    void error(const Error &error) override
    {
        // Kept as a copy, so that parse() can compare it with what the parser returns afterwards.
        lastError = error;
        add(QStringLiteral("ERROR"));
    }
    void finished() override
    {
        add(QStringLiteral("FINISHED"));
    }
};

// What one parse left behind. An empty orderProblem means that the checker found no fault; a
// default-made Outcome stands for a failed parse without an error.
struct Outcome {
    bool parsed = false;
    QString trace;
    Error error;
    QString orderProblem;
};

Outcome parse(const QByteArray &script)
{
    TraceBuilder trace;
    CallbackOrderCheck order;
    // Both builders see the same single parse, so a trace and an order problem always belong
    // together.
    ZSieveExt::MultiScriptBuilder both({&trace, &order});
    ZSieve::Parser parser(script.constBegin(), script.constEnd());
    // Has to come before parse(), or the checker would leave out the byte checks. The parser and
    // the script both outlive the checker's use of them.
    order.checkRangesOf(&parser, script);
    parser.setScriptBuilder(&both);
    Outcome outcome;
    outcome.parsed = parser.parse();
    // Line numbers start at 0, so the number of line feeds is also the number of the last line.
    order.checkOutcome(outcome.parsed, int(script.count('\n')));
    outcome.trace = trace.trace.join(u' ');
    outcome.error = parser.error();
    outcome.orderProblem = order.problem();
    // The error passed to the builder and the one kept by the parser must name the same place. A
    // difference replaces any order problem found before, and either makes the calling test fail.
    if (trace.lastError.isError() && (trace.lastError.line() != outcome.error.line() || trace.lastError.column() != outcome.error.column())) {
        outcome.orderProblem = QStringLiteral("the builder saw another error than error() returns");
    }
    return outcome;
}

// Wraps inner in depth pairs: "x {", "", "}" and 2 give "x {x {}}".
QByteArray nested(const QByteArray &open, const QByteArray &inner, const QByteArray &close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}
}

class ParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Scripts that must parse, each with its full trace. A trace lists the line feeds and comments
    // too, so it fixes not just which callbacks come but also inside which construct a comment
    // lands.
    void events_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("trace");

        QTest::newRow("empty script") << QByteArray() << QStringLiteral("FINISHED");
        QTest::newRow("command") << "keep;"_ba << QStringLiteral("cmd(keep,0) end(0) FINISHED");
        QTest::newRow("final line feed") << "keep;\n"_ba << QStringLiteral("cmd(keep,0) end(0) LF FINISHED");
        QTest::newRow("string argument") << "require \"fileinto\";"_ba << QStringLiteral("cmd(require,0) s\"fileinto\" end(0) FINISHED");
        QTest::newRow("arguments in order") << "fileinto :copy [\"a\", \"b\"] 10;"_ba
                                            << QStringLiteral("cmd(fileinto,0) :copy [ e\"a\" e\"b\" ] n10 end(0) FINISHED");
        // The values are multiplied out: 2M is 2 * 1048576 = 2097152 and 3g is 3 * 1073741824 =
        // 3221225472. A quantifier is kept even on 0, and a plain number has none.
        QTest::newRow("quantifiers applied, letters in upper case")
            << "size 1k 2M 3g 4 0K;"_ba << QStringLiteral("cmd(size,0) n1024K n2097152M n3221225472G n4 n0K end(0) FINISHED");
        // The first number is 2^64 - 1. The second is (2^34 - 1) * 2^30 = 2^64 - 2^30, the largest
        // multiple of G that fits into 64 bits.
        QTest::newRow("largest numbers") << "x 18446744073709551615 17179869183G;"_ba
                                         << QStringLiteral("cmd(x,0) n18446744073709551615 n18446744072635809792G end(0) FINISHED");
        QTest::newRow("test and block") << "if true { stop; }"_ba << QStringLiteral("cmd(if,0) test(true) /test {0 cmd(stop,0) end(0) }0 end(0) FINISHED");
        QTest::newRow("line numbers") << "if true\n{\nstop;\n}\n"_ba
                                      << QStringLiteral("cmd(if,0) test(true) LF /test {1 LF cmd(stop,2) end(2) LF }3 end(3) LF FINISHED");
        QTest::newRow("test list with nested tests")
            << "if anyof(not exists \"x\", size :over 1K) {}"_ba
            << QStringLiteral("cmd(if,0) test(anyof) ( test(not) test(exists) s\"x\" /test /test test(size) :over n1024K /test ) /test {0 }0 end(0) FINISHED");
        // Just the first identifier is a command. The others are tests, each nested in the one
        // before, so both end together at the semicolon.
        QTest::newRow("identifiers after arguments are tests") << "a b c;"_ba << QStringLiteral("cmd(a,0) test(b) test(c) /test /test end(0) FINISHED");
        QTest::newRow("test list as a command's argument")
            << "if (true, false) {}"_ba << QStringLiteral("cmd(if,0) ( test(true) /test test(false) /test ) {0 }0 end(0) FINISHED");
        // Whether an else belongs to an if is not a matter of the grammar, so the parser lets it
        // pass.
        QTest::newRow("grammar only: elsif and else without if")
            << "elsif true {} else {}"_ba << QStringLiteral("cmd(elsif,0) test(true) /test {0 }0 end(0) cmd(else,0) {0 }0 end(0) FINISHED");
        QTest::newRow("grammar only: unknown names") << "Frob_1 :x_2 \"y\";"_ba << QStringLiteral("cmd(Frob_1,0) :x_2 s\"y\" end(0) FINISHED");
        // A multi-line string needs the colon right behind the word; after a blank, ":x" is a tag.
        QTest::newRow("text followed by a blank is an identifier") << "text :x;"_ba << QStringLiteral("cmd(text,0) :x end(0) FINISHED");
        // The number takes the K, 100 * 1024 = 102400, and the B left over starts a test.
        QTest::newRow("a number ends before letters that are no quantifier")
            << "size 100KB;"_ba << QStringLiteral("cmd(size,0) n102400K test(B) /test end(0) FINISHED");

        // Where comments and line feeds arrive.
        QTest::newRow("comment after the semicolon follows the command")
            << "keep; # done\nstop;"_ba << QStringLiteral("cmd(keep,0) end(0) #\" done\" cmd(stop,1) end(1) FINISHED");
        QTest::newRow("comment before the semicolon is inside the command") << "keep # c\n;"_ba << QStringLiteral("cmd(keep,0) #\" c\" end(1) FINISHED");
        QTest::newRow("comment behind a test's arguments is inside the test")
            << "if header :is \"a\" \"b\" # why\n{}"_ba << QStringLiteral("cmd(if,0) test(header) :is s\"a\" s\"b\" #\" why\" /test {1 }1 end(1) FINISHED");
        QTest::newRow("comment after the closing brace follows the command")
            << "if true {} # c\n"_ba << QStringLiteral("cmd(if,0) test(true) /test {0 }0 end(0) #\" c\" FINISHED");
        // The comment before the comma belongs to the first test, and the one behind the comma to
        // the list.
        QTest::newRow("comments in a test list")
            << "if anyof(true # a\n, # b\nfalse) {}"_ba
            << QStringLiteral("cmd(if,0) test(anyof) ( test(true) #\" a\" /test #\" b\" test(false) /test ) /test {2 }2 end(2) FINISHED");
        QTest::newRow("comment behind a test list is inside its test")
            << "if anyof(true) /* x */ {}"_ba << QStringLiteral("cmd(if,0) test(anyof) ( test(true) /test ) /*\" x \"*/ /test {0 }0 end(0) FINISHED");
        QTest::newRow("comment in a string list") << "x [\"a\", # c\n\"b\"];"_ba << QStringLiteral("cmd(x,0) [ e\"a\" #\" c\" e\"b\" ] end(1) FINISHED");
        QTest::newRow("comment after a block's opening brace is inside the block")
            << "if true { # in\nstop; }"_ba << QStringLiteral("cmd(if,0) test(true) /test {0 #\" in\" cmd(stop,1) end(1) }1 end(1) FINISHED");
        QTest::newRow("CRLF: comment text without CR, one line feed per empty line")
            << "# one\r\n# two\r\n\r\nkeep;\r\n"_ba << QStringLiteral("#\" one\" #\" two\" LF cmd(keep,3) end(3) LF FINISHED");
        QTest::newRow("hash comment without final line break") << "keep; # end"_ba << QStringLiteral("cmd(keep,0) end(0) #\" end\" FINISHED");
        QTest::newRow("empty hash comments") << "#\n#"_ba << QStringLiteral("#\"\" #\"\" FINISHED");
        QTest::newRow("bracket comment across lines") << "/* a\r\n b */keep;"_ba << QStringLiteral("/*\" a\\n b \"*/ cmd(keep,1) end(1) FINISHED");
        // Just a star directly followed by a slash closes the comment; with a blank between them
        // both are text, as are extra stars.
        QTest::newRow("bracket comments with stars") << "/**/ /***/ /* * / **/"_ba << QStringLiteral("/*\"\"*/ /*\"*\"*/ /*\" * / *\"*/ FINISHED");
        QTest::newRow("lone carriage return is blank space") << "keep;\rstop;"_ba << QStringLiteral("cmd(keep,0) end(0) cmd(stop,0) end(0) FINISHED");

        // Strings.
        QTest::newRow("escapes resolved") << "x \"a\\\"b\\\\c\\d\";"_ba << QStringLiteral("cmd(x,0) s\"a\"b\\cd\" end(0) FINISHED");
        QTest::newRow("line breaks in a quoted string") << "x \"a\r\nb\nc\";"_ba << QStringLiteral("cmd(x,0) s\"a\\nb\\nc\" end(2) FINISHED");
        QTest::newRow("escaped line break") << "x \"a\\\nb\" \"c\\\r\nd\";"_ba << QStringLiteral("cmd(x,0) s\"a\\nb\" s\"c\\nd\" end(2) FINISHED");
        QTest::newRow("empty string") << "x \"\";"_ba << QStringLiteral("cmd(x,0) s\"\" end(0) FINISHED");
        // Leading double dots lose one dot: "..dot" becomes ".dot" and "..." becomes "..". The
        // line ".x" stays as it is. The break before the closing dot is not part of the value, so
        // the empty line leaves just one final line feed.
        QTest::newRow("multi-line string, dot-stuffed")
            << "x text:\nline 1\n..dot\n.x\n...\n\n.\n;"_ba << QStringLiteral("cmd(x,0) S\"line 1\\n.dot\\n.x\\n..\\n\" end(7) FINISHED");
        // Only a "." followed by another "." is stuffing; a line of ". x" keeps its dot.
        QTest::newRow("multi-line string, lone leading dots") << "x text:\n. Thanks\n.x\n.\n;"_ba << QStringLiteral("cmd(x,0) S\". Thanks\\n.x\" end(4) FINISHED");
        // The comment behind "text:" is handed over with the string instead of coming as a
        // callback of its own.
        QTest::newRow("multi-line string with CRLF and its comment")
            << "x text: \t# note\r\nA\r\n.\r\n;"_ba << QStringLiteral("cmd(x,0) S\"A\"#\" note\" end(3) FINISHED");
        // The keyword may be in upper case. With the closing dot on the first line the value is
        // empty.
        QTest::newRow("empty multi-line string") << "x TEXT:\n.\n;"_ba << QStringLiteral("cmd(x,0) S\"\" end(2) FINISHED");
        QTest::newRow("multi-line string in a list") << "x [text:\na\n.\n, \"b\"];"_ba << QStringLiteral("cmd(x,0) [ E\"a\" e\"b\" ] end(3) FINISHED");
        QTest::newRow("UTF-8 in strings and comments")
            << "x \"\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e\"; # \xc3\xbc"_ba << QStringLiteral("cmd(x,0) s\"é€𝄞\" end(0) #\" ü\" FINISHED");
        // A byte that is not valid UTF-8 does not stop the parse; U+FFFD takes its place.
        QTest::newRow("invalid UTF-8 in a string") << "x \"\xff\";"_ba << QStringLiteral("cmd(x,0) s\"\uFFFD\" end(0) FINISHED");
    }

    void events()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, trace);
        const Outcome outcome = parse(script);
        // Compared first, because a differing trace tells more about a failure than the bare
        // result of parse().
        QCOMPARE(outcome.trace, trace);
        QVERIFY(outcome.parsed);
        QCOMPARE(outcome.error.type(), Error::NoError);
        // Catches what the trace does not show, such as a reported range outside the script.
        QCOMPARE(outcome.orderProblem, QString());
    }

    // What reportedRange() gives during each callback: enough to cut any command out exactly.
    void reportedRanges_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("trace");

        // A start reports the bare name or opening bracket and an end the whole construct, so the
        // range at end(0) cuts out the command with its semicolon. FINISHED reports no bytes.
        QTest::newRow("command with arguments")
            << "fileinto :copy [\"a\", \"b\"] 10K;"_ba
            << QStringLiteral(R"t(cmd(fileinto,0)@[fileinto] :copy@[:copy] [@[[] e"a"@["a"] e"b"@["b"] ]@[["a", "b"]] n10240K@[10K] end(0)@[fileinto :copy ["a", "b"] 10K;] FINISHED@[])t");
        // The line feed is reported before the test ends, yet the test's range stops at its
        // closing parenthesis and does not take in the line break.
        QTest::newRow("if with nested tests and a block, CRLF")
            << "if anyof(not true, size :over 1)\r\n{ stop; }\r\n"_ba
            << QStringLiteral(R"t(cmd(if,0)@[if] test(anyof)@[anyof] (@[(] test(not)@[not] test(true)@[true] /test@[true] /test@[not true] test(size)@[size] :over@[:over] n1@[1] /test@[size :over 1] )@[(not true, size :over 1)] LF@[\r\n] /test@[anyof(not true, size :over 1)] {1@[{] cmd(stop,1)@[stop] end(1)@[stop;] }1@[{ stop; }] end(1)@[if anyof(not true, size :over 1)\r\n{ stop; }] LF@[\r\n] FINISHED@[])t");
        // The range of a hash comment includes the CRLF behind it. The blanks between the commands
        // belong to none of the ranges.
        QTest::newRow("commands sharing a line, comments")
            << "keep; /* b */ stop; # h\r\ndiscard;"_ba
            << QStringLiteral(R"t(cmd(keep,0)@[keep] end(0)@[keep;] /*" b "*/@[/* b */] cmd(stop,0)@[stop] end(0)@[stop;] #" h"@[# h\r\n] cmd(discard,1)@[discard] end(1)@[discard;] FINISHED@[])t");
        // The string's range runs from "text:" through the line break behind the closing dot, so
        // the semicolon is the next byte.
        QTest::newRow("multi-line string up to the line after its dot")
            << "vacation text:\nx\n.\n;"_ba
            << QStringLiteral(R"t(cmd(vacation,0)@[vacation] S"x"@[text:\nx\n.\n] end(3)@[vacation text:\nx\n.\n;] FINISHED@[])t");
        // The "é" takes bytes 3 and 4, so y begins at byte 8 and not at 7; offsets counted in
        // characters would cut the second command wrongly.
        QTest::newRow("UTF-8 counts bytes") << "x \"\xc3\xa9\"; y;"_ba << QStringLiteral(R"t(cmd(x,0)@[x] s"é"@["é"] end(0)@[x "é";] cmd(y,0)@[y] end(0)@[y;] FINISHED@[])t");
        // The error range is empty. The unfinished stop has its start in the trace but no end.
        QTest::newRow("error where it stands") << "keep; stop"_ba << QStringLiteral(R"t(cmd(keep,0)@[keep] end(0)@[keep;] cmd(stop,0)@[stop] ERROR@[])t");
    }

    void reportedRanges()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, trace);
        ZSieve::Parser parser(script.constBegin(), script.constEnd());
        TraceBuilder builder;
        // Set before parsing, together with the script, as add() asks the parser for the range
        // during each callback.
        builder.ranges = &parser;
        builder.script = script;
        parser.setScriptBuilder(&builder);
        // The result is left unused, because one row holds a script that fails; its trace ends in
        // ERROR.
        parser.parse();
        QCOMPARE(builder.trace.join(u' '), trace);
    }

    void errorRangeStandsAtTheError_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<qsizetype>("offset");
        // The token is at fault here, so the range stands at its first byte: "keep; " takes bytes
        // 0 to 5.
        QTest::newRow("parser error at the token") << "keep; ]"_ba << qsizetype(6);
        // The literal keeps its length, so the NUL is part of the script. It is byte 7, inside the
        // string that opened at byte 5.
        QTest::newRow("lexer error at the character") << "keep \"a\0\";"_ba << qsizetype(7);
        // With no token left to blame, the range stands at the end, which is the script's size of
        // 9.
        QTest::newRow("unclosed block at the end") << "if true {"_ba << qsizetype(9);
    }

    void errorRangeStandsAtTheError()
    {
        QFETCH(QByteArray, script);
        QFETCH(qsizetype, offset);
        ZSieve::Parser parser(script.constBegin(), script.constEnd());
        QVERIFY(!parser.parse());
        // The parentheses are needed: the preprocessor would take the comma between the braces for
        // one that separates macro arguments.
        QCOMPARE(parser.reportedRange(), (ZSieve::SourceRange{offset, offset}));
    }

    // Scripts that must fail, each with the kind and place of its error. Line and column both
    // start at 0. Where a token is wrong the place is its start; where something is missing at the
    // end, it is the end of the script.
    void errors_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<Error::Type>("type");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        QTest::newRow("missing semicolon at the end") << "keep"_ba << Error::ExpectedCommandEnd << 0 << 4;
        QTest::newRow("missing semicolon before the end") << "require [\"fileinto\"]\n"_ba << Error::ExpectedCommandEnd << 1 << 0;
        QTest::newRow("missing semicolon before a brace") << "if true {\n  stop\n}"_ba << Error::ExpectedCommandEnd << 2 << 0;
        // Arguments are separated by blanks alone, so the comma in column 11 is read as a missing
        // semicolon.
        QTest::newRow("comma between arguments") << "require \"a\", \"b\";"_ba << Error::ExpectedCommandEnd << 0 << 11;
        QTest::newRow("block not closed") << "if true {\n stop;\n"_ba << Error::ExpectedBlockEnd << 2 << 0;
        QTest::newRow("closing brace without block") << "keep;\n}"_ba << Error::UnbalancedBlockEnd << 1 << 0;
        QTest::newRow("semicolon alone") << ";"_ba << Error::ExpectedCommand << 0 << 0;
        QTest::newRow("string as command") << "keep;\n  \"x\";"_ba << Error::ExpectedCommand << 1 << 2;
        QTest::newRow("number as command") << "1x;"_ba << Error::ExpectedCommand << 0 << 0;
        QTest::newRow("empty test list") << "if anyof() {}"_ba << Error::ExpectedTest << 0 << 9;
        QTest::newRow("comma at the end of a test list") << "if anyof(true,) {}"_ba << Error::ExpectedTest << 0 << 14;
        // The inner list closes its test, so the identifier behind it is no further argument but
        // something standing where a comma or ")" is due.
        QTest::newRow("identifier after a test list") << "if anyof(true, anyof(false) true) {}"_ba << Error::ExpectedTestListEnd << 0 << 28;
        QTest::newRow("test list not closed") << "if anyof(true {}"_ba << Error::ExpectedTestListEnd << 0 << 14;
        QTest::newRow("empty string list") << "x [];"_ba << Error::ExpectedString << 0 << 3;
        QTest::newRow("comma at the end of a string list") << "x [\"a\",];"_ba << Error::ExpectedString << 0 << 7;
        QTest::newRow("tag in a string list") << "x [:a];"_ba << Error::ExpectedString << 0 << 3;
        QTest::newRow("missing comma in a string list") << "x [\"a\" \"b\"];"_ba << Error::ExpectedStringListEnd << 0 << 7;
        QTest::newRow("string list not closed") << "x [\"a\";"_ba << Error::ExpectedStringListEnd << 0 << 6;
        QTest::newRow("colon without name") << "x : y;"_ba << Error::MissingTagName << 0 << 2;
        QTest::newRow("colon before digit") << "x :1;"_ba << Error::MissingTagName << 0 << 2;
        QTest::newRow("unexpected character") << "x & y;"_ba << Error::UnexpectedCharacter << 0 << 2;
        QTest::newRow("unexpected non-ASCII character") << "x \xc3\xa9;"_ba << Error::UnexpectedCharacter << 0 << 2;
        // The first closing mark ends the comment. The c behind it is then read as a command, and
        // the star in column 15 is the first thing that fits nowhere.
        QTest::newRow("bracket comments do not nest") << "/* a /* b */ c */"_ba << Error::UnexpectedCharacter << 0 << 15;
        // The place is where the text ran out, column 6, and not the opening quote in column 2.
        QTest::newRow("quoted string not closed") << "x \"abc"_ba << Error::UnterminatedQuotedString << 0 << 6;
        QTest::newRow("quoted string not closed, lines counted") << "x\n\"abc\n\n"_ba << Error::UnterminatedQuotedString << 3 << 0;
        QTest::newRow("carriage return alone in a string") << "x \"a\rb\";"_ba << Error::StrayCarriageReturn << 0 << 4;
        // The length is given because the constructor without one would stop at the NUL and cut
        // the script short.
        QTest::newRow("NUL in a string") << QByteArray("x \"a\0b\";", 8) << Error::NulCharacter << 0 << 4;
        QTest::newRow("NUL in a hash comment") << QByteArray("keep; # a\0", 10) << Error::NulCharacter << 0 << 9;
        QTest::newRow("NUL between commands") << QByteArray("keep;\0", 6) << Error::NulCharacter << 0 << 5;
        QTest::newRow("NUL in a bracket comment") << QByteArray("/* \n a\0 */", 10) << Error::NulCharacter << 1 << 2;
        QTest::newRow("NUL in a multi-line string") << QByteArray("x text:\nab\0\n.\n;", 15) << Error::NulCharacter << 1 << 2;
        // The last line is a dot, but it closes the string only when a line break follows. The
        // place is behind the dot.
        QTest::newRow("multi-line string without end line") << "x text:\nfoo\n."_ba << Error::UnterminatedMultiLineString << 2 << 1;
        QTest::newRow("multi-line string ends with the script") << "x text:"_ba << Error::UnterminatedMultiLineString << 0 << 7;
        // Behind "text:" just blanks and a comment may come before the line break, so the y in
        // column 8 is refused.
        QTest::newRow("text after text:") << "x text: y\n.\n;"_ba << Error::InvalidMultiLineStart << 0 << 8;
        QTest::newRow("carriage return alone in a multi-line string") << "x text:\nfo\ro\n.\n;"_ba << Error::StrayCarriageReturn << 1 << 2;
        QTest::newRow("bracket comment not closed") << "keep; /* abc\n\n"_ba << Error::UnterminatedBracketComment << 2 << 0;
        // 2^64, one more than the largest row that parses. The place is the start of the number
        // and not the digit that went too far.
        QTest::newRow("number one above the largest") << "x 18446744073709551616;"_ba << Error::NumberOutOfRange << 0 << 2;
        QTest::newRow("number far too large") << "x 99999999999999999999999999999;"_ba << Error::NumberOutOfRange << 0 << 2;
        // 17179869184 is 2^34, and times 2^30 that is 2^64. The number alone would fit; just the
        // product does not.
        QTest::newRow("quantifier makes the number too large") << "x\n 17179869184G;"_ba << Error::NumberOutOfRange << 1 << 1;
        // This is ten times 2^54, so times 1024 it is ten times 2^64. A product that wrapped
        // around would be exactly 0 and look like a valid number.
        QTest::newRow("kilo makes the number too large") << "x 180143985094819840k;"_ba << Error::NumberOutOfRange << 0 << 2;

        // Columns count UTF-16 code units from the start of the line.
        QTest::newRow("column after non-ASCII text") << "x \"\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e\" $;"_ba << Error::UnexpectedCharacter << 0 << 9;
        // CRLF is one line break, and the column starts again at 0 behind it: two blanks put the
        // "$" in column 2.
        QTest::newRow("column after CRLF") << "keep;\r\n  $"_ba << Error::UnexpectedCharacter << 1 << 2;
        QTest::newRow("tab is one column") << "\t\t$"_ba << Error::UnexpectedCharacter << 0 << 2;
        // The column counts from the last break, even one inside a string: c, quote and blank come
        // before the "$" in column 3.
        QTest::newRow("lines inside strings count") << "x \"a\nb\nc\" $"_ba << Error::UnexpectedCharacter << 2 << 3;
    }

    void errors()
    {
        QFETCH(QByteArray, script);
        QFETCH(Error::Type, type);
        QFETCH(int, line);
        QFETCH(int, column);
        const Outcome outcome = parse(script);
        QVERIFY(!outcome.parsed);
        QCOMPARE(outcome.error.type(), type);
        QCOMPARE(outcome.error.line(), line);
        QCOMPARE(outcome.error.column(), column);
        QVERIFY(!outcome.error.description().isEmpty());
        // The error must be the last callback; one that came after it would stand behind it in the
        // trace.
        QVERIFY(outcome.trace.endsWith(QStringLiteral("ERROR")));
        QCOMPARE(outcome.orderProblem, QString());
    }

    void errorText()
    {
        const Outcome outcome = parse("keep;\n  \"x\";"_ba);
        QCOMPARE(outcome.error.asString(), QStringLiteral("Line 2, column 3: ") + outcome.error.description());
        QCOMPARE(outcome.error.description(), QStringLiteral("Expected a command, found a string."));
        // An error object that holds no error has no text, not even a place.
        QVERIFY(Outcome().error.asString().isEmpty());
    }

    void unexpectedCharacterIsNamed_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("named");
        QTest::newRow("printable") << "&"_ba << QStringLiteral("\"&\"");
        QTest::newRow("non-ASCII character") << "\xc3\xa9"_ba << QStringLiteral("\"é\"");
        // A byte that forms no character cannot be shown as one, so its value is given; the
        // control character below is treated alike.
        QTest::newRow("invalid UTF-8") << "\xff"_ba << QStringLiteral("0xff");
        QTest::newRow("control character") << "\x01"_ba << QStringLiteral("0x01");
    }

    void unexpectedCharacterIsNamed()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, named);
        const Outcome outcome = parse(script);
        QCOMPARE(outcome.error.type(), Error::UnexpectedCharacter);
        // Looks for the name alone, which leaves the rest of the wording free to change.
        QVERIFY2(outcome.error.description().contains(named), qPrintable(outcome.error.description()));
    }

    void nesting_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("errorColumn");

        // Taken from the parser, so that scripts and columns follow when the limit changes.
        const int max = ZSieve::Parser::maximumNestingDepth;
        QTest::newRow("blocks at the limit") << nested("x {", "", "}", max) << true << 0;
        // Each "x {" takes three columns, and the error is at the first brace too many. With a
        // limit of 2 that is the third brace, in column 3 * 2 + 2 = 8.
        QTest::newRow("blocks beyond the limit") << nested("x {", "", "}", max + 1) << false << 3 * max + 2;
        // The final "true" is a test as well, so max - 1 times "not" reaches the limit exactly. In
        // the next row it is "true" itself that goes beyond it, behind 2 + 4 * max columns.
        QTest::newRow("tests at the limit") << "x " + "not "_ba.repeated(max - 1) + "true;" << true << 0;
        QTest::newRow("tests beyond the limit") << "x " + "not "_ba.repeated(max) + "true;" << false << 2 + 4 * max;
        // The parentheses add no level of their own: max - 1 times anyof plus the "true" inside
        // make max levels.
        QTest::newRow("test lists at the limit") << "x " + nested("anyof(", "true", ")", max - 1) + ";" << true << 0;
        QTest::newRow("test lists beyond the limit") << "x " + nested("anyof(", "true", ")", max) + ";" << false << 2 + 6 * max;
        // With an even max, the two halves use up the limit and "true" is one level more; with an
        // odd one the halves round down and the script would just fit. The column adds up the
        // blocks, the "x " and the "not"s before "true".
        QTest::newRow("blocks and tests count together")
            << nested("x {", "x " + "not "_ba.repeated(max / 2) + "true;", "}", max / 2) << false << 3 * (max / 2) + 2 + 4 * (max / 2);
        // The second x is a test of the first and closes before the brace, so it takes no level in
        // the blocks. It does shift every brace by two columns, hence 4 instead of 2. The error
        // must come at the limit, with most of the input still unread.
        QTest::newRow("a million braces") << "x "_ba + "x {"_ba.repeated(1000000) << false << 3 * max + 4;
        // Each "a " is a test inside the one before and takes two columns, behind the two of "x ".
        QTest::newRow("a million nested tests") << "x "_ba + "a "_ba.repeated(1000000) << false << 2 + 2 * max;
    }

    void nesting()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, accepted);
        QFETCH(int, errorColumn);
        const Outcome outcome = parse(script);
        QCOMPARE(outcome.parsed, accepted);
        QCOMPARE(outcome.orderProblem, QString());
        // The column is 0 in the accepted rows and means nothing there.
        if (!accepted) {
            QCOMPARE(outcome.error.type(), Error::NestingTooDeep);
            QCOMPARE(outcome.error.line(), 0);
            QCOMPARE(outcome.error.column(), errorColumn);
            // The message has to tell the limit, so that the reader knows how deep a script may
            // go.
            QVERIFY(outcome.error.description().contains(QString::number(ZSieve::Parser::maximumNestingDepth)));
        }
    }

    // The checker the fuzz target relies on must itself notice faults.
    void orderCheckFindsFaults()
    {
        // Each entry calls the checker by hand with one sequence that breaks a rule. No parser is
        // set, so the byte checks stay out of it and the problem must come from the order alone.
        const QList<std::pair<const char *, std::function<void(CallbackOrderCheck &)>>> faults{
            {"testEnd without test",
             [](CallbackOrderCheck &c) {
                 c.commandStart(QStringLiteral("if"), 0);
                 c.testEnd();
             }},
            {"argument after the command's test",
             [](CallbackOrderCheck &c) {
                 c.commandStart(QStringLiteral("if"), 0);
                 c.testStart(QStringLiteral("true"));
                 c.testEnd();
                 // The test that has ended still marks the command as having had one, which is why
                 // an argument comes too late here.
                 c.taggedArgument(QStringLiteral("x"));
             }},
            {"second block",
             [](CallbackOrderCheck &c) {
                 c.commandStart(QStringLiteral("if"), 0);
                 c.blockStart(0);
                 c.blockEnd(0);
                 // Closing the first block does not make the command ready for another; just its
                 // end may follow.
                 c.blockStart(0);
             }},
            {"entry outside a list",
             [](CallbackOrderCheck &c) {
                 c.commandStart(QStringLiteral("x"), 0);
                 c.stringListEntry(QStringLiteral("a"), false, QString());
             }},
            {"line going back",
             [](CallbackOrderCheck &c) {
                 c.commandStart(QStringLiteral("x"), 3);
                 c.commandEnd(2);
             }},
            {"finished with a command open",
             [](CallbackOrderCheck &c) {
                 c.commandStart(QStringLiteral("x"), 0);
                 c.finished();
             }},
            {"callback after the end",
             [](CallbackOrderCheck &c) {
                 c.finished();
                 c.lineFeed();
             }},
            {"success without finished", [](CallbackOrderCheck &c) {
                 // No callback came at all, so the claimed success lacks its finished().
                 c.checkOutcome(true, 0);
             }}};
        for (const auto &[name, calls] : faults) {
            // A new checker for each entry, since one keeps its first problem and would pass all
            // later entries because of it.
            CallbackOrderCheck check;
            calls(check);
            QVERIFY2(!check.problem().isEmpty(), name);
        }
    }

    // A builder is optional: without one the parser still tells success from failure and keeps its
    // error, so it can be used for a mere syntax check.
    void parseWithoutBuilder()
    {
        const QByteArray good = "if true { keep; } # c\n"_ba;
        ZSieve::Parser goodParser(good.constBegin(), good.constEnd());
        QCOMPARE(goodParser.scriptBuilder(), nullptr);
        QVERIFY(goodParser.parse());
        QCOMPARE(goodParser.error().type(), Error::NoError);

        // The block is left open, so the failure is found at the very end of the script, after a
        // complete command.
        const QByteArray bad = "if true { keep; "_ba;
        ZSieve::Parser badParser(bad.constBegin(), bad.constEnd());
        QVERIFY(!badParser.parse());
        QCOMPARE(badParser.error().type(), Error::ExpectedBlockEnd);
    }
};

ZSIEVE_TEST_MAIN(ParserTest)

#include "tst_parser.moc"
