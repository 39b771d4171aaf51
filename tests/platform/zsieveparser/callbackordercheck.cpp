/*
 * Follows the parser's callbacks with a stack, mOpen, of the constructs that are open. A callback
 * first checks the top of the stack, then changes it: a start pushes an entry and an end removes
 * one. Once checkRangesOf() has named a parser, a second stack, mRangeStarts, pairs the byte
 * offset of each start with its end. A violation goes to report() and checking carries on;
 * checkOutcome() then judges the counts that error() and finished() left behind.
 */
#include "callbackordercheck.h"

#include <zsieveerror.h>

void CallbackOrderCheck::report(const QString &what)
{
    // Later problems are often just consequences of the first, so they do not replace it.
    if (mProblem.isEmpty()) {
        mProblem = what;
    }
}

QString CallbackOrderCheck::problem() const
{
    return mProblem;
}

// Keeps a pointer and a view, not copies: parser and script must outlive the parse. Without this
// call mParser stays null and the byte checks are skipped.
void CallbackOrderCheck::checkRangesOf(const ZSieve::Parser *parser, QByteArrayView script)
{
    mParser = parser;
    mScript = script;
}

QByteArrayView CallbackOrderCheck::reportedBytes(const char *callback)
{
    if (!mParser) {
        return {};
    }
    const ZSieve::SourceRange range = mParser->reportedRange();
    // Tested before slicing, because sliced() requires a range inside the script. An empty range,
    // even one at the very end, is valid.
    if (range.begin < 0 || range.begin > range.end || range.end > mScript.size()) {
        report(QStringLiteral("%1 reported bytes %2 to %3 of %4").arg(QLatin1String(callback)).arg(range.begin).arg(range.end).arg(mScript.size()));
        return {};
    }
    return mScript.sliced(range.begin, range.size());
}

// A start reports the construct's name (or its opening character); its end must begin there.
void CallbackOrderCheck::openRange(const QString &name, const char *callback)
{
    if (!mParser) {
        return;
    }
    // The array made by toUtf8() lives until the whole comparison is done, so a view of it is
    // enough here.
    if (reportedBytes(callback) != QByteArrayView(name.toUtf8())) {
        report(QStringLiteral("%1 reported other bytes than \"%2\"").arg(QLatin1String(callback), name));
    }
    // Pushed even after a mismatch, so that the matching end still finds its own start and not
    // that of an outer construct.
    mRangeStarts.append(mParser->reportedRange().begin);
}

void CallbackOrderCheck::closeRange(char last, const char *callback)
{
    if (!mParser || mRangeStarts.isEmpty()) {
        return;
    }
    const QByteArrayView bytes = reportedBytes(callback);
    // takeLast() stands in the first operand so that the start is removed whatever the other
    // checks say. For "keep;" the end must begin at the offset of "keep" and its last byte must be
    // ";". A last of 0 accepts any final byte.
    if (mParser->reportedRange().begin != mRangeStarts.takeLast() || bytes.isEmpty() || (last && bytes.back() != last)) {
        report(QStringLiteral("%1 reported bytes that are not its whole construct").arg(QLatin1String(callback)));
    }
}

void CallbackOrderCheck::expectOpen(std::initializer_list<Open> allowed, const char *callback)
{
    // Called for its check of the range; the bytes themselves are not needed here.
    reportedBytes(callback);
    if (mOver) {
        report(QStringLiteral("%1 after the end of the parse").arg(QLatin1String(callback)));
        return;
    }
    // An empty list stands for the top level: it fits only when nothing is open, and a list with
    // entries never fits there.
    const bool ok = mOpen.isEmpty() ? std::empty(allowed) : std::find(allowed.begin(), allowed.end(), mOpen.last()) != allowed.end();
    if (!ok) {
        report(QStringLiteral("%1 in the wrong place (depth %2)").arg(QLatin1String(callback)).arg(mOpen.size()));
    }
}

// Arguments come before a command's or test's own test; nothing but a block follows that test.
void CallbackOrderCheck::expectArgumentPlace(const char *callback)
{
    expectOpen({Open::Command, Open::Test}, callback);
}

void CallbackOrderCheck::checkLine(int line, const char *callback)
{
    // Several callbacks may share a line, so an equal number is fine.
    if (line < mLastLine) {
        report(QStringLiteral("%1 went back from line %2 to %3").arg(QLatin1String(callback)).arg(mLastLine).arg(line));
    }
    mLastLine = line;
}

void CallbackOrderCheck::taggedArgument(const QString &)
{
    expectArgumentPlace("taggedArgument");
}

void CallbackOrderCheck::stringArgument(const QString &, bool, const QString &)
{
    expectArgumentPlace("stringArgument");
}

void CallbackOrderCheck::numberArgument(quint64, char quantifier)
{
    expectArgumentPlace("numberArgument");
    // Letters are expected in upper case, however the script wrote them; 0 means there was none.
    if (quantifier != 0 && quantifier != 'K' && quantifier != 'M' && quantifier != 'G') {
        report(QStringLiteral("quantifier %1").arg(int(quantifier)));
    }
}

void CallbackOrderCheck::stringListArgumentStart()
{
    expectArgumentPlace("stringListArgumentStart");
    openRange(QStringLiteral("["), "stringListArgumentStart");
    mOpen.append(Open::StringList);
}

void CallbackOrderCheck::stringListEntry(const QString &, bool, const QString &)
{
    expectOpen({Open::StringList}, "stringListEntry");
}

void CallbackOrderCheck::stringListArgumentEnd()
{
    expectOpen({Open::StringList}, "stringListArgumentEnd");
    closeRange(']', "stringListArgumentEnd");
    // An end without its start has been reported above; the guard lets checking go on with an
    // empty stack.
    if (!mOpen.isEmpty()) {
        mOpen.removeLast();
    }
}

void CallbackOrderCheck::commandStart(const QString &identifier, int lineNumber)
{
    // Commands may stand at the top level or in a block. One call to expectOpen() cannot allow
    // both, since the top level is the empty list.
    if (mOpen.isEmpty()) {
        expectOpen({}, "commandStart");
    } else {
        expectOpen({Open::Block}, "commandStart");
    }
    if (identifier.isEmpty()) {
        report(QStringLiteral("command without a name"));
    }
    checkLine(lineNumber, "commandStart");
    openRange(identifier, "commandStart");
    mOpen.append(Open::Command);
}

void CallbackOrderCheck::commandEnd(int lineNumber)
{
    expectOpen({Open::Command, Open::CommandAfterTest, Open::CommandInBlock}, "commandEnd");
    checkLine(lineNumber, "commandEnd");
    // Read before the entry is removed: blockStart() marks a command that has a block as
    // CommandInBlock, and such a command ends with "}" instead of ";".
    closeRange(mOpen.isEmpty() || mOpen.last() != Open::CommandInBlock ? ';' : '}', "commandEnd");
    if (!mOpen.isEmpty()) {
        mOpen.removeLast();
    }
}

void CallbackOrderCheck::testStart(const QString &identifier)
{
    expectOpen({Open::Command, Open::Test, Open::TestList}, "testStart");
    if (identifier.isEmpty()) {
        report(QStringLiteral("test without a name"));
    }
    // A command or test has one test at most, after its other arguments.
    if (!mOpen.isEmpty() && mOpen.last() == Open::Command) {
        // The parent is marked before the new test goes on top of it. In "a b c;" the command a
        // becomes CommandAfterTest when b starts, and b becomes TestAfterTest when c starts. A
        // TestList keeps its state, since it may hold many tests.
        mOpen.last() = Open::CommandAfterTest;
    } else if (!mOpen.isEmpty() && mOpen.last() == Open::Test) {
        mOpen.last() = Open::TestAfterTest;
    }
    openRange(identifier, "testStart");
    mOpen.append(Open::Test);
}

void CallbackOrderCheck::testEnd()
{
    expectOpen({Open::Test, Open::TestAfterTest}, "testEnd");
    // A test may end in any byte, such as the "e" of "true" or a closing parenthesis, so 0 is
    // passed.
    closeRange(0, "testEnd");
    if (!mOpen.isEmpty()) {
        mOpen.removeLast();
    }
}

void CallbackOrderCheck::testListStart()
{
    expectOpen({Open::Command, Open::Test}, "testListStart");
    if (!mOpen.isEmpty()) {
        // A list takes the place of the one test its parent may have, so the parent is marked just
        // as in testStart().
        mOpen.last() = mOpen.last() == Open::Command ? Open::CommandAfterTest : Open::TestAfterTest;
    }
    openRange(QStringLiteral("("), "testListStart");
    mOpen.append(Open::TestList);
}

void CallbackOrderCheck::testListEnd()
{
    expectOpen({Open::TestList}, "testListEnd");
    closeRange(')', "testListEnd");
    if (!mOpen.isEmpty()) {
        mOpen.removeLast();
    }
}

void CallbackOrderCheck::blockStart(int lineNumber)
{
    expectOpen({Open::Command, Open::CommandAfterTest}, "blockStart");
    checkLine(lineNumber, "blockStart");
    if (!mOpen.isEmpty()) {
        // This mark stays when the block closes, and no allowed list but commandEnd()'s contains
        // it: a second block or a late argument is refused.
        mOpen.last() = Open::CommandInBlock;
    }
    openRange(QStringLiteral("{"), "blockStart");
    mOpen.append(Open::Block);
}

void CallbackOrderCheck::blockEnd(int lineNumber)
{
    expectOpen({Open::Block}, "blockEnd");
    checkLine(lineNumber, "blockEnd");
    closeRange('}', "blockEnd");
    if (!mOpen.isEmpty()) {
        mOpen.removeLast();
    }
}

void CallbackOrderCheck::hashComment(const QString &comment)
{
    if (comment.contains(QLatin1Char('\n'))) {
        report(QStringLiteral("hash comment holding a line break"));
    }
    if (mOver) {
        report(QStringLiteral("hashComment after the end of the parse"));
    }
    // Just the beginning is compared, as the reported bytes may include the line break that ends
    // the comment.
    if (mParser && !reportedBytes("hashComment").startsWith('#')) {
        report(QStringLiteral("hashComment reported bytes that are no comment"));
    }
}

void CallbackOrderCheck::bracketComment(const QString &)
{
    if (mOver) {
        report(QStringLiteral("bracketComment after the end of the parse"));
    }
    const QByteArrayView bytes = reportedBytes("bracketComment");
    // The size rules out a slash, a star and a slash, where one star would serve as both opening
    // and closing.
    if (mParser && (!bytes.startsWith("/*") || !bytes.endsWith("*/") || bytes.size() < 4)) {
        report(QStringLiteral("bracketComment reported bytes that are no comment"));
    }
}

void CallbackOrderCheck::lineFeed()
{
    if (mOver) {
        report(QStringLiteral("lineFeed after the end of the parse"));
    }
    const QByteArrayView bytes = reportedBytes("lineFeed");
    if (mParser && bytes != "\n" && bytes != "\r\n") {
        report(QStringLiteral("lineFeed reported bytes that are no line break"));
    }
}

void CallbackOrderCheck::error(const ZSieve::Error &error)
{
    ++mErrors;
    if (!error.isError() || error.line() < 0 || error.column() < 0 || error.asString().isEmpty()) {
        report(QStringLiteral("an error without type, position or text"));
    }
    // Open constructs are not a problem here, as a parse may fail inside them; finished() is where
    // they must be gone.
    mOver = true;
}

void CallbackOrderCheck::finished()
{
    if (!mOpen.isEmpty()) {
        report(QStringLiteral("finished with %1 open").arg(mOpen.size()));
    }
    ++mFinished;
    mOver = true;
}

void CallbackOrderCheck::checkOutcome(bool parsed, int lineCount)
{
    if (parsed && (mFinished != 1 || mErrors != 0)) {
        report(QStringLiteral("a successful parse must end with one finished() and no error()"));
    }
    if (!parsed && (mFinished != 0 || mErrors != 1)) {
        report(QStringLiteral("a failed parse must end with one error() and no finished()"));
    }
    // Lines count from 0, so the highest possible number equals the count of line breaks: "keep;"
    // plus a line feed has one break, and its last line is 1.
    if (mLastLine > lineCount) {
        report(QStringLiteral("line %1 beyond the script's %2 line breaks").arg(mLastLine).arg(lineCount));
    }
}
