/*
 * Drives a Sieve script editor through its calls, key presses and context menus, and compares the
 * resulting text, signals and menu entries with literal expectations. Slots that test the control
 * build their own, so no editor state passes from one to the next. They share small helpers that
 * place the cursor, flatten a menu into strings and answer keyword lookups. Cases that come in
 * rows are filled by the slot of the same name ending in _data. One slot builds no control: it
 * lets several threads ask for the shared syntax repository at the same moment and checks that
 * they all get the same results.
 */
#include "ztestmain.h"

#include <sievehelp.h>
#include <sievetextedit.h>
#include <textautogeneratemanager.h>
#include <textautogeneratemenuwidget.h>
#include <textautogeneratequickaskdialog.h>
#include <texteditorcompleter.h>

#include <repository.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>

#include <latch>
#include <thread>

using ZSieveUi::SieveTextEdit;

namespace
{
const QUrl fileintoPage(QStringLiteral("https://rfc.example.org/rfc3028#page-21"));

// "fileinto" has a page, "keep" a topic without one, everything else no topic.
std::optional<QUrl> testHelp(const QString &keyword)
{
    if (keyword == QStringLiteral("fileinto")) {
        return fileintoPage;
    }
    if (keyword == QStringLiteral("keep")) {
        // An optional that holds an empty URL: the menu still names the word, yet F1 emits
        // nothing. The nullopt below gives neither.
        return QUrl();
    }
    return std::nullopt;
}

// Both values are offsets into the whole document, with a line break counting as one. An anchor
// above the position makes an upward selection, equal values a bare cursor.
void select(SieveTextEdit &edit, int anchor, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    // textCursor() hands out a copy, so the selection takes effect only when it is set back.
    edit.setTextCursor(cursor);
}

// The styled pieces of a script as a definition's rules report them, line by line.
QStringList stylePieces(const ZSyntaxHighlighting::Definition &definition, const QString &script)
{
    QStringList pieces;
    int state = 0;
    const QList<QStringView> lines = QStringView(script).split(QLatin1Char('\n'));
    for (QStringView line : lines) {
        // The state returned for one line is the input for the next, which is how a comment opened
        // on one line is still known on the following one. A piece of 5 characters at offset 3 in
        // style 2 becomes "3+5:2".
        state = definition.rules()->highlightLine(line, state, [&](qsizetype offset, qsizetype length, ZSyntaxHighlighting::Theme::TextStyle style) {
            pieces.append(QStringLiteral("%1+%2:%3").arg(offset).arg(length).arg(int(style)));
        });
        // The carried state ends each line as a bare number, so a difference in it shows even
        // where the pieces agree, and an empty line leaves an entry too.
        pieces.append(QString::number(state));
    }
    return pieces;
}

// The help entry follows the text cursor, not the point passed here: with the default point and
// the cursor in "keep", the entry names "keep".
QStringList menuTexts(SieveTextEdit &edit, const QPoint &position = {})
{
    // The caller owns the menu. It is deleted on return, and just the copied texts leave this
    // function.
    std::unique_ptr<QMenu> menu(edit.createContextMenu(position));
    QStringList texts;
    for (QAction *action : menu->actions()) {
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}
}

// Qt Test runs the private slots in the order of their declaration, so a slot moved to the front
// would run before the threads do. A _data slot is not a test of its own: it fills the table whose
// rows the slot after it fetches one at a time.
class SieveTextEditTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // First, so that the threads make the repository.
    void sharedRepositoryServesEveryThread();
    void gutterWidthFollowsTheDigits_data();
    void gutterWidthFollowsTheDigits();
    void completionListGrowsWithCapabilities();
    void completionPopupKeepsItsKeys();
    void commentAndUncomment_data();
    void commentAndUncomment();
    void f1AsksForHelpOnKeywordsWithAPage_data();
    void f1AsksForHelpOnKeywordsWithAPage();
    void helpComesFromTheHelpMapByDefault_data();
    void helpComesFromTheHelpMapByDefault();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void menuEntriesEmitTheirSignals();
    void caseCommandsAndWordWrap();
    void textGenerationEntries();
    void quickAskShowsOneDialog();
    void hostManagerIsUsedAndKept();
};

// The workers only record what they saw, each under its own index. The judging happens after they
// have ended, against lists made by the main thread alone.
void SieveTextEditTest::sharedRepositoryServesEveryThread()
{
    // The script has constructs that run over line ends, a block comment and a text: block closed
    // by a lone dot, and also an escaped quote and a non-ASCII letter. The XML below has a comment
    // over two lines.
    const QString sieve = QStringLiteral("require \"fileinto\"; # sort\nif size :over 100K {\n  /* a\n  b */ fileinto \"a\\\"b\";\n  reject text:\nline \u00e4\n.\n;\n}\n");
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<str type=\"quoted\">a &amp; b</str>\n<!-- one\ntwo --><crlf/>\n");
    constexpr int threadCount = 8;
    constexpr int rounds = 200;
    // The last of the 8 arrivals releases all, so the first calls for the repository fall close
    // together. The count must equal the number of threads, or the waiting ones would never go on.
    std::latch start(threadCount);
    // Sized before the threads start: each writes its own element and none of these three vectors
    // grows meanwhile, so no lock is needed.
    std::vector<const ZSyntaxHighlighting::Repository *> seen(threadCount);
    std::vector<QStringList> sievePieces(threadCount);
    std::vector<QStringList> xmlPieces(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // The index is captured by value because the loop changes it while the threads run. The
        // references stay valid because the threads are joined before the locals go.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = ZSieveUi::sharedRepository();
            const auto sieveDefinition = seen[i]->definitionForName(QStringLiteral("Sieve"));
            const auto xmlDefinition = seen[i]->definitionForName(QStringLiteral("XML"));
            // Many rounds at once, so that rules keeping state between calls would show it.
            for (int round = 0; round < rounds; ++round) {
                const QStringList sieveNow = stylePieces(sieveDefinition, sieve);
                const QStringList xmlNow = stylePieces(xmlDefinition, xml);
                if (round == 0) {
                    sievePieces[i] = sieveNow;
                    xmlPieces[i] = xmlNow;
                } else if (sieveNow != sievePieces[i] || xmlNow != xmlPieces[i]) {
                    // A failed QCOMPARE in here would return from the lambda and not from the
                    // test. The emptied list carries the failure out instead, as it cannot equal
                    // the reference list.
                    sievePieces[i].clear();
                    return;
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        // Joined before the first check: a failed check returns from the test, and destroying a
        // thread that is still joinable terminates the program.
        thread.join();
    }
    const ZSyntaxHighlighting::Repository *repository = ZSieveUi::sharedRepository();
    const QStringList sieveAlone = stylePieces(repository->definitionForName(QStringLiteral("Sieve")), sieve);
    const QStringList xmlAlone = stylePieces(repository->definitionForName(QStringLiteral("XML")), xml);
    // Without this floor, a definition that yields next to nothing would let the comparisons below
    // pass with little compared.
    QVERIFY(sieveAlone.size() > 20);
    for (int i = 0; i < threadCount; ++i) {
        QCOMPARE(seen[i], repository);
        QCOMPARE(sievePieces[i], sieveAlone);
        QCOMPARE(xmlPieces[i], xmlAlone);
    }
}

void SieveTextEditTest::gutterWidthFollowsTheDigits_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("digits");
    // An empty document still has one block, hence one digit.
    QTest::newRow("empty document") << 0 << 1;
    QTest::newRow("9 lines") << 9 << 1;
    QTest::newRow("10 lines") << 10 << 2;
    QTest::newRow("99 lines") << 99 << 2;
    QTest::newRow("100 lines") << 100 << 3;
}

void SieveTextEditTest::gutterWidthFollowsTheDigits()
{
    QFETCH(int, lines);
    QFETCH(int, digits);
    SieveTextEdit edit;
    QStringList text;
    for (int i = 0; i < lines; ++i) {
        text.append(QStringLiteral("keep;"));
    }
    // join() puts no break after the last line, so 9 entries give 9 blocks. A trailing break would
    // add a tenth and with it a second digit.
    edit.setPlainText(text.join(QLatin1Char('\n')));
    const QRect x = edit.fontMetrics().boundingRect(QLatin1Char('X'));
    // QRect::right() is left + width - 1, hence the + 1. With an X 8 pixels wide, 100 lines give 2
    // + 3 * 8 = 26.
    const int expected = 2 + digits * (x.right() - x.left() + 1);
    QCOMPARE(edit.lineNumberAreaWidth(), expected);
    // The text starts right of the gutter.
    QCOMPARE(edit.viewport()->geometry().left() - edit.contentsRect().left(), expected);
}

void SieveTextEditTest::completionListGrowsWithCapabilities()
{
    SieveTextEdit edit;
    auto completer = edit.findChild<ScribaEditor::TextEditorCompleter *>();
    QVERIFY(completer);
    const QStringList base = SieveTextEdit::completionWordList();
    // The size and the two ends pin the list without repeating it. A new completion word means a
    // new number here.
    QCOMPARE(base.size(), 39);
    QCOMPARE(base.first(), QStringLiteral("require"));
    QCOMPARE(base.last(), QStringLiteral(":from"));
    QCOMPARE(completer->completerStringList(), base);
    edit.setSieveCapabilities({QStringLiteral("fileinto"), QStringLiteral("vacation")});
    const QStringList extended = base + QStringList{QStringLiteral("fileinto"), QStringLiteral("vacation")};
    QCOMPARE(completer->completerStringList(), extended);
    // A call replaces the earlier capabilities and does not add to them: the empty list brings
    // back the bare 39 words.
    edit.setSieveCapabilities({});
    QCOMPARE(completer->completerStringList(), base);
}

void SieveTextEditTest::completionPopupKeepsItsKeys()
{
    SieveTextEdit edit;
    edit.show();
    // Showing a window is asynchronous on some platforms, so typing waits until it is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, QStringLiteral("if header :con"));
    // The popup is a widget of its own, so the test sends it the keys that a user would press
    // while it is open.
    QAbstractItemView *popup = edit.findChild<ScribaEditor::TextEditorCompleter *>()->completer()->popup();
    QVERIFY(popup->isVisible());
    // Return goes to the popup, which completes; the document gets no new line.
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(edit.toPlainText(), QStringLiteral("if header :contains"));
    QCOMPARE(edit.document()->blockCount(), 1);

    QTest::keyClicks(&edit, QStringLiteral(" :ma"));
    QVERIFY(popup->isVisible());
    // Backspace sent to the popup still has to reach the document, where ":ma" loses its last
    // letter.
    QTest::keyClick(popup, Qt::Key_Backspace);
    QCOMPARE(edit.toPlainText(), QStringLiteral("if header :contains :m"));
}

void SieveTextEditTest::commentAndUncomment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("commenting");
    QTest::addColumn<QString>("expected");

    // "keep;" takes offsets 0 to 4, "stop;" 6 to 10 and "discard;" 12 to 19, so 7 lies in the
    // second line and 20 is the end. With a sign on each line the end is 23.
    const QString three = QStringLiteral("keep;\nstop;\ndiscard;");
    const QString commented = QStringLiteral("#keep;\n#stop;\n#discard;");
    QTest::newRow("comment, no selection") << three << 7 << 7 << true << QStringLiteral("keep;\n#stop;\ndiscard;");
    QTest::newRow("uncomment, no selection") << QStringLiteral("#keep;") << 2 << 2 << false << QStringLiteral("keep;");
    // A sign is removed just in the first column; two blanks before it are enough to keep it.
    QTest::newRow("uncomment leaves an indented sign") << QStringLiteral("  #keep;") << 4 << 4 << false << QStringLiteral("  #keep;");
    QTest::newRow("comment, upward selection") << three << 20 << 0 << true << commented;
    QTest::newRow("uncomment, upward selection") << commented << 23 << 0 << false << three;
    QTest::newRow("comment, downward selection") << three << 0 << 20 << true << commented;
    // Direction matters when uncommenting: upward from 23 to 0 clears all three lines, downward
    // from 0 to 23 leaves the last one alone. Commenting covers three lines both ways.
    QTest::newRow("uncomment, downward selection stops at the cursor's line") << commented << 0 << 23 << false << QStringLiteral("keep;\nstop;\n#discard;");
    // Going downward, the first sign lands at the anchor and not at the start of its line: anchor
    // 2 turns "keep;" into "ke#ep;". The next line gets its sign in front.
    QTest::newRow("comment, downward from mid-line") << three << 2 << 9 << true << QStringLiteral("ke#ep;\n#stop;\ndiscard;");
    QTest::newRow("uncomment keeps a second sign") << QStringLiteral("##keep;\n##stop;") << 14 << 0 << false << QStringLiteral("#keep;\n#stop;");
}

void SieveTextEditTest::commentAndUncomment()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, commenting);
    QFETCH(QString, expected);

    SieveTextEdit edit;
    edit.setPlainText(text);
    // Comes after setPlainText(), which resets the cursor.
    select(edit, anchor, position);
    if (commenting) {
        edit.comment();
    } else {
        edit.uncomment();
    }
    QCOMPARE(edit.toPlainText(), expected);
}

void SieveTextEditTest::f1AsksForHelpOnKeywordsWithAPage_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QUrl>("expected");
    // Text: "fileinto \"a\";\nkeep;\nstop;"
    QTest::newRow("keyword with a page") << 3 << 3 << fileintoPage;
    // The selection covers exactly "fileinto", a word with a page, and F1 still stays silent.
    QTest::newRow("with a selection") << 0 << 8 << QUrl();
    // Offset 15 lies in "keep" (14 to 17), 21 in "stop" (20 to 23).
    QTest::newRow("topic without a page") << 15 << 15 << QUrl();
    QTest::newRow("no topic") << 21 << 21 << QUrl();
}

void SieveTextEditTest::f1AsksForHelpOnKeywordsWithAPage()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QUrl, expected);

    SieveTextEdit edit;
    edit.setKeywordHelp(testHelp);
    edit.setPlainText(QStringLiteral("fileinto \"a\";\nkeep;\nstop;"));
    select(edit, anchor, position);
    QSignalSpy help(&edit, &SieveTextEdit::openHelp);
    QTest::keyClick(&edit, Qt::Key_F1);
    // An empty URL in the row stands for "no signal".
    QCOMPARE(help.count(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty()) {
        QCOMPARE(help.at(0).at(0).toUrl(), expected);
    }
    QCOMPARE(edit.toPlainText(), QStringLiteral("fileinto \"a\";\nkeep;\nstop;"));
}

void SieveTextEditTest::helpComesFromTheHelpMapByDefault_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QUrl>("page");
    QTest::addColumn<bool>("menuEntry");
    const QUrl fileinto = ZSieveUi::helpUrlForTopic(ZSieveUi::SieveHelpTopic::FileInto);
    // Guards the first row: with an empty URL it would expect no signal and pass without testing
    // one.
    QVERIFY(!fileinto.isEmpty());
    QTest::newRow("keyword with a page") << QStringLiteral("fileinto") << fileinto << true;
    QTest::newRow("topic without a page") << QStringLiteral("convert") << QUrl() << true;
    // The lookup minds the case: "fileinto" gets a signal and an entry, "FileInto" neither.
    QTest::newRow("other case") << QStringLiteral("FileInto") << QUrl() << false;
    QTest::newRow("no topic") << QStringLiteral("foo") << QUrl() << false;
}

// A control nobody configured offers the help map's pages.
void SieveTextEditTest::helpComesFromTheHelpMapByDefault()
{
    QFETCH(QString, word);
    QFETCH(QUrl, page);
    QFETCH(bool, menuEntry);

    SieveTextEdit edit;
    edit.setPlainText(word + QStringLiteral(" \"a\";"));
    select(edit, 2, 2);
    QSignalSpy help(&edit, &SieveTextEdit::openHelp);
    QTest::keyClick(&edit, Qt::Key_F1);
    QCOMPARE(help.count(), page.isEmpty() ? 0 : 1);
    if (!page.isEmpty()) {
        QCOMPARE(help.at(0).at(0).toUrl(), page);
    }
    // value(0) yields an empty string for an empty menu, where at(0) would be out of range.
    // Comparing the outcome with the flag covers both presence and absence.
    QCOMPARE(menuTexts(edit).value(0) == QStringLiteral("Help about: '%1'").arg(word), menuEntry);

    // An empty lookup turns the default map off as well. The spy goes on counting, so an unchanged
    // count means that this second press emitted nothing.
    edit.setKeywordHelp({});
    QTest::keyClick(&edit, Qt::Key_F1);
    QCOMPARE(help.count(), page.isEmpty() ? 0 : 1);
    QVERIFY(!menuTexts(edit).value(0).startsWith(QStringLiteral("Help about")));
}

void SieveTextEditTest::contextMenuEntries_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("showHelpMenu");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("selection");
    // What comes before the kit's own entries.
    QTest::addColumn<QStringList>("leading");

    const QString help = QStringLiteral("Help about: 'fileinto'");
    const QString insert = QStringLiteral("Insert Rule");
    const QString dash = QStringLiteral("-");
    QTest::newRow("writable, keyword with help") << false << true << 3 << false << QStringList{help, dash, insert, dash};
    QTest::newRow("topic without page still offers help") << false << true << 15 << false << QStringList{QStringLiteral("Help about: 'keep'"), dash, insert, dash};
    QTest::newRow("writable, no topic") << false << true << 21 << false << QStringList{insert, dash};
    // With a selection the rule entry changes from inserting to editing and the help entry goes. A
    // read-only control gets no rule entry in either case.
    QTest::newRow("writable, selection") << false << true << 3 << true << QStringList{QStringLiteral("Edit Rule"), dash};
    QTest::newRow("read-only, keyword") << true << true << 3 << false << QStringList{help, dash};
    QTest::newRow("read-only, selection") << true << true << 3 << true << QStringList{};
    // Turning the help menu off takes the rule entries with it.
    QTest::newRow("help menu off") << false << false << 3 << false << QStringList{};
    QTest::newRow("help menu off, selection") << false << false << 3 << true << QStringList{};
}

void SieveTextEditTest::contextMenuEntries()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, showHelpMenu);
    QFETCH(int, cursor);
    QFETCH(bool, selection);
    QFETCH(QStringList, leading);

    SieveTextEdit edit;
    edit.setKeywordHelp(testHelp);
    edit.setPlainText(QStringLiteral("fileinto \"a\";\nkeep;\nstop;"));
    edit.setReadOnly(readOnly);
    edit.setShowHelpMenu(showHelpMenu);
    // Selection rows run from 0 to the cursor, so cursor 3 selects "fil".
    select(edit, selection ? 0 : cursor, cursor);

    // A second control with the help menu off supplies the entries that follow, so their wording
    // is not repeated in the table. It needs the same text, read-only flag and selection, since
    // entries depend on them: a selection brings "Ask AI", for one.
    SieveTextEdit plain;
    plain.setReadOnly(readOnly);
    plain.setPlainText(edit.toPlainText());
    select(plain, selection ? 0 : cursor, cursor);
    plain.setShowHelpMenu(false);
    const QStringList kitEntries = menuTexts(plain);

    QCOMPARE(menuTexts(edit), leading + kitEntries);
}

void SieveTextEditTest::menuEntriesEmitTheirSignals()
{
    SieveTextEdit edit;
    edit.setKeywordHelp(testHelp);
    edit.setPlainText(QStringLiteral("fileinto \"a\";\nkeep;"));
    QSignalSpy help(&edit, &SieveTextEdit::openHelp);
    QSignalSpy insert(&edit, &SieveTextEdit::insertRule);
    QSignalSpy editRule(&edit, &SieveTextEdit::editRule);

    select(edit, 2, 2);
    std::unique_ptr<QMenu> menu(edit.createContextMenu({}));
    // Index 0 is the help entry, 1 a separator and 2 the insert entry, the order that the context
    // menu rows pin.
    menu->actions().at(0)->trigger();
    menu->actions().at(2)->trigger();
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.at(0).at(0).toUrl(), fileintoPage);
    QCOMPARE(menu->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(insert.count(), 1);

    // 19 is the length of the text, so both lines are selected.
    select(edit, 0, 19);
    menu.reset(edit.createContextMenu({}));
    menu->actions().at(0)->trigger();
    QCOMPARE(editRule.count(), 1);
    // The signal carries the line break as a newline, whereas QTextCursor::selectedText() would
    // have a paragraph separator there.
    QCOMPARE(editRule.at(0).at(0).toString(), QStringLiteral("fileinto \"a\";\nkeep;"));
}

void SieveTextEditTest::caseCommandsAndWordWrap()
{
    SieveTextEdit edit;
    QCOMPARE(edit.spellCheckingConfigFileName(), QStringLiteral("sieveeditorrc"));
    QVERIFY(!edit.isWordWrap());
    edit.setWordWrap(true);
    QVERIFY(edit.isWordWrap());
    edit.setPlainText(QStringLiteral("KEEP; stop;"));
    select(edit, 0, 4);
    edit.lowerCase();
    // Changing the case keeps the length, so "stop" is still at 6 to 10 after the first command.
    select(edit, 6, 10);
    edit.upperCase();
    QCOMPARE(edit.toPlainText(), QStringLiteral("keep; STOP;"));
    // The command leaves the changed word selected.
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("STOP"));
}

void SieveTextEditTest::textGenerationEntries()
{
    SieveTextEdit edit;
    edit.setPlainText(QStringLiteral("keep;"));
    QStringList texts = menuTexts(edit);
    QCOMPARE(texts.last(), QStringLiteral("Quick Ask"));
    QVERIFY(!texts.contains(QStringLiteral("Ask AI")));
    // The widget behind "Ask AI" is made on demand: a menu without a selection leaves none behind.
    QVERIFY(!edit.findChild<ScribaAutoGenerate::TextAutoGenerateMenuWidget *>());

    select(edit, 0, 4);
    texts = menuTexts(edit);
    QCOMPARE(texts.last(), QStringLiteral("Quick Ask"));
    QVERIFY(texts.contains(QStringLiteral("Ask AI")));
    // The menu is already deleted at this point, so finding the widget shows that it belongs to
    // the editor and not to the menu.
    auto menuWidget = edit.findChild<ScribaAutoGenerate::TextAutoGenerateMenuWidget *>();
    QVERIFY(menuWidget);
    QCOMPARE(menuWidget->selectedText(), QStringLiteral("keep"));
    // No host manager was set, so the control has come by one on its own.
    QVERIFY(menuWidget->manager());
}

void SieveTextEditTest::quickAskShowsOneDialog()
{
    SieveTextEdit edit;
    edit.setPlainText(QStringLiteral("keep;"));
    const auto triggerQuickAsk = [&edit] {
        // The menu dies with this lambda, so the dialog must not depend on it.
        std::unique_ptr<QMenu> menu(edit.createContextMenu({}));
        menu->actions().last()->trigger();
    };
    triggerQuickAsk();
    auto dialogs = edit.findChildren<ScribaAutoGenerate::TextAutoGenerateQuickAskDialog *>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.first()->isVisible());
    triggerQuickAsk();
    // Compares pointers, so both a second dialog and a replaced one would fail.
    QCOMPARE(edit.findChildren<ScribaAutoGenerate::TextAutoGenerateQuickAskDialog *>(), dialogs);

    // A menu over a selection after that still gets its submenu.
    select(edit, 0, 4);
    QVERIFY(menuTexts(edit).contains(QStringLiteral("Ask AI")));

    // Closed, it is gone, and the next Quick Ask makes a new one.
    QPointer<ScribaAutoGenerate::TextAutoGenerateQuickAskDialog> first = dialogs.first();
    first->close();
    // The deletion may need the event loop, which this macro keeps running while it waits. The
    // list above holds raw pointers and must not be followed after this; the QPointer turns null
    // by itself.
    QTRY_VERIFY(first.isNull());
    triggerQuickAsk();
    QCOMPARE(edit.findChildren<ScribaAutoGenerate::TextAutoGenerateQuickAskDialog *>().size(), 1);
}

void SieveTextEditTest::hostManagerIsUsedAndKept()
{
    // Declared outside the inner block so that it outlives the control and can be asked
    // afterwards.
    ScribaAutoGenerate::TextAutoGenerateManager manager;
    {
        SieveTextEdit edit;
        edit.setTextAutoGenerateManager(nullptr);
        QVERIFY(!edit.findChild<ScribaAutoGenerate::TextAutoGenerateMenuWidget *>());
        // A host's manager brings the widget at once, without a menu or a selection; null brings
        // none.
        edit.setTextAutoGenerateManager(&manager);
        auto menuWidget = edit.findChild<ScribaAutoGenerate::TextAutoGenerateMenuWidget *>();
        QVERIFY(menuWidget);
        QCOMPARE(menuWidget->manager(), &manager);
        edit.setPlainText(QStringLiteral("keep;"));
        select(edit, 0, 4);
        QVERIFY(menuTexts(edit).contains(QStringLiteral("Ask AI")));
        // The control has neither adopted the host's manager as a child nor made one of its own
        // beside it.
        QCOMPARE(edit.findChildren<ScribaAutoGenerate::TextAutoGenerateManager *>().size(), 0);
    }
    // Still alive: the control never deletes the host's manager.
    QCOMPARE(manager.serverUrl().port(), 11434);
}

// A Q_OBJECT class in a .cpp file needs its moc output included after the class, or the
// meta-object code is missing at link time.
ZSIEVE_TEST_GUI_MAIN(SieveTextEditTest)
#include "tst_sievetextedit.moc"
