/*
 * Checks an editor on its own and inside the widget that adds the find bar and the go to line bar.
 * Widget tests send key presses to the editor and look at which bar becomes visible, so the widget
 * has to be shown first: a child of a hidden window never counts as visible. Other tests call the
 * editor directly and cover line clamping, zoom, the stored spelling settings and the context
 * menu. Bars, fields and menu entries are found by object name or English label, so renaming one
 * of those breaks the lookup.
 */
#include "ztestmain.h"

#include <QSignalSpy>

#include <gotolinewidget.h>
#include <plaintexteditfindbar.h>
#include <plaintexteditor.h>
#include <plaintexteditorwidget.h>

#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>

using namespace ScribaEditor;

class PlainTextEditorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goToLineClampsToTheDocument_data();
    void goToLineClampsToTheDocument();
    void shortcutsOpenTheBars();
    void goToLineBarMovesTheCursor();
    void zoomResetReturnsToTheFontSetLast();
    void spellCheckingSettingIsKept();
    void contextMenuOffersSpellingSwitch();
};

void PlainTextEditorTest::goToLineClampsToTheDocument_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("block");
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("middle") << 3 << 2;
    QTest::newRow("last") << 4 << 3;
    QTest::newRow("past the end") << 99 << 3;
    QTest::newRow("zero") << 0 << 0;
}

void PlainTextEditorTest::goToLineClampsToTheDocument()
{
    QFETCH(int, line);
    QFETCH(int, block);
    PlainTextEditor editor;
    editor.setPlainText(QStringLiteral("a\nbb\nccc\ndddd"));
    editor.goToLine(line);
    QCOMPARE(editor.textCursor().blockNumber(), block);
    QCOMPARE(editor.textCursor().positionInBlock(), 0);
}

void PlainTextEditorTest::shortcutsOpenTheBars()
{
    PlainTextEditorWidget widget;
    widget.show();
    PlainTextEditor *editor = widget.editor();
    editor->setPlainText(QStringLiteral("keep;\nstop;\n"));
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(widget.findBar()->isVisible());
    QVERIFY(!widget.findBar()->isReplaceShown());
    // The same bar is still open from the search shortcut; this one has to add the replace part to
    // it.
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(widget.findBar()->isReplaceShown());
    widget.findBar()->closeBar();
    QVERIFY(!widget.findBar()->isVisible());

    // Read-only: no replace.
    editor->setReadOnly(true);
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!widget.findBar()->isVisible());
    // None of the shortcuts may reach the text as typed letters.
    QCOMPARE(editor->toPlainText(), QStringLiteral("keep;\nstop;\n"));
}

void PlainTextEditorTest::goToLineBarMovesTheCursor()
{
    PlainTextEditorWidget widget;
    widget.show();
    widget.setPlainText(QStringLiteral("a\nb\nc\n"));
    QTest::keyClick(widget.editor(), Qt::Key_G, Qt::ControlModifier);
    GotoLineWidget *bar = widget.gotoLineWidget();
    QVERIFY(bar->isVisible());
    auto spin = bar->findChild<QSpinBox *>(QStringLiteral("line"));
    // The closing line break opens an empty fourth block, so the three letters give a maximum of
    // 4.
    QCOMPARE(spin->maximum(), 4);
    spin->setValue(3);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(widget.editor()->textCursor().blockNumber(), 2);
    QVERIFY(!bar->isVisible());
}

void PlainTextEditorTest::zoomResetReturnsToTheFontSetLast()
{
    PlainTextEditor editor;
    QFont font = editor.font();
    font.setPointSize(13);
    editor.setFont(font);
    // Zooming changes the font's own point size, 13 + 3 - 5 = 11, yet the reset has to return to
    // the 13 given to setFont and not to a size reached by zooming.
    editor.zoomIn(3);
    QCOMPARE(editor.font().pointSize(), 16);
    editor.zoomOut(5);
    QCOMPARE(editor.font().pointSize(), 11);
    editor.slotZoomReset();
    QCOMPARE(editor.font().pointSize(), 13);
}

void PlainTextEditorTest::spellCheckingSettingIsKept()
{
    {
        // The inner scope destroys this editor before the file is read, so the second editor
        // cannot take the values from it.
        PlainTextEditor editor;
        editor.setSpellCheckingConfigFileName(QStringLiteral("testeditorrc"));
        // Holds only while the configuration folder has no testeditorrc with spelling switched on,
        // which is what this test leaves behind.
        QVERIFY(!editor.checkSpellingEnabled());
        QSignalSpy changed(&editor, &PlainTextEditor::checkSpellingChanged);
        editor.setCheckSpellingEnabled(true);
        editor.setSpellCheckingLanguage(QStringLiteral("en_US"));
        // Only the switch counts as a change here; setting the language emits no second signal.
        QCOMPARE(changed.count(), 1);
    }
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/testeditorrc");
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Spelling/checkSpellingEnabled")).toBool(), true);

    PlainTextEditor again;
    again.setSpellCheckingConfigFileName(QStringLiteral("testeditorrc"));
    QVERIFY(again.checkSpellingEnabled());
    QCOMPARE(again.spellCheckingLanguage(), QStringLiteral("en_US"));
}

void PlainTextEditorTest::contextMenuOffersSpellingSwitch()
{
    PlainTextEditor editor;
    editor.setPlainText(QStringLiteral("keep;"));
    // The caller owns the menu, so the smart pointer deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(editor.createContextMenu({}));
    QAction *spelling = nullptr;
    QSignalSpy say(&editor, &PlainTextEditor::say);
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Check Spelling")) {
            spelling = action;
        } else if (action->text() == QStringLiteral("Speak Text")) {
            action->trigger();
        }
    }
    QVERIFY(spelling);
    spelling->trigger();
    QVERIFY(editor.checkSpellingEnabled());
    QCOMPARE(say.count(), 1);
    // Nothing is selected in the editor, so the entry passes on the whole text.
    QCOMPARE(say.at(0).at(0).toString(), QStringLiteral("keep;"));
}

ZSIEVE_TEST_GUI_MAIN(PlainTextEditorTest)
#include "tst_plaintexteditor.moc"
