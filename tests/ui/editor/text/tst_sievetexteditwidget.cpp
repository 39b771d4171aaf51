/*
 * Tests the widget that wraps a Sieve editor together with a find and replace bar. The slots
 * trigger find or replace on the widget, then look up the bar by its object name and check its
 * text, its visibility and where the editor's cursor went. A further test wraps both a control
 * made by the widget and one handed in by the caller, and compares their context menus.
 */
#include "ztestmain.h"

#include <plaintexteditfindbar.h>
#include <sievetextedit.h>
#include <sievetexteditwidget.h>

#include <QMenu>

using namespace ZSieveUi;

namespace
{
// A caller's own control that adds a menu entry of its own.
class OwnTextEdit : public SieveTextEdit
{
protected:
    void addExtraMenuEntry(QMenu *menu, QPoint position) override
    {
        menu->addAction(QStringLiteral("Own Entry"));
        // The base call keeps the control's usual additions. Without it, the missing rule and help
        // entries would prove nothing about the wrapper.
        SieveTextEdit::addExtraMenuEntry(menu, position);
    }
};

QStringList menuTexts(SieveTextEdit *edit)
{
    std::unique_ptr<QMenu> menu(edit->createContextMenu({}));
    QStringList texts;
    for (QAction *action : menu->actions()) {
        texts.append(action->text());
    }
    return texts;
}
}

class SieveTextEditWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findTakesTheSelectionAndStartsAtTheTop();
    void replaceKeepsTheCursor();
    void wrappedControlOffersNoRuleOrHelpEntries_data();
    void wrappedControlOffersNoRuleOrHelpEntries();
    void closingTheBarSlidesItOut();
};

void SieveTextEditWidgetTest::findTakesTheSelectionAndStartsAtTheTop()
{
    SieveTextEditWidget widget;
    // isVisible() is true just when the parents are shown as well, so the checks on the bar need a
    // shown widget.
    widget.show();
    SieveTextEdit *edit = widget.textEdit();
    QCOMPARE(edit->objectName(), QStringLiteral("textedit"));
    edit->setPlainText(QStringLiteral("keep;\nstop;\nkeep;"));
    QTextCursor cursor = edit->textCursor();
    // Selects the second "keep", offsets 12 to 16, so that a cursor at 0 afterwards must have been
    // moved there.
    cursor.setPosition(12);
    cursor.setPosition(16, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    widget.slotFind();
    auto bar = widget.findChild<ScribaEditor::PlainTextEditFindBar *>(QStringLiteral("findbar"));
    QCOMPARE(bar->text(), QStringLiteral("keep"));
    QVERIFY(bar->isVisible());
    QVERIFY(!bar->isReplaceShown());
    QCOMPARE(edit->textCursor().position(), 0);
    // The search then runs from the top.
    QTRY_COMPARE(edit->textCursor().selectionStart(), 0);
}

void SieveTextEditWidgetTest::replaceKeepsTheCursor()
{
    SieveTextEditWidget widget;
    widget.show();
    SieveTextEdit *edit = widget.textEdit();
    edit->setPlainText(QStringLiteral("keep;\nstop;\n"));
    QTextCursor cursor = edit->textCursor();
    // Offset 8 is inside "stop;" with nothing selected. Unlike find, replace leaves the cursor
    // where it is.
    cursor.setPosition(8);
    edit->setTextCursor(cursor);
    widget.slotReplace();
    auto bar = widget.findChild<ScribaEditor::PlainTextEditFindBar *>(QStringLiteral("findbar"));
    QVERIFY(bar->isReplaceShown());
    QCOMPARE(edit->textCursor().position(), 8);
}

void SieveTextEditWidgetTest::wrappedControlOffersNoRuleOrHelpEntries_data()
{
    QTest::addColumn<bool>("own");
    QTest::newRow("made here") << false;
    QTest::newRow("the caller's") << true;
}

void SieveTextEditWidgetTest::wrappedControlOffersNoRuleOrHelpEntries()
{
    QFETCH(bool, own);
    // With null the widget makes its own control. Otherwise it uses the one given, which this test
    // never deletes itself.
    SieveTextEditWidget widget(own ? new OwnTextEdit : nullptr);
    SieveTextEdit *edit = widget.textEdit();
    QCOMPARE(edit->objectName(), QStringLiteral("textedit"));
    // Shows that the control handed in is the one in use and was not replaced.
    QCOMPARE(dynamic_cast<OwnTextEdit *>(edit) != nullptr, own);
    // The lookup has a page for any word, so a missing help entry cannot be blamed on an unknown
    // keyword.
    edit->setKeywordHelp([](const QString &) {
        return std::optional<QUrl>(QUrl(QStringLiteral("https://rfc.example.org/")));
    });
    edit->setPlainText(QStringLiteral("keep;"));
    const QStringList texts = menuTexts(edit);
    QVERIFY(!texts.contains(QStringLiteral("Insert Rule")));
    QVERIFY(!texts.contains(QStringLiteral("Help about: 'keep'")));
    // The caller's entry survives although the rule and help entries are gone.
    QCOMPARE(texts.contains(QStringLiteral("Own Entry")), own);
}

void SieveTextEditWidgetTest::closingTheBarSlidesItOut()
{
    SieveTextEditWidget widget;
    widget.show();
    widget.slotFind();
    auto bar = widget.findChild<ScribaEditor::PlainTextEditFindBar *>(QStringLiteral("findbar"));
    // Checked before closing, so that the later checks cannot pass on a bar that was never open.
    QVERIFY(bar->isVisible());
    bar->closeBar();
    QVERIFY(!bar->isVisible());
    // The container around the bar has to go as well, or an empty strip would remain. Both are
    // checked directly after the call, without waiting.
    QVERIFY(!widget.findChild<QWidget *>(QStringLiteral("slidercontainer"))->isVisible());
}

ZSIEVE_TEST_GUI_MAIN(SieveTextEditWidgetTest)
#include "tst_sievetexteditwidget.moc"
