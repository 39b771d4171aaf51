/*
 * Loads scripts with misspelt words into a Sieve editor and checks which words end up underlined.
 * The tests set a language, switch checking on, load the text, let pending events run and then
 * read the marks from the text layout of a block. They also cover switching the marks off, the
 * command that selects the next misspelling, and a setting that passes from one control to the
 * next. An English dictionary has to be installed, otherwise the whole run is skipped.
 */
#include "ztestmain.h"

#include <sievetextedit.h>
#include <speller.h>

#include <QTextBlock>
#include <QTextLayout>

using ZSieveUi::SieveTextEdit;

namespace
{
const QString language = QStringLiteral("en_US");

// The words of a block that carry the misspelling underline.
QStringList underlinedWords(const QTextBlock &block)
{
    QStringList words;
    // A syntax highlighter puts its formats into the block's layout; the character formats of the
    // document itself do not show them.
    const auto formats = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : formats) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
            words.append(block.text().mid(range.start, range.length));
        }
    }
    // The highlighter underlines character by character; neighbours merge into one range.
    return words;
}
}

class SieveTextEditSpellingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void onlyWholeLineCommentsAreChecked_data();
    void onlyWholeLineCommentsAreChecked();
    void switchingOffRemovesTheMarks();
    void aSettingKeptOnIsHonouredByTheNextControl();
};

void SieveTextEditSpellingTest::initTestCase()
{
    // Qt Test calls this slot before the others, and a QSKIP here skips them all, so a machine
    // without the dictionary reports a skip and no failures.
    if (!Versa::Speller(language).isValid()) {
        QSKIP("no en_US spelling dictionary is installed (hunspell-en-us)");
    }
}

void SieveTextEditSpellingTest::onlyWholeLineCommentsAreChecked_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("underlined");

    QTest::newRow("comment line") << QStringLiteral("# sort the mispeled mail") << QStringList{QStringLiteral("mispeled")};
    QTest::newRow("comment without blank") << QStringLiteral("#wrongg and fine") << QStringList{QStringLiteral("wrongg")};
    QTest::newRow("correct comment") << QStringLiteral("# sort the mail") << QStringList{};
    QTest::newRow("code") << QStringLiteral("fileinto \"mispeled\";") << QStringList{};
    // The sign has to be the first character: code before it, or the four blanks in the next row,
    // leave the line unchecked.
    QTest::newRow("comment after code") << QStringLiteral("keep; # mispeled") << QStringList{};
    QTest::newRow("indented comment") << QStringLiteral("    # mispeled") << QStringList{};
    QTest::newRow("words with digits are left alone") << QStringLiteral("# rfc5228 abc123") << QStringList{};
}

void SieveTextEditSpellingTest::onlyWholeLineCommentsAreChecked()
{
    QFETCH(QString, line);
    QFETCH(QStringList, underlined);

    SieveTextEdit edit;
    edit.setSpellCheckingLanguage(language);
    edit.setCheckSpellingEnabled(true);
    // The line under test becomes block 1, between two lines of code.
    edit.setPlainText(QStringLiteral("require \"fileinto\";\n") + line + QStringLiteral("\nstop;"));
    // Highlighting can be deferred to the event loop, so pending events run before the marks are
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(underlinedWords(edit.document()->findBlockByNumber(1)), underlined);
    QCOMPARE(underlinedWords(edit.document()->findBlockByNumber(0)), QStringList());
}

void SieveTextEditSpellingTest::switchingOffRemovesTheMarks()
{
    SieveTextEdit edit;
    edit.setSpellCheckingLanguage(language);
    edit.setCheckSpellingEnabled(true);
    edit.setPlainText(QStringLiteral("# mispeled"));
    QCoreApplication::processEvents();
    QCOMPARE(underlinedWords(edit.document()->firstBlock()), QStringList{QStringLiteral("mispeled")});
    edit.setCheckSpellingEnabled(false);
    // No events are processed in between: the marks must be gone when the call returns.
    QCOMPARE(underlinedWords(edit.document()->firstBlock()), QStringList());
    // The next-misspelling command finds nothing while the decorator refuses the blocks.
    edit.slotCheckSpelling();
    QVERIFY(!edit.textCursor().hasSelection());
    edit.setCheckSpellingEnabled(true);
    // The command looks onward from the cursor, so it starts from the top.
    edit.moveCursor(QTextCursor::Start);
    edit.slotCheckSpelling();
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("mispeled"));
}

void SieveTextEditSpellingTest::aSettingKeptOnIsHonouredByTheNextControl()
{
    {
        // The inner block destroys this control before the next one is made, so the setting has to
        // survive outside of it.
        SieveTextEdit first;
        first.setSpellCheckingLanguage(language);
        first.setCheckSpellingEnabled(true);
    }
    SieveTextEdit next;
    QVERIFY(next.checkSpellingEnabled());
    // Neither the language nor the switch was set on this control.
    next.setPlainText(QStringLiteral("# mispeled"));
    QCoreApplication::processEvents();
    QCOMPARE(underlinedWords(next.document()->firstBlock()), QStringList{QStringLiteral("mispeled")});
    // The setting outlives its control, so it is not left switched on.
    next.setCheckSpellingEnabled(false);
}

ZSIEVE_TEST_GUI_MAIN(SieveTextEditSpellingTest)
#include "tst_sievetexteditspelling.moc"
