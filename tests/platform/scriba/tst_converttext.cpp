/*
 * Runs a text conversion on a fresh one-line document for each data row, then checks the resulting
 * text and what the cursor has selected. A row names its conversion by index into the function
 * table in converts(), so the row numbers and the table order must change together. The range
 * comes from anchor and position, which may be equal or reversed.
 */
#include "ztestmain.h"

#include <converttext.h>

#include <QTextCursor>
#include <QTextDocument>

using namespace ScribaUtils;

class ConvertTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void converts_data();
    void converts();
};

void ConvertTextTest::converts_data()
{
    QTest::addColumn<int>("conversion");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("selected");

    // Text: "keep; Stop. fileInto x"
    QTest::newRow("upper, selection") << 0 << 0 << 4 << QStringLiteral("KEEP; Stop. fileInto x") << QStringLiteral("KEEP");
    QTest::newRow("upper, backward selection") << 0 << 4 << 0 << QStringLiteral("KEEP; Stop. fileInto x") << QStringLiteral("KEEP");
    // Equal ends mean no selection; 14 lies inside fileInto, which spans 12 to 20, so that word is
    // converted and selected.
    QTest::newRow("lower, word under cursor") << 1 << 14 << 14 << QStringLiteral("keep; Stop. fileinto x") << QStringLiteral("fileinto");
    // A full stop begins a new sentence and a semicolon does not: Stop is lowered, fileInto gets a
    // capital.
    QTest::newRow("sentence") << 2 << 0 << 20 << QStringLiteral("Keep; stop. Fileinto x") << QStringLiteral("Keep; stop. Fileinto");
    QTest::newRow("reverse") << 3 << 6 << 10 << QStringLiteral("keep; sTOP. fileInto x") << QStringLiteral("sTOP");
}

void ConvertTextTest::converts()
{
    QFETCH(int, conversion);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QFETCH(QString, selected);

    QTextDocument document(QStringLiteral("keep; Stop. fileInto x"));
    QTextCursor cursor(&document);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    using Conversion = void (*)(QTextCursor &);
    const Conversion conversions[] = {ConvertText::upperCase, ConvertText::lowerCase, ConvertText::sentenceCase, ConvertText::reverseCase};
    conversions[conversion](cursor);
    QCOMPARE(document.toPlainText(), expected);
    QCOMPARE(cursor.selectedText(), selected);
}

ZSIEVE_TEST_GUI_MAIN(ConvertTextTest)
#include "tst_converttext.moc"
