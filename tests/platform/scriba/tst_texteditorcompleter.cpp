/*
 * Drives the completer over a real QPlainTextEdit: text is put in, the cursor placed,
 * completeText() called, and the popup and the edited text examined. The data rows settle when a
 * popup appears and which entry is current in it. The last test emits the QCompleter's activated
 * signal itself, so the replacement is checked without any key or mouse input.
 */
#include "ztestmain.h"

#include <texteditorcompleter.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QPlainTextEdit>

using ScribaEditor::TextEditorCompleter;

class TextEditorCompleterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offersWordsForThePrefix_data();
    void offersWordsForThePrefix();
    void activatingReplacesThePrefix();
};

void TextEditorCompleterTest::offersWordsForThePrefix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("first");

    // Both tags fit ":co". The expected ":contains" is the first in the list handed over, although
    // ":comparator" would sort before it.
    QTest::newRow("tag prefix") << QStringLiteral("if header :co") << true << QStringLiteral(":contains");
    QTest::newRow("case-insensitive") << QStringLiteral("KE") << true << QStringLiteral("keep");
    // "if" would fit here, so the length of the prefix alone keeps the popup away.
    QTest::newRow("one letter is too short") << QStringLiteral("i") << false << QString();
    QTest::newRow("nothing fits") << QStringLiteral("zz") << false << QString();
    // The only fitting word is already complete.
    QTest::newRow("the whole word typed") << QStringLiteral("keep") << false << QString();
    QTest::newRow("after a blank") << QStringLiteral("keep ") << false << QString();
}

void TextEditorCompleterTest::offersWordsForThePrefix()
{
    QFETCH(QString, typed);
    QFETCH(bool, popup);
    QFETCH(QString, first);

    QPlainTextEdit edit;
    edit.show();
    TextEditorCompleter completer(&edit, nullptr);
    completer.setCompleterStringList({QStringLiteral(":contains"), QStringLiteral(":comparator"), QStringLiteral("if"), QStringLiteral("keep")});
    edit.setPlainText(typed);
    // setPlainText() leaves the cursor at the start, where there is no prefix to complete.
    edit.moveCursor(QTextCursor::End);
    completer.completeText();
    QCOMPARE(completer.completer()->popup()->isVisible(), popup);
    if (popup) {
        QCOMPARE(completer.completer()->popup()->currentIndex().data().toString(), first);
    }
}

void TextEditorCompleterTest::activatingReplacesThePrefix()
{
    QPlainTextEdit edit;
    edit.show();
    TextEditorCompleter completer(&edit, nullptr);
    completer.setCompleterStringList({QStringLiteral(":contains"), QStringLiteral(":comparator")});
    edit.setPlainText(QStringLiteral("header :CON \"a\""));
    QTextCursor cursor = edit.textCursor();
    // "header " fills 0 to 6 and ":CON" 7 to 10, so 11 is right behind the prefix and before the
    // blank.
    cursor.setPosition(11);
    edit.setTextCursor(cursor);
    completer.completeText();
    QVERIFY(completer.completer()->popup()->isVisible());
    // What choosing the entry in the popup reports.
    Q_EMIT completer.completer()->activated(QStringLiteral(":contains"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("header :contains \"a\""));
    // The prefix began at 7 and ":contains" has 9 characters, which puts the cursor at 16, behind
    // the new word.
    QCOMPARE(edit.textCursor().position(), 16);
}

ZSIEVE_TEST_GUI_MAIN(TextEditorCompleterTest)
#include "tst_texteditorcompleter.moc"
