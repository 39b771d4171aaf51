/*
 * Tests the dialog that shows a parse result: its colour theme, its read-only XML view and its
 * "saveas" button. The tests reach the editor, highlighter and button through findChild. File
 * dialogs are answered by a handler installed with ZModalAnswerer before the click, and the
 * refusing answerer is put back right after it. The theme is fixed when the dialog is built, so
 * the palette has to be set before construction.
 */
#include "ztestmain.h"

#include <parsingresultdialog.h>
#include <plaintexteditor.h>
#include <syntaxhighlighter.h>
#include <zmodalanswerer.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using ZSieveUi::ParsingResultDialog;

namespace
{
// The highlighter is looked up under the editor's document, not under the editor widget. The
// result is null when there is no editor or its document has no highlighter.
ZSyntaxHighlighting::SyntaxHighlighter *highlighterOf(ParsingResultDialog &dialog)
{
    auto editor = dialog.findChild<ScribaEditor::PlainTextEditor *>();
    return editor ? editor->document()->findChild<ZSyntaxHighlighting::SyntaxHighlighter *>() : nullptr;
}

QPalette paletteWithBase(const QColor &base)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, base);
    return palette;
}
}

class ParsingResultDialogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void themeFollowsThePaletteWhenBuilt_data();
    void themeFollowsThePaletteWhenBuilt();
    void showsTheTextReadOnlyAsXml();
    void savingWritesExactlyTheText_data();
    void savingWritesExactlyTheText();
    void cancelledSaveWritesNothing();
};

void ParsingResultDialogTest::themeFollowsThePaletteWhenBuilt_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark base") << QColor(QStringLiteral("#202020")) << true;
    // This row and the next pin the border: a base colour of lightness 127 still gives the dark
    // theme, 128 already the light one.
    QTest::newRow("lightness 127") << QColor::fromHsl(0, 0, 127) << true;
    QTest::newRow("lightness 128") << QColor::fromHsl(0, 0, 128) << false;
    QTest::newRow("white") << QColor(Qt::white) << false;
}

void ParsingResultDialogTest::themeFollowsThePaletteWhenBuilt()
{
    QFETCH(QColor, base);
    QFETCH(bool, dark);
    const QPalette original = QApplication::palette();
    // The palette is application-wide, so it is changed only while the dialog is built and
    // restored before the first check. A failing check returns early and would otherwise leave the
    // palette to the next row.
    QApplication::setPalette(paletteWithBase(base));
    ParsingResultDialog dialog;
    QApplication::setPalette(original);
    auto highlighter = highlighterOf(dialog);
    QVERIFY(highlighter);
    QCOMPARE(highlighter->theme().isDark(), dark);
    // A later palette change does not switch it.
    dialog.setPalette(paletteWithBase(dark ? Qt::white : Qt::black));
    // The dialog has just been given the opposite base, black for a light row and white for a dark
    // one, and the theme must still be the first one.
    QCOMPARE(highlighter->theme().isDark(), dark);
}

void ParsingResultDialogTest::showsTheTextReadOnlyAsXml()
{
    ParsingResultDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sieve Parsing"));
    dialog.setParsingResult(QStringLiteral("<?xml version=\"1.0\"?>\n<script/>"));
    auto editor = dialog.findChild<ScribaEditor::PlainTextEditor *>();
    QVERIFY(editor->isReadOnly());
    QCOMPARE(editor->toPlainText(), QStringLiteral("<?xml version=\"1.0\"?>\n<script/>"));
    QCOMPARE(highlighterOf(dialog)->definition().name(), QStringLiteral("XML"));
}

void ParsingResultDialogTest::savingWritesExactlyTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("xml") << QStringLiteral("<?xml version=\"1.0\"?>\n<script><action name=\"keep\"/></script>\n");
    QTest::newRow("the parse error message") << QStringLiteral("Error during parsing");
    // Two characters here take two bytes each in UTF-8, so a save in another encoding would not
    // read back as the same text.
    QTest::newRow("non-ASCII") << QStringLiteral("<str>Grüße</str>");
}

void ParsingResultDialogTest::savingWritesExactlyTheText()
{
    QFETCH(QString, text);
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("result.xml"));
    QString filter;
    // The handler runs inside click() and refers to the local filter and path. It is therefore
    // replaced straight after the click, before those locals go away.
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        if (question.kind != ZModalAnswerer::Kind::FileDialog) {
            return QVariant();
        }
        filter = question.details.value(QStringLiteral("filter")).toString();
        return path;
    });
    ParsingResultDialog dialog;
    dialog.show();
    dialog.setParsingResult(text);
    dialog.findChild<QPushButton *>(QStringLiteral("saveas"))->click();
    ZSieveTest::TestEnvironment::installRefusingAnswerer();

    QCOMPARE(filter, QStringLiteral("XML Files (*.xml);;All Files (*)"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), text);
    // Saving must not close the dialog.
    QVERIFY(dialog.isVisible());
}

void ParsingResultDialogTest::cancelledSaveWritesNothing()
{
    QTemporaryDir directory;
    int asked = 0;
    ZModalAnswerer::install([&](const ZModalAnswerer::Question &) -> std::optional<QVariant> {
        ++asked;
        // An empty path is what the file dialog gives when it is cancelled.
        return QString();
    });
    ParsingResultDialog dialog;
    dialog.setParsingResult(QStringLiteral("<script/>"));
    dialog.findChild<QPushButton *>(QStringLiteral("saveas"))->click();
    ZSieveTest::TestEnvironment::installRefusingAnswerer();
    // Exactly one question shows that the click did reach the file dialog and that cancelling it
    // led to no second box.
    QCOMPARE(asked, 1);
    QVERIFY(QDir(directory.path()).isEmpty());
}

ZSIEVE_TEST_GUI_MAIN(ParsingResultDialogTest)
#include "tst_parsingresultdialog.moc"
