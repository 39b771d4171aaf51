/*
 * Drives a find and replace bar against an editor holding a short fixed script, and reads the
 * outcome from the editor's cursor and text and from the bar's status. Tests that call the search
 * themselves go through Fixture, which sets options and search text without starting a search, so
 * their first call begins with the cursor at 0. The tests for typing and Escape build their own
 * editor and bar and leave the signals of the search line on. Expected positions are character
 * offsets into the script, so a change to that string moves them.
 */
#include "ztestmain.h"

#include <QSignalSpy>

#include <plaintexteditfindbar.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using ScribaEditor::PlainTextEditFindBar;

namespace
{
// The rows fill this by position, so the field order is part of the test data: {true, false, true}
// is a case-sensitive regular expression without whole words.
struct Options {
    bool caseSensitive = false;
    bool wholeWords = false;
    bool regularExpression = false;
};

void apply(PlainTextEditFindBar &bar, const Options &options)
{
    bar.setCaseSensitive(options.caseSensitive);
    bar.setWholeWords(options.wholeWords);
    bar.setRegularExpression(options.regularExpression);
}

// Offsets the tests rely on: "Subject" starts at 21, "subject" at 31, fileinto at 46 and
// "Subjects" at 56.
const QString script = QStringLiteral("if header :contains \"Subject\" \"subject\" {\n    fileinto \"Subjects\";\n}\n");

// The script in an editor with a bar whose searches the test runs itself (typing would search too).
struct Fixture {
    // The bar is built with a pointer to the editor, so the editor has to be declared first.
    QPlainTextEdit edit;
    PlainTextEditFindBar bar{&edit};

    explicit Fixture(const QString &search, const Options &options = {})
    {
        edit.setPlainText(script);
        apply(bar, options);
        // Holds back the line edit's signals until the constructor ends; without it setText would
        // set off a search and the cursor might no longer stand at 0.
        const QSignalBlocker blocker(bar.findChild<QLineEdit *>(QStringLiteral("searchline")));
        bar.setText(search);
    }
};
}

// The macro specialises a template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Options)

class PlainTextEditFindBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsMatchesInOrder_data();
    void findsMatchesInOrder();
    void findPreviousWrapsToTheEnd();
    void replaceAll_data();
    void replaceAll();
    void replaceReplacesTheCurrentMatchOnly();
    void typingSearchesAndEmptyTextDisablesButtons();
    void invalidExpressionIsReportedNotSearched();
    void escapeClosesAndClearsTheBar();
};

void PlainTextEditFindBarTest::findsMatchesInOrder_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<Options>("options");
    // Start positions of the matches findNext selects, in order, wrapping around.
    QTest::addColumn<QList<int>>("starts");

    // The match at 56 is the front part of "Subjects"; the fourth search runs past the end and
    // comes back to 21.
    QTest::newRow("plain, any case") << QStringLiteral("subject") << Options{} << QList<int>{21, 31, 56, 21};
    // With a single match the second search wraps round and selects the same one again.
    QTest::newRow("case sensitive") << QStringLiteral("subject") << Options{true, false, false} << QList<int>{31, 31};
    QTest::newRow("whole words") << QStringLiteral("subject") << Options{false, true, false} << QList<int>{21, 31, 21};
    QTest::newRow("regular expression") << QStringLiteral("S\\w+s") << Options{true, false, true} << QList<int>{56, 56};
    // The word test has to cover the whole alternation. If the bare parts file and into counted,
    // the second search would stop at 50 instead of returning to 46.
    QTest::newRow("regex and whole words") << QStringLiteral("file|into|fileinto") << Options{false, true, true} << QList<int>{46, 46};
    QTest::newRow("dot is literal without regex") << QStringLiteral("h.ader") << Options{} << QList<int>{};
    QTest::newRow("no match") << QStringLiteral("redirect") << Options{} << QList<int>{};
}

void PlainTextEditFindBarTest::findsMatchesInOrder()
{
    QFETCH(QString, search);
    QFETCH(Options, options);
    QFETCH(QList<int>, starts);

    Fixture fixture(search, options);
    QPlainTextEdit &edit = fixture.edit;
    PlainTextEditFindBar &bar = fixture.bar;
    // An empty list stands for a search that must fail, leaving the cursor without a selection.
    if (starts.isEmpty()) {
        QVERIFY(!bar.findNext());
        QCOMPARE(bar.status(), QStringLiteral("Phrase not found"));
        QVERIFY(!edit.textCursor().hasSelection());
        return;
    }
    for (int start : std::as_const(starts)) {
        QVERIFY(bar.findNext());
        QCOMPARE(edit.textCursor().selectionStart(), start);
        QVERIFY(bar.status().isEmpty());
    }
}

void PlainTextEditFindBarTest::findPreviousWrapsToTheEnd()
{
    Fixture fixture(QStringLiteral("subject"));
    QPlainTextEdit &edit = fixture.edit;
    PlainTextEditFindBar &bar = fixture.bar;
    // Nothing lies before the cursor at 0, so the backward search wraps to the last match, and the
    // next one goes on from there.
    QVERIFY(bar.findPrevious());
    QCOMPARE(edit.textCursor().selectionStart(), 56);
    QVERIFY(bar.findPrevious());
    QCOMPARE(edit.textCursor().selectionStart(), 31);
}

void PlainTextEditFindBarTest::replaceAll_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<Options>("options");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QStringLiteral("subject") << QStringLiteral("To") << Options{} << 3
                           << QStringLiteral("if header :contains \"To\" \"To\" {\n    fileinto \"Tos\";\n}\n");
    QTest::newRow("whole words, case") << QStringLiteral("Subject") << QStringLiteral("From") << Options{true, true, false} << 1
                                       << QStringLiteral("if header :contains \"From\" \"subject\" {\n    fileinto \"Subjects\";\n}\n");
    // \1 puts back the captured word, so "Subject" with its quotes becomes ["Subject"].
    QTest::newRow("regex with back reference") << QStringLiteral("\"(\\w+)\"") << QStringLiteral("[\"\\1\"]") << Options{false, false, true} << 3
                                               << QStringLiteral("if header :contains [\"Subject\"] [\"subject\"] {\n    fileinto [\"Subjects\"];\n}\n");
    QTest::newRow("replacement holds the search text") << QStringLiteral("if") << QStringLiteral("ifif") << Options{false, true, false} << 1
                                                       << QStringLiteral("ifif header :contains \"Subject\" \"subject\" {\n    fileinto \"Subjects\";\n}\n");
    // The script holds no x, so x* can only match empty text, which must neither count nor insert
    // anything.
    QTest::newRow("empty match is no match") << QStringLiteral("x*") << QStringLiteral("y") << Options{false, false, true} << 0 << script;
}

void PlainTextEditFindBarTest::replaceAll()
{
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(Options, options);
    QFETCH(int, count);
    QFETCH(QString, expected);

    Fixture fixture(search, options);
    QPlainTextEdit &edit = fixture.edit;
    PlainTextEditFindBar &bar = fixture.bar;
    bar.setReplaceText(replacement);
    QCOMPARE(bar.replaceAll(), count);
    QCOMPARE(edit.toPlainText(), expected);
    // One undo step restores the script.
    edit.undo();
    // Holds for the row with count 0 as well: setPlainText cleared the undo history, so undo has
    // nothing to take back.
    QCOMPARE(edit.toPlainText(), script);
}

void PlainTextEditFindBarTest::replaceReplacesTheCurrentMatchOnly()
{
    Fixture fixture(QStringLiteral("Subject"), Options{true, false, false});
    QPlainTextEdit &edit = fixture.edit;
    PlainTextEditFindBar &bar = fixture.bar;
    bar.setReplaceText(QStringLiteral("To"));
    // Nothing selected yet: the first call only finds.
    bar.replace();
    QCOMPARE(edit.toPlainText(), script);
    QCOMPARE(edit.textCursor().selectionStart(), 21);
    // The match at 21 is selected now, so this call replaces it and moves on. The search is
    // case-sensitive, so it passes over "subject" and selects the front of "Subjects", now at 51
    // because the text became five characters shorter.
    bar.replace();
    QCOMPARE(edit.toPlainText(), QString(script).replace(21, 7, QStringLiteral("To")));
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("Subject"));

    // A match is still selected here, so a replace that ignored the read-only state would show in
    // the text.
    edit.setReadOnly(true);
    bar.replace();
    QCOMPARE(bar.replaceAll(), 0);
    QCOMPARE(edit.toPlainText(), QString(script).replace(21, 7, QStringLiteral("To")));
}

void PlainTextEditFindBarTest::typingSearchesAndEmptyTextDisablesButtons()
{
    QPlainTextEdit edit;
    edit.setPlainText(script);
    PlainTextEditFindBar bar(&edit);
    auto next = bar.findChild<QPushButton *>(QStringLiteral("findnext"));
    auto line = bar.findChild<QLineEdit *>(QStringLiteral("searchline"));
    QVERIFY(!next->isEnabled());
    line->setText(QStringLiteral("fil"));
    QVERIFY(next->isEnabled());
    // The macro runs the event loop and retries, so the search may follow the typing with a delay.
    // The button state is compared without waiting and has to change within setText.
    QTRY_COMPARE(edit.textCursor().selectedText(), QStringLiteral("fil"));
    // The match grows from where it stands.
    line->setText(QStringLiteral("file"));
    QTRY_COMPARE(edit.textCursor().selectedText(), QStringLiteral("file"));
    QCOMPARE(edit.textCursor().selectionStart(), 46);
    QVERIFY(!line->styleSheet().isEmpty());
    line->clear();
    QVERIFY(!next->isEnabled());
    QVERIFY(line->styleSheet().isEmpty());
}

void PlainTextEditFindBarTest::invalidExpressionIsReportedNotSearched()
{
    Fixture fixture(QStringLiteral("(unclosed"), Options{false, false, true});
    QPlainTextEdit &edit = fixture.edit;
    PlainTextEditFindBar &bar = fixture.bar;
    // The group is never closed, so the pattern does not compile; the bar reports that with its
    // own status rather than as a phrase not found.
    QVERIFY(!bar.findNext());
    QCOMPARE(bar.status(), QStringLiteral("Invalid regular expression"));
    QCOMPARE(bar.replaceAll(), 0);
    QCOMPARE(edit.toPlainText(), script);
}

void PlainTextEditFindBarTest::escapeClosesAndClearsTheBar()
{
    QPlainTextEdit edit;
    edit.setPlainText(script);
    PlainTextEditFindBar bar(&edit);
    bar.setHideWhenClose(false);
    bar.show();
    QSignalSpy hidden(&bar, &PlainTextEditFindBar::hideFindBar);
    bar.setText(QStringLiteral("if"));
    auto line = bar.findChild<QLineEdit *>(QStringLiteral("searchline"));
    QTest::keyClick(line, Qt::Key_Escape);
    QCOMPARE(hidden.count(), 1);
    QVERIFY(bar.text().isEmpty());
    // The owner hides it, not the bar.
    QVERIFY(bar.isVisible());
}

ZSIEVE_TEST_GUI_MAIN(PlainTextEditFindBarTest)
#include "tst_plaintexteditfindbar.moc"
