/*
 * Checks that spelling underlines are laid over syntax colours without replacing them, and that
 * they follow edits. CommentCheckingEditor joins the two sides: it installs the highlighter with a
 * language, a definition and a theme, and supplies a decorator that lets only comment lines be
 * checked. The tests change the document and then read the formats the highlighter left in each
 * block's layout, not the character formats of the text. They compare straight after an edit
 * without running the event loop, so the marks have to be brought up to date within the edit
 * itself.
 */
#include "zskip.h"
#include "ztestmain.h"

#include <plaintexteditor.h>
#include <plaintextsyntaxspellcheckinghighlighter.h>
#include <repository.h>
#include <spellcheckdecorator.h>
#include <speller.h>

#include <QTextBlock>
#include <QTextLayout>

using namespace ScribaEditor;
using ZSyntaxHighlighting::Repository;
using ZSyntaxHighlighting::Theme;

namespace
{
const QString language = QStringLiteral("en_US");

const Repository &repository()
{
    // Built on the first call, which comes from inside a test and not before main, then shared by
    // the editors and living until the program ends, so it outlasts them.
    static const Repository instance;
    return instance;
}

// Checks the words of comment lines only, as a script editor does.
class CommentLinesDecorator : public Versa::SpellCheckDecorator
{
public:
    using Versa::SpellCheckDecorator::SpellCheckDecorator;
    bool isSpellCheckingEnabledForBlock(const QString &textBlock) const override
    {
        // The mark must be the very first character; a comment that follows a command on the same
        // line is not checked.
        return textBlock.startsWith(QLatin1Char('#'));
    }
};

class CommentCheckingEditor : public PlainTextEditor
{
public:
    CommentCheckingEditor()
    {
        // Blue is the underline colour that underlineKeepsTheSyntaxColour expects.
        auto highlighter = new PlainTextSyntaxSpellCheckingHighlighter(this, Qt::blue);
        highlighter->setCurrentLanguage(language);
        highlighter->toggleSpellHighlighting(true);
        highlighter->setDefinition(repository().definitionForName(QStringLiteral("Sieve")));
        highlighter->setTheme(repository().defaultTheme());
        setHighlighter(highlighter);
    }
    PlainTextSyntaxSpellCheckingHighlighter *spelling() const
    {
        // The cast is unchecked and holds because the constructor installs exactly this type; with
        // another highlighter set it would be undefined.
        return static_cast<PlainTextSyntaxSpellCheckingHighlighter *>(highlighter());
    }

protected:
    // Calls made once the constructor body above has begun reach this override, while calls from
    // the base class constructor would not.
    Versa::SpellCheckDecorator *createSpellCheckDecorator() override
    {
        return new CommentLinesDecorator(this);
    }
};

// The underlined pieces of a block with their formats.
QList<QTextLayout::FormatRange> underlined(const QTextBlock &block)
{
    QList<QTextLayout::FormatRange> found;
    const auto formats = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : formats) {
        // Syntax formats are in the same list, so the underline style is what tells a spelling
        // mark from them.
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
            found.append(range);
        }
    }
    return found;
}

QStringList underlinedWords(const QTextBlock &block)
{
    QStringList words;
    const auto ranges = underlined(block);
    for (const QTextLayout::FormatRange &range : ranges) {
        // Start and length count from the beginning of the block, so they fit its text directly.
        words.append(block.text().mid(range.start, range.length));
    }
    return words;
}
}

class PlainTextSyntaxSpellCheckingHighlighterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void underlineKeepsTheSyntaxColour_data();
    void underlineKeepsTheSyntaxColour();
    void underlineFollowsEdits();
};

void PlainTextSyntaxSpellCheckingHighlighterTest::initTestCase()
{
    // QtTest runs this before the other test functions, so one check covers them; without a
    // dictionary the underlines they expect could not be worked out.
    if (!Versa::Speller(language).isValid()) {
        ZSIEVE_SKIP(QStringLiteral("no en_US spelling dictionary is installed (hunspell-en-us)"));
    }
}

void PlainTextSyntaxSpellCheckingHighlighterTest::underlineKeepsTheSyntaxColour_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(Repository::LightTheme);
    QTest::newRow("dark") << int(Repository::DarkTheme);
}

void PlainTextSyntaxSpellCheckingHighlighterTest::underlineKeepsTheSyntaxColour()
{
    QFETCH(int, theme);
    CommentCheckingEditor editor;
    // The same misspelling stands in a comment and in a string, so a mark on the second line would
    // show that the comment rule was not applied.
    editor.setPlainText(QStringLiteral("# sort the mispeled mail\nfileinto \"mispeled\";"));
    // The theme changes after the text was highlighted, so the marks and colours below must come
    // from a new pass with this theme.
    editor.spelling()->setTheme(repository().defaultTheme(Repository::DefaultTheme(theme)));

    const QTextCharFormat comment = editor.spelling()->theme().format(Theme::Comment);
    const auto ranges = underlined(editor.document()->firstBlock());
    // A mismatch leaves the function here, so ranges[0] is read only when it exists.
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(editor.document()->firstBlock().text().mid(ranges[0].start, ranges[0].length), QStringLiteral("mispeled"));
    QCOMPARE(ranges[0].format.foreground(), comment.foreground());
    QCOMPARE(ranges[0].format.fontItalic(), comment.fontItalic());
    QCOMPARE(ranges[0].format.underlineColor(), QColor(Qt::blue));
    // The rest of the comment keeps its plain comment colour.
    const auto formats = editor.document()->firstBlock().layout()->formats();
    // The misspelling starts at 11, so one range must run from 0 for 11 characters with exactly
    // the comment format: no underline may leak to the words before it.
    QVERIFY(std::any_of(formats.cbegin(), formats.cend(), [&](const QTextLayout::FormatRange &range) {
        return range.start == 0 && range.length == ranges[0].start && range.format == comment;
    }));
    QVERIFY(underlined(editor.document()->lastBlock()).isEmpty());
}

void PlainTextSyntaxSpellCheckingHighlighterTest::underlineFollowsEdits()
{
    CommentCheckingEditor editor;
    editor.setPlainText(QStringLiteral("# sort the mispeled mail\nkeep;\n# fine words"));
    QTextDocument *document = editor.document();
    QCOMPARE(underlinedWords(document->firstBlock()), QStringList{QStringLiteral("mispeled")});

    // An edit elsewhere leaves the marks alone.
    QTextCursor cursor(document->findBlockByNumber(1));
    cursor.insertText(QStringLiteral("stop; "));
    QCOMPARE(underlinedWords(document->firstBlock()), QStringList{QStringLiteral("mispeled")});

    // A new misspelling in a comment is marked as it is typed, and mending one removes its mark.
    cursor = QTextCursor(document->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral(" wrongg"));
    QCOMPARE(underlinedWords(document->lastBlock()), QStringList{QStringLiteral("wrongg")});
    cursor = document->find(QStringLiteral("mispeled"));
    // The found word is still selected, so this replaces it, and the single undo below brings the
    // misspelling and its mark back.
    cursor.insertText(QStringLiteral("misspelled"));
    QVERIFY(underlined(document->firstBlock()).isEmpty());
    document->undo();
    QCOMPARE(underlinedWords(document->firstBlock()), QStringList{QStringLiteral("mispeled")});

    // A line that stops being a comment is no longer checked.
    cursor = QTextCursor(document->firstBlock());
    // Takes away the leading # only; the misspelled word stays in the line, so the mark goes
    // because of the comment rule. Putting the # back has to restore it.
    cursor.deleteChar();
    QVERIFY(underlined(document->firstBlock()).isEmpty());
    cursor.insertText(QStringLiteral("#"));
    QCOMPARE(underlinedWords(document->firstBlock()), QStringList{QStringLiteral("mispeled")});

    editor.spelling()->toggleSpellHighlighting(false);
    QVERIFY(underlined(document->firstBlock()).isEmpty());
    // The last line still holds "wrongg", so this also shows that switching off clears more than
    // the first block.
    QVERIFY(underlined(document->lastBlock()).isEmpty());
    // The syntax colours stay.
    QVERIFY(!document->firstBlock().layout()->formats().isEmpty());
}

ZSIEVE_TEST_GUI_MAIN(PlainTextSyntaxSpellCheckingHighlighterTest)
#include "tst_plaintextsyntaxspellcheckinghighlighter.moc"
