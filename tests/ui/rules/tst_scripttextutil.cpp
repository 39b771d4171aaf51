/*
 * Pins down the helpers that turn typed or parsed values into Sieve text and back. Expected
 * strings are compared literally, and where the text ends up in a script it is also put behind a
 * small header test and compiled, or read back through the parser to see that the same values
 * return. The cases about lists work as a set: a text counts as a list just when it is valid
 * Sieve, and anything else must become one quoted string. ReaderOn and listXml() provide the XML
 * that the reading helpers expect.
 */
#include "parsingutil.h"
#include "scripttextutil.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace ZSieveUi;

namespace
{
// A reader standing on the root element of xml, as the element readers receive it.
struct ReaderOn {
    // The constructor moves the reader past the document start, so a test can hand it straight to
    // a helper. The helpers take it by reference and move it on, and since a QXmlStreamReader
    // cannot be copied, a ReaderOn serves one pass.
    explicit ReaderOn(const QString &xml)
        : reader(xml)
    {
        reader.readNextStartElement();
    }
    QXmlStreamReader reader;
};

// The XML form of the first list in a script, as the parser gives it.
QString listXml(const QString &listText)
{
    // The list is parsed as the second argument of a header test. The first argument is a single
    // string, so the first list element in the XML is the one asked for. The result is an empty
    // string if the script does not parse or holds no list, which callers must check before
    // reading it.
    bool parsed = false;
    const QString xml = ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if header :is \"x\" ") + listText + QStringLiteral(" { stop; }"), parsed);
    if (!parsed) {
        return {};
    }
    const qsizetype start = xml.indexOf(QStringLiteral("<list>"));
    const qsizetype end = xml.indexOf(QStringLiteral("</list>"));
    // The 7 is the length of the closing tag </list>, so the piece cut out is a complete element.
    return start < 0 || end < 0 ? QString() : xml.mid(start, end - start + 7);
}
}

class ScriptTextUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void multiLineText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        // The expected text starts with a line break because it follows "text:" directly. It ends
        // with the line holding a single dot that closes a multi-line string, and then with the
        // semicolon of the statement.
        QTest::newRow("one line") << QStringLiteral("bye") << QStringLiteral("\nbye\n.\n;\n");
        QTest::newRow("dot doubled") << QStringLiteral("a\n.b") << QStringLiteral("\na\n..b\n.\n;\n");
        // A line with a single dot would end the string early, so it has to be doubled like other
        // leading dots.
        QTest::newRow("lone dot") << QStringLiteral(".") << QStringLiteral("\n..\n.\n;\n");
    }
    void multiLineText()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        QCOMPARE(ScriptTextUtil::multiLineText(text), body);
    }

    // The multi-line body is valid Sieve behind "text:", dot lines included.
    void multiLineTextCompiles()
    {
        // If the second line stayed a single dot, the string would end there and "..b" would be
        // read as script. The helper already adds the semicolon, so the joined text is a full
        // statement.
        ZSIEVE_VERIFY_ELEMENT_COMPILES(QStringLiteral("reject text:") + ScriptTextUtil::multiLineText(QStringLiteral("a\n.\n..b")), QStringList{QStringLiteral("reject")}, ZSieveTest::SieveTools::Element::Action);
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("backslashes");
        QTest::addColumn<QString>("quoted");
        // The quotes around a string are not part of the result: just the characters inside it are
        // escaped. The backslash put before the quote must not be doubled in turn, so a"b\c
        // becomes a\"b\\c.
        QTest::newRow("both escaped") << QStringLiteral("a\"b\\c") << true << QStringLiteral("a\\\"b\\\\c");
        // With the flag off, a backslash in the text is passed through and the quote is still
        // escaped.
        QTest::newRow("quote only") << QStringLiteral("a\"b\\c") << false << QStringLiteral("a\\\"b\\c");
        QTest::newRow("plain") << QStringLiteral("abc") << true << QStringLiteral("abc");
    }
    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(bool, backslashes);
        QFETCH(QString, quoted);
        QCOMPARE(ScriptTextUtil::quoteString(text, backslashes), quoted);
        // The counterpart case: backslashes are doubled and the quote is left alone. It does not
        // depend on the row.
        QCOMPARE(ScriptTextUtil::escapeBackslashes(QStringLiteral("a\\b\"")), QStringLiteral("a\\\\b\""));
    }

    void lists_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("semicolon");
        QTest::addColumn<QString>("text");
        // The semicolon belongs to the text to be written, and listFromText() in lists() has to
        // read the items in spite of it.
        QTest::newRow("two") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << true << QStringLiteral("[ \"a\", \"b\" ];");
        QTest::newRow("one") << QStringList{QStringLiteral("a")} << false << QStringLiteral("[ \"a\" ]");
        QTest::newRow("none") << QStringList() << false << QStringLiteral("[ ]");
    }
    void lists()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, semicolon);
        QFETCH(QString, text);
        QCOMPARE(ScriptTextUtil::quotedList(items, semicolon, false), text);
        // The empty list is not read back, because "[ ]" gives one empty item instead of none, as
        // separatedAndNormalized() shows.
        if (!items.isEmpty()) {
            QCOMPARE(ScriptTextUtil::listFromText(text), items);
        }
    }

    void separatedAndNormalized()
    {
        // Spaces around the whole input are dropped before the split. A single part becomes a
        // plain string and not a list of one, and empty input becomes an empty quoted string, so
        // there is an argument to write in each case.
        QCOMPARE(ScriptTextUtil::listFromSeparated(QStringLiteral("  a;b  "), u';', false), QStringLiteral("[ \"a\", \"b\" ]"));
        QCOMPARE(ScriptTextUtil::listFromSeparated(QStringLiteral("a"), u';', false), QStringLiteral("\"a\""));
        QCOMPARE(ScriptTextUtil::listFromSeparated(QString(), u';', false), QStringLiteral("\"\""));
        // A text that is already a list comes back unchanged, even with the semicolon asked for.
        // The semicolon is added to a list built from separated parts, as the next line shows.
        QCOMPARE(ScriptTextUtil::normalizeListText(QStringLiteral("[ \"x\" ]"), true), QStringLiteral("[ \"x\" ]"));
        QCOMPARE(ScriptTextUtil::normalizeListText(QStringLiteral("a;b"), true), QStringLiteral("[ \"a\", \"b\" ];"));
        // Text without brackets yields no items at all, while empty brackets yield one empty item.
        QCOMPARE(ScriptTextUtil::listFromText(QStringLiteral("no brackets")), QStringList());
        QCOMPARE(ScriptTextUtil::listFromText(QStringLiteral("[ ]")), QStringList{QString()});
    }

    // What a user types into a field that takes one value or several separated by ";": every
    // quote and backslash typed survives, and the text written is always valid Sieve.
    void typedValues_data()
    {
        // typed is the content of the field, written the Sieve text made from it, and values what
        // a parser must find in that text.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("quote in one value") << QStringLiteral("say \"hi\"") << QStringLiteral("\"say \\\"hi\\\"\"") << QStringList{QStringLiteral("say \"hi\"")};
        // Left single, the backslash would escape the closing quote and the string would run on
        // into the rest of the script.
        QTest::newRow("backslash in one value") << QStringLiteral("c:\\") << QStringLiteral("\"c:\\\\\"") << QStringList{QStringLiteral("c:\\")};
        QTest::newRow("quote and backslash in parts") << QStringLiteral("a\"b;c\\d") << QStringLiteral("[ \"a\\\"b\", \"c\\\\d\" ]")
                                                      << QStringList{QStringLiteral("a\"b"), QStringLiteral("c\\d")};
        QTest::newRow("ready list") << QStringLiteral("[ \"x\", \"y\" ]") << QStringLiteral("[ \"x\", \"y\" ]") << QStringList{QStringLiteral("x"), QStringLiteral("y")};
        // The bracket is never closed, so the whole input is one value and its quotes are escaped.
        QTest::newRow("brackets that are no list") << QStringLiteral("[ \"x\"") << QStringLiteral("\"[ \\\"x\\\"\"") << QStringList{QStringLiteral("[ \"x\"")};
    }
    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, values);
        const QString text = ScriptTextUtil::normalizeListText(typed, false);
        QCOMPARE(text, written);
        // Input without a leading bracket must give the same text through both helpers. Input that
        // opens with one is checked through normalizeListText() alone, which is the one that tells
        // lists from other text.
        if (!typed.trimmed().startsWith(u'[')) {
            QCOMPARE(ScriptTextUtil::listFromSeparated(typed, u';', false), written);
        }
        // Read back as the parser reads it.
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if header :is \"x\" ") + text + QStringLiteral(" { stop; }"), parsed);
        QVERIFY2(parsed, qPrintable(text));
        QXmlStreamReader reader(xml);
        QStringList read;
        // readElementText() leaves the reader on the end tag, so the loop goes on with the next
        // element. The loop also ends on broken XML, and the comparison below then sees too few
        // values.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("str")) {
                read << reader.readElementText();
            }
        }
        // The first string read is the header name "x" of the surrounding test, so it is skipped.
        QCOMPARE(read.mid(1), values);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(QStringLiteral("header :is \"x\" ") + text, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    void stringListRecognition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two") << QStringLiteral("[ \"a\", \"b\" ]") << true << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("tight") << QStringLiteral("[\"a\",\"b\"]") << true << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("escapes") << QStringLiteral("[ \"a\\\"b\", \"c\\\\\" ]") << true << QStringList{QStringLiteral("a\"b"), QStringLiteral("c\\")};
        QTest::newRow("comma inside") << QStringLiteral("[ \"a, b\" ]") << true << QStringList{QStringLiteral("a, b")};
        // Sieve has no empty list, so this counts as ordinary text and is written as a quoted
        // string.
        QTest::newRow("empty list") << QStringLiteral("[ ]") << false << QStringList();
        QTest::newRow("unclosed bracket") << QStringLiteral("[ \"a\"") << false << QStringList();
        QTest::newRow("no comma") << QStringLiteral("[ \"a\" \"b\" ]") << false << QStringList();
        // The quote after a closes the item, and the b that follows is neither a comma nor the
        // closing bracket. The escaped quote in the "escapes" row stays inside its item.
        QTest::newRow("stray quote") << QStringLiteral("[ \"a\"b\" ]") << false << QStringList();
        QTest::newRow("text after") << QStringLiteral("[ \"a\" ] x") << false << QStringList();
        QTest::newRow("plain") << QStringLiteral("abc") << false << QStringList();
    }
    // Only a list that is valid Sieve is written as a list; everything else becomes one string.
    void stringListRecognition()
    {
        QFETCH(QString, text);
        QFETCH(bool, isList);
        QFETCH(QStringList, items);
        // Starts empty and has to stay empty for the rows that are no list.
        QStringList found;
        QCOMPARE(ScriptTextUtil::isStringList(text, &found), isList);
        QCOMPARE(found, items);
        const QString argument = ScriptTextUtil::quoteIfNotList(text);
        // A list must pass through untouched and anything else must be changed, so one comparison
        // covers both kinds of row. The compile check afterwards runs for both as well.
        QCOMPARE(argument == text, isList);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(QStringLiteral("header :is \"x\" ") + argument, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    // A string value shaped like a list stays one value (as a list of one) when written back.
    void fieldTextKeepsOneValue()
    {
        // An ordinary value is shown as it is, with its quote unescaped, because escaping happens
        // when the field is written.
        QCOMPARE(ScriptTextUtil::fieldTextForString(QStringLiteral("a\"b")), QStringLiteral("a\"b"));
        // Shown as it is, this value would be taken for a ready list and written back as the value
        // x. Wrapped in a list, its single item is again the whole text with brackets and quotes.
        const QString shaped = QStringLiteral("[ \"x\" ]");
        const QString field = ScriptTextUtil::fieldTextForString(shaped);
        QStringList items;
        QVERIFY(ScriptTextUtil::isStringList(field, &items));
        QCOMPARE(items, QStringList{shaped});
    }

    void tags()
    {
        QCOMPARE(ScriptTextUtil::negatableTag(QStringLiteral("contains"), false), QStringLiteral(":contains"));
        // The [NOT] form marks a negated tag and is not Sieve itself. In a script the negation is
        // the word "not" in front of the test, which notPrefix() supplies together with the space
        // after it.
        QCOMPARE(ScriptTextUtil::negatableTag(QStringLiteral("contains"), true), QStringLiteral("[NOT]:contains"));
        QCOMPARE(ScriptTextUtil::tagText(QStringLiteral("copy")), QStringLiteral(":copy"));
        QCOMPARE(ScriptTextUtil::notPrefix(true), QStringLiteral("not "));
        QCOMPARE(ScriptTextUtil::notPrefix(false), QString());
        // In Sieve, :comparator and :count are followed by a string that belongs to the tag.
        // Whoever reads a test must know this, or that string would be counted among the arguments
        // of the test.
        QVERIFY(ScriptTextUtil::tagTakesArgument(QStringLiteral("comparator")));
        QVERIFY(ScriptTextUtil::tagTakesArgument(QStringLiteral("count")));
        QVERIFY(!ScriptTextUtil::tagTakesArgument(QStringLiteral("originalzone")));
        QVERIFY(!ScriptTextUtil::tagTakesArgument(QStringLiteral("contains")));
    }

    void readStrings()
    {
        // The number between the strings must be passed over without ending the list. Afterwards
        // the reader has to stand on the closing tag of the list, so that the caller can go on
        // with the next argument.
        ReaderOn list(QStringLiteral("<list><str>a</str><num>3</num><str>b</str></list>"));
        QCOMPARE(ScriptTextUtil::readStrList(list.reader), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(list.reader.isEndElement());
        QCOMPARE(list.reader.name(), QStringLiteral("list"));
    }

    void readStrListAsText_data()
    {
        QTest::addColumn<QString>("listText");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("plain") << QStringLiteral("[\"a\", \"b\"]") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("quote") << QStringLiteral("[\"a\\\"b\"]") << QStringList{QStringLiteral("a\"b")};
        // In the script the backslash is doubled, so the parsed item holds one: c:\dir.
        QTest::newRow("backslash") << QStringLiteral("[\"c:\\\\dir\", \"x\"]") << QStringList{QStringLiteral("c:\\dir"), QStringLiteral("x")};
    }
    // What the parser read comes back as a list text that reads back to the same items.
    void readStrListAsText()
    {
        QFETCH(QString, listText);
        QFETCH(QStringList, items);
        const QString xml = listXml(listText);
        // listXml() returns an empty string on failure, so this stops before a reader is set on
        // nothing.
        QVERIFY2(!xml.isEmpty(), qPrintable(listText));
        ReaderOn on(xml);
        const QString text = ScriptTextUtil::readStrListAsText(on.reader);
        QStringList read;
        QVERIFY2(ScriptTextUtil::isStringList(text, &read), qPrintable(text));
        // The items are compared and not the texts, since the spacing inside the brackets may
        // differ from the input.
        QCOMPARE(read, items);
    }

    void messages()
    {
        // The error text may already hold earlier messages, so the new one is appended and ends
        // its own line.
        QString error = QStringLiteral("before\n");
        ScriptTextUtil::reportItemNotFound(QStringLiteral(":regex"), QStringLiteral("header"), error);
        QCOMPARE(error, QStringLiteral("before\nCannot find item \":regex\" in widget \"header\"\n"));
        // Without a link the help stays plain text, with no rich text tags around it.
        QCOMPARE(ScriptTextUtil::whatsThisWithLink(QStringLiteral("help"), QString()), QStringLiteral("help"));
        QCOMPARE(ScriptTextUtil::whatsThisWithLink(QStringLiteral("help"), QStringLiteral("https://x/y")), QStringLiteral("<qt>help<br><a href='https://x/y'>More information</a></qt>"));
        QCOMPARE(ScriptTextUtil::indentUnit(), QStringLiteral("    "));
    }

    void comments_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("lines");
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
        QTest::newRow("one") << QStringLiteral("a") << QStringLiteral(" #a");
        QTest::newRow("two") << QStringLiteral("a\nb") << QStringLiteral(" #a\n #b");
        // An empty line inside a comment is kept but gets no "#", while a comment of nothing but
        // spaces gives no text at all.
        QTest::newRow("gap") << QStringLiteral("a\n\nb") << QStringLiteral(" #a\n\n #b");
    }
    void comments()
    {
        QFETCH(QString, comment);
        QFETCH(QString, lines);
        QCOMPARE(ScriptTextUtil::commentLines(comment), lines);
        // A line added to empty text must not leave a line break in front.
        QCOMPARE(ScriptTextUtil::appendLine(QString(), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(ScriptTextUtil::appendLine(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("a\nx"));
    }
};

// No widgets are created here, so the variant of main without the GUI is enough.
ZSIEVE_TEST_MAIN(ScriptTextUtilTest)
#include "tst_scripttextutil.moc"
