#include "ztestmain.h"

#include <repository.h>
#include <syntaxhighlighter.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace ZSyntaxHighlighting;

namespace
{
const Repository &repository()
{
    static const Repository instance;
    return instance;
}

// A new highlighter first rehighlights from the event loop and ignores edits until then; a
// document reports edits only once it has a layout, as in every view.
void highlight(SyntaxHighlighter &highlighter, const QString &definition, Repository::DefaultTheme theme)
{
    highlighter.document()->documentLayout();
    highlighter.setTheme(repository().defaultTheme(theme));
    highlighter.setDefinition(repository().definitionForName(definition));
    QCoreApplication::processEvents();
}

// The style whose format covers position column of block, found by its colour and weight.
int styleAt(const QTextDocument &document, int blockNumber, int column, const Theme &theme)
{
    const QTextBlock block = document.findBlockByNumber(blockNumber);
    QTextCharFormat found;
    const auto formats = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : formats) {
        if (column >= range.start && column < range.start + range.length) {
            found = range.format;
        }
    }
    for (int style = Theme::Normal + 1; style < Theme::TextStyleCount; ++style) {
        const QTextCharFormat &candidate = theme.format(Theme::TextStyle(style));
        if (found.foreground() == candidate.foreground() && found.fontWeight() == candidate.fontWeight()) {
            return style;
        }
    }
    return Theme::Normal;
}
}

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
};

void SyntaxHighlighterTest::repositoryLooksUpByExactName()
{
    QCOMPARE(repository().definitionForName(QStringLiteral("Sieve")).name(), QStringLiteral("Sieve"));
    QCOMPARE(repository().definitionForName(QStringLiteral("XML")).name(), QStringLiteral("XML"));
    QVERIFY(!repository().definitionForName(QStringLiteral("sieve")).isValid());
    QVERIFY(repository().defaultTheme(Repository::DarkTheme).isDark());
    QVERIFY(!repository().defaultTheme(Repository::LightTheme).isDark());
    QVERIFY(repository().defaultTheme(Repository::DarkTheme).format(Theme::Keyword) != repository().defaultTheme().format(Theme::Keyword));
}

void SyntaxHighlighterTest::sieveStyles_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("style");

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
    QTest::newRow("number quantifier") << sample << 1 << 17 << int(Theme::DecVal);
    QTest::newRow("bracket comment opens") << sample << 2 << 4 << int(Theme::Comment);
    QTest::newRow("bracket comment continues") << sample << 3 << 5 << int(Theme::Comment);
    QTest::newRow("code after bracket comment") << sample << 3 << 16 << int(Theme::Keyword);
    QTest::newRow("string with escape") << sample << 3 << 25 << int(Theme::String);
    QTest::newRow("escape") << sample << 3 << 27 << int(Theme::SpecialChar);
    QTest::newRow("escaped character") << sample << 3 << 28 << int(Theme::SpecialChar);
    QTest::newRow("multi-line string opens") << sample << 4 << 9 << int(Theme::String);
    QTest::newRow("hash inside multi-line string") << sample << 5 << 0 << int(Theme::String);
    QTest::newRow("multi-line string ends") << sample << 6 << 0 << int(Theme::String);
    QTest::newRow("code after multi-line string") << sample << 7 << 2 << int(Theme::ControlFlow);
    QTest::newRow("refused character") << sample << 8 << 6 << int(Theme::Error);
    QTest::newRow("code after refused character") << sample << 8 << 8 << int(Theme::Keyword);
    QTest::newRow("non-ASCII string") << sample << 9 << 11 << int(Theme::String);
    QTest::newRow("after non-ASCII string") << sample << 9 << 13 << int(Theme::Normal);
    QTest::newRow("comment after non-ASCII") << sample << 9 << 17 << int(Theme::Comment);

    // What the lexer refuses is marked and the rest of the line still read.
    const QString refused = QStringLiteral("size 99999999999999999999999 stop;\nreject text: x\nkeep : discard;\n");
    QTest::newRow("number too large") << refused << 0 << 10 << int(Theme::Error);
    QTest::newRow("code after the large number") << refused << 0 << 29 << int(Theme::ControlFlow);
    QTest::newRow("text: followed by more") << refused << 1 << 12 << int(Theme::Error);
    QTest::newRow("colon without a tag name") << refused << 2 << 5 << int(Theme::Error);
    QTest::newRow("code after the lone colon") << refused << 2 << 7 << int(Theme::Keyword);

    const QString quoted = QStringLiteral("redirect \"a\n# still string\nb\"; keep;\n");
    QTest::newRow("quoted string across lines") << quoted << 1 << 0 << int(Theme::String);
    QTest::newRow("quoted string closes") << quoted << 2 << 0 << int(Theme::String);
    QTest::newRow("code after quoted string") << quoted << 2 << 4 << int(Theme::Keyword);
}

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
    cursor.insertText(QStringLiteral(".\n"));
    QCOMPARE(styleAt(document, 2, 0, theme), int(Theme::String));
    QCOMPARE(styleAt(document, 4, 0, theme), int(Theme::Keyword));
}

ZSIEVE_TEST_GUI_MAIN(SyntaxHighlighterTest)
#include "tst_syntaxhighlighter.moc"
