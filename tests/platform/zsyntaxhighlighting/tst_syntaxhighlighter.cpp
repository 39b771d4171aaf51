/*
 * Checks a syntax highlighter by the formats it leaves in the layouts of QTextDocument blocks, not
 * by anything painted. Most tests attach a highlighter to a document, let its first pass run from
 * the event loop, put text in, and then look up the style at a block and column. The edit tests go
 * further: they compare the formats of the edited document with those a new highlighter gives the
 * same text, and check which blocks were coloured again. What a line ends in, such as an open
 * comment or string, decides how the next one starts, so many samples span several lines. The
 * tests share just the definitions and themes of one repository and the text of one script.
 */
#include "ztestmain.h"

#include <repository.h>
#include <syntaxhighlighter.h>

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace ZSyntaxHighlighting;

namespace
{
// Built on the first call, so after main has started, and then shared by the tests. Callers get a
// reference to the one instance and must not expect a fresh one.
const Repository &repository()
{
    static const Repository instance;
    return instance;
}

// A new highlighter first rehighlights from the event loop and ignores edits until then; a
// document reports edits only once it has a layout, as in every view.
void highlight(SyntaxHighlighter &highlighter, const QString &definition, Repository::DefaultTheme theme)
{
    // Called for its side effect: a QTextDocument creates its layout the first time it is asked
    // for.
    highlighter.document()->documentLayout();
    highlighter.setTheme(repository().defaultTheme(theme));
    highlighter.setDefinition(repository().definitionForName(definition));
    // Runs the queued first pass. Without it the highlighter would still ignore the text that
    // callers set next.
    QCoreApplication::processEvents();
}

// The style whose format covers position column of block, found by its colour and weight.
int styleAt(const QTextDocument &document, int blockNumber, int column, const Theme &theme)
{
    const QTextBlock block = document.findBlockByNumber(blockNumber);
    QTextCharFormat found;
    const auto formats = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : formats) {
        // The end is exclusive: a range with start 8 and length 10 covers columns 8 to 17. If
        // ranges overlap, the last one wins.
        if (column >= range.start && column < range.start + range.length) {
            found = range.format;
        }
    }
    // Starts behind Normal, which is the answer when nothing matches, as for a column no range
    // covers.
    for (int style = Theme::Normal + 1; style < Theme::TextStyleCount; ++style) {
        const QTextCharFormat &candidate = theme.format(Theme::TextStyle(style));
        if (found.foreground() == candidate.foreground() && found.fontWeight() == candidate.fontWeight()) {
            return style;
        }
    }
    return Theme::Normal;
}

// Notes the blocks it colours, to show how far an edit reaches.
class CountingHighlighter : public SyntaxHighlighter
{
public:
    using SyntaxHighlighter::SyntaxHighlighter;
    // Block numbers in the order they were coloured, with repeats kept, so comparing the list also
    // shows a block done twice. It grows until a test clears it.
    QList<int> coloured;

protected:
    void highlightBlock(const QString &text) override
    {
        // currentBlock() is only meaningful while a block is being highlighted, so the number is
        // noted here. The base call must follow, or the block would get neither formats nor a
        // state for the next one.
        coloured.append(currentBlock().blockNumber());
        SyntaxHighlighter::highlightBlock(text);
    }
};

using DocumentFormats = QList<QList<QTextLayout::FormatRange>>;

// One entry for each block in document order, empty for a block without formats. Comparing two
// results therefore also compares the number of blocks, and a text ending in a line break has one
// more empty entry.
DocumentFormats formatsOf(const QTextDocument &document)
{
    DocumentFormats formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        formats.append(block.layout()->formats());
    }
    return formats;
}

// What a new highlighter makes of the text in a new document: what every edit must come to.
DocumentFormats freshFormats(const QString &text, const QString &definition, Repository::DefaultTheme theme)
{
    QTextDocument document;
    SyntaxHighlighter highlighter(&document);
    highlight(highlighter, definition, theme);
    // The text comes after the first pass, so this one call colours it from the first block to the
    // last. The formats are copied out before the highlighter goes away, which would clear them.
    document.setPlainText(text);
    return formatsOf(document);
}

// One coloured block is enough for true, so a false result means that the whole document is plain.
bool hasFormats(const QTextDocument &document)
{
    const DocumentFormats formats = formatsOf(document);
    return std::any_of(formats.cbegin(), formats.cend(), [](const QList<QTextLayout::FormatRange> &block) {
        return !block.isEmpty();
    });
}

// Tests address this text by block and column, so changing a line shifts their numbers. Block 2
// ends inside the bracket comment, blocks 5 and 6 inside the multi-line string, and the others end
// in code. There is no line break at the end, which makes block 10 the last.
const QString editedScript = QStringLiteral(
    "require \"fileinto\";\n" // 0
    "if size :over 100K {\n" // 1
    "  /* a\n" // 2
    "     comment */\n" // 3
    "  fileinto \"a\";\n" // 4
    "  reject text:\n" // 5
    "body\n" // 6
    ".\n" // 7
    ";\n" // 8
    "}\n" // 9
    "keep;"); // 10
}

// Qt Test runs the private slots in turn. A slot with a partner of the same name plus _data runs
// once for each row the partner adds, and the partner itself is not run as a test.
class SyntaxHighlighterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void repositoryLooksUpByExactName();
    void sieveStyles_data();
    void sieveStyles();
    void xmlStyles_data();
    void xmlStyles();
    void editInsideBracketCommentRecoloursFollowingLines();
    void closingAMultiLineStringRecoloursTheRest();
    void editsRecolourOnlyWhileTheStateChanges_data();
    void editsRecolourOnlyWhileTheStateChanges();
    void aNewThemeOrDefinitionRecoloursEverything();
    void rehighlightBlockRestoresOneBlock();
    void textSetRightAfterAttachingIsColouredOnce();
    void detachingRemovesTheColours();
    void composedInputKeepsItsFormats();
};

void SyntaxHighlighterTest::repositoryLooksUpByExactName()
{
    QCOMPARE(repository().definitionForName(QStringLiteral("Sieve")).name(), QStringLiteral("Sieve"));
    QCOMPARE(repository().definitionForName(QStringLiteral("XML")).name(), QStringLiteral("XML"));
    // The lookup heeds case, and an unknown name gives an invalid definition instead of some
    // default.
    QVERIFY(!repository().definitionForName(QStringLiteral("sieve")).isValid());
    QVERIFY(repository().defaultTheme(Repository::DarkTheme).isDark());
    QVERIFY(!repository().defaultTheme(Repository::LightTheme).isDark());
    // Themes that differed only in isDark() would pass the checks above, so the formats are
    // compared as well. The call without an argument also shows that the default is not the dark
    // theme.
    QVERIFY(repository().defaultTheme(Repository::DarkTheme).format(Theme::Keyword) != repository().defaultTheme().format(Theme::Keyword));
}

void SyntaxHighlighterTest::sieveStyles_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("style");

    // Each row picks one column of one block but the whole sample is highlighted, since lines such
    // as 3, 5 and 7 can only be read right with the state carried over from the lines before.
    const QString sample = QStringLiteral(
        "require \"fileinto\"; # sort\n" // 0
        "if size :over 100K {\n" // 1
        "  /* a bracket\n" // 2
        "     comment */ fileinto \"a\\\"b\";\n" // 3
        "  reject text:\n" // 4
        "# not a comment: inside the text\n" // 5
        ".\n" // 6
        "; stop; }\n" // 7
        "keep; @ discard;\n" // 8
        "fileinto \"äö\" ; # ü\n"); // 9
    QTest::newRow("control word") << sample << 0 << 0 << int(Theme::ControlFlow);
    QTest::newRow("string") << sample << 0 << 9 << int(Theme::String);
    QTest::newRow("semicolon is plain") << sample << 0 << 18 << int(Theme::Normal);
    QTest::newRow("hash comment") << sample << 0 << 22 << int(Theme::Comment);
    QTest::newRow("test keyword") << sample << 1 << 3 << int(Theme::Keyword);
    QTest::newRow("tag") << sample << 1 << 8 << int(Theme::Attribute);
    QTest::newRow("number") << sample << 1 << 14 << int(Theme::DecVal);
    // "100K" takes columns 14 to 17, so this is the K: the quantifier belongs to the number.
    QTest::newRow("number quantifier") << sample << 1 << 17 << int(Theme::DecVal);
    QTest::newRow("bracket comment opens") << sample << 2 << 4 << int(Theme::Comment);
    QTest::newRow("bracket comment continues") << sample << 3 << 5 << int(Theme::Comment);
    QTest::newRow("code after bracket comment") << sample << 3 << 16 << int(Theme::Keyword);
    QTest::newRow("string with escape") << sample << 3 << 25 << int(Theme::String);
    // The line reads "a\"b" from column 25 on: the backslash is at 27 and the quote it escapes at
    // 28. Both share one style, and that quote must not end the string.
    QTest::newRow("escape") << sample << 3 << 27 << int(Theme::SpecialChar);
    QTest::newRow("escaped character") << sample << 3 << 28 << int(Theme::SpecialChar);
    QTest::newRow("multi-line string opens") << sample << 4 << 9 << int(Theme::String);
    QTest::newRow("hash inside multi-line string") << sample << 5 << 0 << int(Theme::String);
    QTest::newRow("multi-line string ends") << sample << 6 << 0 << int(Theme::String);
    QTest::newRow("code after multi-line string") << sample << 7 << 2 << int(Theme::ControlFlow);
    QTest::newRow("refused character is plain") << sample << 8 << 6 << int(Theme::Normal);
    QTest::newRow("code after refused character") << sample << 8 << 8 << int(Theme::Keyword);
    // The string's quotes are at columns 9 and 12, with one column for each letter between them.
    // Counted in UTF-8 bytes it would reach to 14, and the blank at 13 in the next row would
    // wrongly come out as a string.
    QTest::newRow("non-ASCII string") << sample << 9 << 11 << int(Theme::String);
    QTest::newRow("after non-ASCII string") << sample << 9 << 13 << int(Theme::Normal);
    QTest::newRow("comment after non-ASCII") << sample << 9 << 17 << int(Theme::Comment);

    // What the lexer refuses stays plain and the rest of the line is still read.
    const QString refused = QStringLiteral("size 99999999999999999999999 stop;\nreject text: x\nkeep : discard;\n");
    // The 23 digits fill columns 5 to 27, so "stop" in the next row starts at 29.
    QTest::newRow("number too large") << refused << 0 << 10 << int(Theme::Normal);
    QTest::newRow("code after the large number") << refused << 0 << 29 << int(Theme::ControlFlow);
    // Column 12 is the blank behind "text:". Had a multi-line string been opened here, the next
    // line would be string text too, and the "discard" checked below would not be a keyword.
    QTest::newRow("text: followed by more") << refused << 1 << 12 << int(Theme::Normal);
    QTest::newRow("colon without a tag name") << refused << 2 << 5 << int(Theme::Normal);
    QTest::newRow("code after the lone colon") << refused << 2 << 7 << int(Theme::Keyword);

    // A report quoting scripts is highlighted as Sieve too: its rulers and quotes look plain.
    const QString report = QStringLiteral("Collecting data for account 'imap1'\n------------\n");
    // Column 28 is the single quote in front of "imap1".
    QTest::newRow("quote of a report") << report << 0 << 28 << int(Theme::Normal);
    QTest::newRow("ruler of a report") << report << 1 << 5 << int(Theme::Normal);

    const QString quoted = QStringLiteral("redirect \"a\n# still string\nb\"; keep;\n");
    // The line starts with a hash sign, but the string opened in block 0 is still open, so it is
    // no comment.
    QTest::newRow("quoted string across lines") << quoted << 1 << 0 << int(Theme::String);
    QTest::newRow("quoted string closes") << quoted << 2 << 0 << int(Theme::String);
    QTest::newRow("code after quoted string") << quoted << 2 << 4 << int(Theme::Keyword);

    // Lines inside a construct, up to the one that may close it.
    const QString inside = QStringLiteral("redirect \"a\nb\\\\c\n\"; /* x\n\n*\n*/ reject text:\n..x\n. \n.\nkeep;\n");
    // The line is b, two backslashes and c. The pair at columns 1 and 2 is one escape, so the c at
    // 3 is string text again.
    QTest::newRow("escape on a continued line") << inside << 1 << 1 << int(Theme::SpecialChar);
    QTest::newRow("after the escape on a continued line") << inside << 1 << 3 << int(Theme::String);
    QTest::newRow("star alone in a bracket comment") << inside << 4 << 0 << int(Theme::Comment);
    QTest::newRow("code after the comment closes") << inside << 5 << 3 << int(Theme::Keyword);
    QTest::newRow("dot-stuffed line") << inside << 6 << 1 << int(Theme::String);
    // Only a line with nothing but the dot ends the text, so ". " in block 7 does not and block 8
    // does.
    QTest::newRow("dot and blank do not end the text") << inside << 7 << 0 << int(Theme::String);
    QTest::newRow("the text ends") << inside << 8 << 0 << int(Theme::String);
    QTest::newRow("code after the text") << inside << 9 << 0 << int(Theme::Keyword);
    const QString nul = QStringLiteral("/* a\nb") + QChar(0) + QStringLiteral("c\n*/ keep;\n\t # x") + QChar(0) + QStringLiteral("\n  # y\n");
    QTest::newRow("NUL in a bracket comment") << nul << 1 << 1 << int(Theme::Normal);
    // Column 4 is the x, one in front of the NUL, so the comment's text before the NUL is expected
    // to be plain too.
    QTest::newRow("NUL in a hash comment") << nul << 3 << 4 << int(Theme::Normal);
    QTest::newRow("indented hash comment") << nul << 4 << 2 << int(Theme::Comment);
    QTest::newRow("blank in front of a hash comment") << nul << 4 << 0 << int(Theme::Normal);
}

// Every row starts from a new document and highlighter, so no block state is left over from
// another row.
void SyntaxHighlighterTest::sieveStyles()
{
    QFETCH(QString, script);
    QFETCH(int, block);
    QFETCH(int, column);
    QFETCH(int, style);

    QTextDocument document;
    SyntaxHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    document.setPlainText(script);
    // The theme is taken from the highlighter so that colours are compared with the very formats
    // it used.
    QCOMPARE(styleAt(document, block, column, highlighter.theme()), style);
}

void SyntaxHighlighterTest::xmlStyles_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("style");

    QTest::newRow("declaration") << 0 << 3 << int(Theme::Others);
    QTest::newRow("element") << 1 << 1 << int(Theme::Keyword);
    QTest::newRow("attribute") << 1 << 6 << int(Theme::Attribute);
    QTest::newRow("attribute value") << 1 << 12 << int(Theme::String);
    QTest::newRow("text") << 1 << 20 << int(Theme::Normal);
    QTest::newRow("entity") << 1 << 22 << int(Theme::SpecialChar);
    // Column 29 is the slash of "</str>", so the keyword style takes in the markup around the
    // name. The row "after comment" checks the same for the opening bracket of "<crlf/>".
    QTest::newRow("closing element") << 1 << 29 << int(Theme::Keyword);
    QTest::newRow("comment across lines") << 3 << 0 << int(Theme::Comment);
    QTest::newRow("after comment") << 3 << 7 << int(Theme::Keyword);
}

void SyntaxHighlighterTest::xmlStyles()
{
    QFETCH(int, block);
    QFETCH(int, column);
    QFETCH(int, style);

    QTextDocument document;
    SyntaxHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("XML"), Repository::DarkTheme);
    document.setPlainText(QStringLiteral("<?xml version=\"1.0\"?>\n"
                                         "<str type=\"quoted\">a &amp; b</str>\n"
                                         "<!-- one\n"
                                         "two --><crlf/>\n"));
    QCOMPARE(styleAt(document, block, column, highlighter.theme()), style);
}

void SyntaxHighlighterTest::editInsideBracketCommentRecoloursFollowingLines()
{
    QTextDocument document;
    SyntaxHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    document.setPlainText(QStringLiteral("/* one\ntwo */\nkeep;\nstop;\n"));
    const Theme theme = highlighter.theme();
    QCOMPARE(styleAt(document, 2, 0, theme), int(Theme::Keyword));

    // Removing the comment's end lets it run over the rest of the script.
    QTextCursor cursor(document.findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    cursor.removeSelectedText();
    QCOMPARE(styleAt(document, 2, 0, theme), int(Theme::Comment));
    QCOMPARE(styleAt(document, 3, 0, theme), int(Theme::Comment));

    // Putting it back turns the following lines into code again.
    cursor.insertText(QStringLiteral("*/"));
    QCOMPARE(styleAt(document, 2, 0, theme), int(Theme::Keyword));
    QCOMPARE(styleAt(document, 3, 0, theme), int(Theme::ControlFlow));
}

void SyntaxHighlighterTest::closingAMultiLineStringRecoloursTheRest()
{
    QTextDocument document;
    SyntaxHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    document.setPlainText(QStringLiteral("reject text:\nline\n;\nkeep;\n"));
    const Theme theme = highlighter.theme();
    QCOMPARE(styleAt(document, 3, 0, theme), int(Theme::String));

    QTextCursor cursor(document.findBlockByNumber(2));
    // Goes in front of the ";" of block 2. The dot gets a line of its own as block 2, ";" moves to
    // block 3 and "keep;" to block 4.
    cursor.insertText(QStringLiteral(".\n"));
    QCOMPARE(styleAt(document, 2, 0, theme), int(Theme::String));
    QCOMPARE(styleAt(document, 4, 0, theme), int(Theme::Keyword));
}

// "removed" counts cursor steps, where a line break is one step. "coloured" uses the block numbers
// after the edit, in the order of colouring. Colouring goes on past the edited blocks as long as a
// block ends in another state than it did before.
void SyntaxHighlighterTest::editsRecolourOnlyWhileTheStateChanges_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QList<int>>("coloured");

    QTest::newRow("letter in code") << 4 << 2 << 0 << QStringLiteral("x") << QList<int>{4};
    QTest::newRow("letter in a bracket comment") << 3 << 2 << 0 << QStringLiteral("x") << QList<int>{3};
    QTest::newRow("letter in a multi-line string") << 6 << 0 << 0 << QStringLiteral("x") << QList<int>{6};
    // The next line was inside a comment already, so the change stops there.
    QTest::newRow("opening a bracket comment") << 1 << 0 << 0 << QStringLiteral("/*") << QList<int>{1, 2};
    QTest::newRow("closing a bracket comment early") << 2 << 6 << 0 << QStringLiteral("*/") << QList<int>{2, 3};
    QTest::newRow("removing a comment's end") << 3 << 13 << 2 << QString() << QList<int>{3, 4, 5, 6, 7, 8, 9, 10};
    // "." in code is refused and ends in code, as it ended the string before.
    QTest::newRow("removing the text: opening") << 5 << 9 << 5 << QString() << QList<int>{5, 6, 7};
    // A new block has no state yet, so the one after it is looked at too.
    QTest::newRow("line break inside a multi-line string") << 6 << 2 << 0 << QStringLiteral("\n") << QList<int>{6, 7, 8};
    // The insertion splits off a new block 1, which leaves a comment open. Block 2, the old "if"
    // line, now ends in that comment. Block 3 ended in a comment before, so it is the last one
    // coloured.
    QTest::newRow("new line opening a comment") << 0 << 19 << 0 << QStringLiteral("\n/*") << QList<int>{0, 1, 2, 3};
    // The step at column 6 is the line break itself. The joined line opens and closes the comment
    // and so ends in code, as the old block 3 did.
    QTest::newRow("joining two lines") << 2 << 6 << 1 << QString() << QList<int>{2};
    QTest::newRow("removing a line with a comment's opening") << 2 << 0 << 7 << QString() << QList<int>{2};
    QTest::newRow("replacing across lines") << 3 << 5 << 14 << QStringLiteral("x */ stop;") << QList<int>{3};
}

void SyntaxHighlighterTest::editsRecolourOnlyWhileTheStateChanges()
{
    QFETCH(int, block);
    QFETCH(int, column);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(QList<int>, coloured);

    QTextDocument document;
    CountingHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    document.setPlainText(editedScript);
    // Makes sure the starting point is right, so that a failure further down points at the edit.
    QCOMPARE(formatsOf(document), freshFormats(editedScript, QStringLiteral("Sieve"), Repository::LightTheme));

    // Setting the text noted all its blocks; only those of the edit should count.
    highlighter.coloured.clear();
    QTextCursor cursor(document.findBlockByNumber(block));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, removed);
    // insertText() replaces the selection, or just deletes it if the new text is empty. Both
    // halves form one undo step, which the single undo() below relies on.
    cursor.insertText(inserted);
    QCOMPARE(highlighter.coloured, coloured);
    // Kept because redo() has to lead back to exactly this text.
    const QString edited = document.toPlainText();
    QCOMPARE(formatsOf(document), freshFormats(edited, QStringLiteral("Sieve"), Repository::LightTheme));

    // Undo and redo reach the highlighter as edits too, so its block states have to follow them as
    // they follow typing.
    document.undo();
    QCOMPARE(document.toPlainText(), editedScript);
    QCOMPARE(formatsOf(document), freshFormats(editedScript, QStringLiteral("Sieve"), Repository::LightTheme));
    document.redo();
    QCOMPARE(formatsOf(document), freshFormats(edited, QStringLiteral("Sieve"), Repository::LightTheme));
}

void SyntaxHighlighterTest::aNewThemeOrDefinitionRecoloursEverything()
{
    QTextDocument document;
    SyntaxHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    document.setPlainText(editedScript);

    highlighter.setTheme(repository().defaultTheme(Repository::DarkTheme));
    // No events are processed before this, so the new theme has to take effect within setTheme().
    // The same goes for the definition below.
    QCOMPARE(formatsOf(document), freshFormats(editedScript, QStringLiteral("Sieve"), Repository::DarkTheme));
    // Two documents without any colour would also compare equal, so one style is checked by
    // itself.
    QCOMPARE(styleAt(document, 10, 0, highlighter.theme()), int(Theme::Keyword));

    highlighter.setDefinition(repository().definitionForName(QStringLiteral("XML")));
    QCOMPARE(formatsOf(document), freshFormats(editedScript, QStringLiteral("XML"), Repository::DarkTheme));

    // Without a definition nothing is coloured, and edits colour nothing either.
    highlighter.setDefinition(Definition());
    QVERIFY(!hasFormats(document));
    QTextCursor(&document).insertText(QStringLiteral("stop;\n"));
    QVERIFY(!hasFormats(document));
}

void SyntaxHighlighterTest::rehighlightBlockRestoresOneBlock()
{
    QTextDocument document;
    CountingHighlighter highlighter(&document);
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    document.setPlainText(editedScript);
    const DocumentFormats coloured = formatsOf(document);

    QTextBlock block = document.findBlockByNumber(4);
    // Drops the formats but leaves the block's state, so highlighting it again ends in the same
    // state and stops after block 4.
    block.layout()->clearFormats();
    highlighter.coloured.clear();
    highlighter.rehighlightBlock(block);
    QCOMPARE(highlighter.coloured, QList<int>{4});
    QCOMPARE(formatsOf(document), coloured);

    // A block whose kept state is wrong carries the correction on to the following ones.
    document.findBlockByNumber(2).setUserState(0);
    highlighter.coloured.clear();
    highlighter.rehighlightBlock(document.findBlockByNumber(1));
    QCOMPARE(highlighter.coloured, (QList<int>{1}));
    highlighter.rehighlightBlock(document.findBlockByNumber(2));
    QCOMPARE(highlighter.coloured, (QList<int>{1, 2, 3}));
    QCOMPARE(formatsOf(document), coloured);

    // A block of another document is left alone.
    QTextDocument other(editedScript);
    highlighter.coloured.clear();
    highlighter.rehighlightBlock(other.firstBlock());
    QVERIFY(highlighter.coloured.isEmpty());
}

void SyntaxHighlighterTest::textSetRightAfterAttachingIsColouredOnce()
{
    QTextDocument document;
    // The layout is there from the start, so the edit below is reported and the highlighter has to
    // ignore it by itself.
    document.documentLayout();
    CountingHighlighter highlighter;
    highlighter.setTheme(repository().defaultTheme());
    highlighter.setDefinition(repository().definitionForName(QStringLiteral("Sieve")));
    highlighter.setDocument(&document);
    QCOMPARE(highlighter.document(), &document);
    document.setPlainText(QStringLiteral("/* a\nb */\nkeep;"));
    // Neither attaching nor setting the text may colour anything yet. The queued pass then finds
    // the final text and does each block once, in order.
    QVERIFY(highlighter.coloured.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(highlighter.coloured, (QList<int>{0, 1, 2}));
    QCOMPARE(styleAt(document, 2, 0, highlighter.theme()), int(Theme::Keyword));
}

void SyntaxHighlighterTest::detachingRemovesTheColours()
{
    QTextDocument document;
    document.documentLayout();
    // The text is in place before the highlighter is attached, so here the first pass has to
    // colour existing text.
    document.setPlainText(editedScript);
    {
        SyntaxHighlighter highlighter;
        highlighter.setDocument(&document);
        highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
        QVERIFY(hasFormats(document));

        highlighter.setDocument(nullptr);
        QVERIFY(!hasFormats(document));
        // Once detached, the highlighter must no longer react to edits of this document.
        QTextCursor(&document).insertText(QStringLiteral("stop;\n"));
        QVERIFY(!hasFormats(document));

        highlighter.setDocument(&document);
        // Attaching again queues a new first pass. Theme and definition were kept, so running the
        // events is enough.
        QCoreApplication::processEvents();
        QVERIFY(hasFormats(document));
    }
    // Going away takes the colours along.
    QVERIFY(!hasFormats(document));

    // A document that goes first leaves the highlighter without one.
    SyntaxHighlighter survivor;
    {
        QTextDocument shortLived(editedScript);
        survivor.setDocument(&shortLived);
        highlight(survivor, QStringLiteral("Sieve"), Repository::LightTheme);
    }
    QCOMPARE(survivor.document(), nullptr);
    // No check follows: the test passes if the call returns although there is no document.
    survivor.rehighlight();
}

void SyntaxHighlighterTest::composedInputKeepsItsFormats()
{
    QPlainTextEdit edit;
    SyntaxHighlighter highlighter(edit.document());
    highlight(highlighter, QStringLiteral("Sieve"), Repository::LightTheme);
    edit.setPlainText(QStringLiteral("keep; stop;"));
    QTextCursor cursor = edit.textCursor();
    // Position 6 is the s of "stop", behind "keep; ".
    cursor.setPosition(6);
    edit.setTextCursor(cursor);

    // An input method composes "ab" in front of "stop", underlined, before committing it.
    QTextCharFormat composing;
    composing.setUnderlineStyle(QTextCharFormat::DashUnderline);
    // The attribute's start and length count within the composed text. The event commits nothing,
    // so the document's own text stays "keep; stop;" and "ab" lives in the layout only.
    QInputMethodEvent event(QStringLiteral("ab"), {{QInputMethodEvent::TextFormat, 0, 2, composing}});
    QCoreApplication::sendEvent(&edit, &event);
    // Sets the formats of the block anew while the composition is open, which must not drop the
    // underline.
    highlighter.rehighlight();

    const QTextLayout *layout = edit.document()->firstBlock().layout();
    QCOMPARE(layout->preeditAreaText(), QStringLiteral("ab"));
    bool underlined = false;
    int stopStart = -1;
    const auto formats = layout->formats();
    for (const QTextLayout::FormatRange &range : formats) {
        if (range.format.underlineStyle() == QTextCharFormat::DashUnderline) {
            // The range 0 to 2 of the composed text becomes start 6 and length 2 in the layout.
            underlined = range.start == 6 && range.length == 2;
        }
        // Compares the whole format, unlike styleAt(). Without a match stopStart stays -1 and the
        // check below fails.
        if (range.format == highlighter.theme().format(Theme::ControlFlow)) {
            stopStart = range.start;
        }
    }
    QVERIFY(underlined);
    // The layout counts the composed text in, so "stop" is coloured behind it.
    QCOMPARE(stopStart, 8);
    // Column 0 lies in front of the composed text, where positions in the text and in the layout
    // are the same.
    QCOMPARE(styleAt(*edit.document(), 0, 0, highlighter.theme()), int(Theme::Keyword));
}

// The last test builds a widget, which Qt allows only once a QApplication exists. The include
// below is needed because a class with Q_OBJECT is defined in this source file.
ZSIEVE_TEST_GUI_MAIN(SyntaxHighlighterTest)
#include "tst_syntaxhighlighter.moc"
