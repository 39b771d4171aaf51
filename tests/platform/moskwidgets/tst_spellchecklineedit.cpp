/*
 * Checks that SpellCheckLineEdit holds one line of plain text whether the text comes from
 * setText(), the keyboard or the clipboard, and that it underlines misspelt words once checking is
 * on. The line tests compare the document's block count as well as the text, as a block is what
 * would make a second line. The spelling test depends on an installed en_US dictionary and is
 * skipped without one.
 */
#include "spellchecklineedit.h"
#include "zskip.h"
#include "ztestmain.h"

#include <speller.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using MoskCommon::SpellCheckLineEdit;

class SpellCheckLineEditTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textIsOneLineOfPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Out of office till Monday") << QStringLiteral("Out of office till Monday");
        // The tags vanish and the entity is decoded, so "&amp;" shows as "&".
        QTest::newRow("rich") << QStringLiteral("<b>Away</b> &amp; back") << QStringLiteral("Away & back");
        // "\r\n" counts as one break and leaves one space, not two.
        QTest::newRow("line breaks") << QStringLiteral("Away\nuntil\r\nMonday") << QStringLiteral("Away until Monday");
        QTest::newRow("non-Latin") << QStringLiteral("Нет на месте до 12.01") << QStringLiteral("Нет на месте до 12.01");
    }
    void textIsOneLineOfPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        SpellCheckLineEdit edit;
        edit.setText(text);
        QCOMPARE(edit.toPlainText(), shown);
        QCOMPARE(edit.document()->blockCount(), 1);
    }

    // Typing Return or pasting several lines never makes a second line.
    void neverHoldsALineBreak()
    {
        SpellCheckLineEdit edit;
        edit.show();
        // The keys and the size hints below are meant for a widget that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("Away"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&edit, Qt::Key_Enter);
        // Return and Enter have added nothing, not even a space; the one after "Away" comes from
        // this text, and its line break becomes the second.
        QGuiApplication::clipboard()->setText(QStringLiteral(" until\nMonday"));
        edit.paste();
        QCOMPARE(edit.toPlainText(), QStringLiteral("Away until Monday"));
        QCOMPARE(edit.document()->blockCount(), 1);
        QCOMPARE(edit.sizeHint().height(), edit.minimumSizeHint().height());
        // Less than two line heights leaves room for one line and its margins only.
        QVERIFY(edit.sizeHint().height() < 2 * edit.fontMetrics().height());
    }

    void misspeltWordsAreUnderlinedOnceCheckingIsOn()
    {
        const QString language = QStringLiteral("en_US");
        if (!Versa::Speller(language).isValid()) {
            ZSIEVE_SKIP(QStringLiteral("no en_US spelling dictionary is installed (hunspell-en-us)"));
        }
        SpellCheckLineEdit edit;
        QVERIFY(!edit.checkSpellingEnabled());
        edit.setSpellCheckingLanguage(language);
        edit.setText(QStringLiteral("Out of ofice"));
        // Switched on last, so that the language and the text are already in place when checking
        // begins.
        edit.setCheckSpellingEnabled(true);
        // Lets pending work of the highlighter run before its result is read.
        QCoreApplication::processEvents();
        QStringList underlined;
        const QTextBlock block = edit.document()->firstBlock();
        // A syntax highlighter puts its formats into the block's layout and leaves the document's
        // own character formats alone, so the underline is looked for here.
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                // Start and length count from the beginning of the block: "ofice" is at 7 with a
                // length of 5.
                underlined << block.text().mid(range.start, range.length);
            }
        }
        QCOMPARE(underlined, QStringList{QStringLiteral("ofice")});
    }
};

ZSIEVE_TEST_GUI_MAIN(SpellCheckLineEditTest)

#include "tst_spellchecklineedit.moc"
