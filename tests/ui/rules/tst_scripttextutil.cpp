#include "parsingutil.h"
#include "scripttextutil.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;
using namespace ZSieveUi;

namespace
{
// A reader standing on the root element of xml, as the element readers receive it.
struct ReaderOn {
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
    bool parsed = false;
    const QString xml = ZSieveCore::ParsingUtil::parseScript(u"if header :is \"x\" "_s + listText + u" { stop; }"_s, parsed);
    if (!parsed) {
        return {};
    }
    const qsizetype start = xml.indexOf(u"<list>"_s);
    const qsizetype end = xml.indexOf(u"</list>"_s);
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
        QTest::newRow("one line") << u"bye"_s << u"\nbye\n.\n;\n"_s;
        QTest::newRow("dot doubled") << u"a\n.b"_s << u"\na\n..b\n.\n;\n"_s;
        QTest::newRow("lone dot") << u"."_s << u"\n..\n.\n;\n"_s;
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
        ZSIEVE_VERIFY_ELEMENT_COMPILES(u"reject text:"_s + ScriptTextUtil::multiLineText(u"a\n.\n..b"_s), QStringList{u"reject"_s}, ZSieveTest::SieveTools::Element::Action);
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("backslashes");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("both escaped") << u"a\"b\\c"_s << true << u"a\\\"b\\\\c"_s;
        QTest::newRow("quote only") << u"a\"b\\c"_s << false << u"a\\\"b\\c"_s;
        QTest::newRow("plain") << u"abc"_s << true << u"abc"_s;
    }
    void quoting()
    {
        QFETCH(QString, text);
        QFETCH(bool, backslashes);
        QFETCH(QString, quoted);
        QCOMPARE(ScriptTextUtil::quoteString(text, backslashes), quoted);
        QCOMPARE(ScriptTextUtil::escapeBackslashes(u"a\\b\""_s), u"a\\\\b\""_s);
    }

    void lists_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("semicolon");
        QTest::addColumn<QString>("text");
        QTest::newRow("two") << QStringList{u"a"_s, u"b"_s} << true << u"[ \"a\", \"b\" ];"_s;
        QTest::newRow("one") << QStringList{u"a"_s} << false << u"[ \"a\" ]"_s;
        QTest::newRow("none") << QStringList() << false << u"[ ]"_s;
    }
    void lists()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, semicolon);
        QFETCH(QString, text);
        QCOMPARE(ScriptTextUtil::quotedList(items, semicolon, false), text);
        if (!items.isEmpty()) {
            QCOMPARE(ScriptTextUtil::listFromText(text), items);
        }
    }

    void separatedAndNormalized()
    {
        QCOMPARE(ScriptTextUtil::listFromSeparated(u"  a;b  "_s, u';', false), u"[ \"a\", \"b\" ]"_s);
        QCOMPARE(ScriptTextUtil::listFromSeparated(u"a"_s, u';', false), u"\"a\""_s);
        QCOMPARE(ScriptTextUtil::listFromSeparated(QString(), u';', false), u"\"\""_s);
        QCOMPARE(ScriptTextUtil::normalizeListText(u"[ \"x\" ]"_s, true), u"[ \"x\" ]"_s);
        QCOMPARE(ScriptTextUtil::normalizeListText(u"a;b"_s, true), u"[ \"a\", \"b\" ];"_s);
        QCOMPARE(ScriptTextUtil::listFromText(u"no brackets"_s), QStringList());
        QCOMPARE(ScriptTextUtil::listFromText(u"[ ]"_s), QStringList{QString()});
    }

    // What a user types into a field that takes one value or several separated by ";": every
    // quote and backslash typed survives, and the text written is always valid Sieve.
    void typedValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("quote in one value") << u"say \"hi\""_s << u"\"say \\\"hi\\\"\""_s << QStringList{u"say \"hi\""_s};
        QTest::newRow("backslash in one value") << u"c:\\"_s << u"\"c:\\\\\""_s << QStringList{u"c:\\"_s};
        QTest::newRow("quote and backslash in parts") << u"a\"b;c\\d"_s << u"[ \"a\\\"b\", \"c\\\\d\" ]"_s
                                                      << QStringList{u"a\"b"_s, u"c\\d"_s};
        QTest::newRow("ready list") << u"[ \"x\", \"y\" ]"_s << u"[ \"x\", \"y\" ]"_s << QStringList{u"x"_s, u"y"_s};
        QTest::newRow("brackets that are no list") << u"[ \"x\""_s << u"\"[ \\\"x\\\"\""_s << QStringList{u"[ \"x\""_s};
    }
    void typedValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, values);
        const QString text = ScriptTextUtil::normalizeListText(typed, false);
        QCOMPARE(text, written);
        if (!typed.trimmed().startsWith(u'[')) {
            QCOMPARE(ScriptTextUtil::listFromSeparated(typed, u';', false), written);
        }
        // Read back as the parser reads it.
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(u"if header :is \"x\" "_s + text + u" { stop; }"_s, parsed);
        QVERIFY2(parsed, qPrintable(text));
        QXmlStreamReader reader(xml);
        QStringList read;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"str"_s) {
                read << reader.readElementText();
            }
        }
        QCOMPARE(read.mid(1), values);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(u"header :is \"x\" "_s + text, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    void stringListRecognition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isList");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("two") << u"[ \"a\", \"b\" ]"_s << true << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("tight") << u"[\"a\",\"b\"]"_s << true << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("escapes") << u"[ \"a\\\"b\", \"c\\\\\" ]"_s << true << QStringList{u"a\"b"_s, u"c\\"_s};
        QTest::newRow("comma inside") << u"[ \"a, b\" ]"_s << true << QStringList{u"a, b"_s};
        QTest::newRow("empty list") << u"[ ]"_s << false << QStringList();
        QTest::newRow("unclosed bracket") << u"[ \"a\""_s << false << QStringList();
        QTest::newRow("no comma") << u"[ \"a\" \"b\" ]"_s << false << QStringList();
        QTest::newRow("stray quote") << u"[ \"a\"b\" ]"_s << false << QStringList();
        QTest::newRow("text after") << u"[ \"a\" ] x"_s << false << QStringList();
        QTest::newRow("plain") << u"abc"_s << false << QStringList();
    }
    // Only a list that is valid Sieve is written as a list; everything else becomes one string.
    void stringListRecognition()
    {
        QFETCH(QString, text);
        QFETCH(bool, isList);
        QFETCH(QStringList, items);
        QStringList found;
        QCOMPARE(ScriptTextUtil::isStringList(text, &found), isList);
        QCOMPARE(found, items);
        const QString argument = ScriptTextUtil::quoteIfNotList(text);
        QCOMPARE(argument == text, isList);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(u"header :is \"x\" "_s + argument, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    // A string value shaped like a list stays one value (as a list of one) when written back.
    void fieldTextKeepsOneValue()
    {
        QCOMPARE(ScriptTextUtil::fieldTextForString(u"a\"b"_s), u"a\"b"_s);
        const QString shaped = u"[ \"x\" ]"_s;
        const QString field = ScriptTextUtil::fieldTextForString(shaped);
        QStringList items;
        QVERIFY(ScriptTextUtil::isStringList(field, &items));
        QCOMPARE(items, QStringList{shaped});
    }

    void tags()
    {
        QCOMPARE(ScriptTextUtil::negatableTag(u"contains"_s, false), u":contains"_s);
        QCOMPARE(ScriptTextUtil::negatableTag(u"contains"_s, true), u"[NOT]:contains"_s);
        QCOMPARE(ScriptTextUtil::tagText(u"copy"_s), u":copy"_s);
        QCOMPARE(ScriptTextUtil::notPrefix(true), u"not "_s);
        QCOMPARE(ScriptTextUtil::notPrefix(false), QString());
        QVERIFY(ScriptTextUtil::tagTakesArgument(u"comparator"_s));
        QVERIFY(ScriptTextUtil::tagTakesArgument(u"count"_s));
        QVERIFY(!ScriptTextUtil::tagTakesArgument(u"originalzone"_s));
        QVERIFY(!ScriptTextUtil::tagTakesArgument(u"contains"_s));
    }

    void readStrings()
    {
        ReaderOn list(u"<list><str>a</str><num>3</num><str>b</str></list>"_s);
        QCOMPARE(ScriptTextUtil::readStrList(list.reader), QStringList({u"a"_s, u"b"_s}));
        QVERIFY(list.reader.isEndElement());
        QCOMPARE(list.reader.name(), u"list"_s);
    }

    void readStrListAsText_data()
    {
        QTest::addColumn<QString>("listText");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("plain") << u"[\"a\", \"b\"]"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("quote") << u"[\"a\\\"b\"]"_s << QStringList{u"a\"b"_s};
        QTest::newRow("backslash") << u"[\"c:\\\\dir\", \"x\"]"_s << QStringList{u"c:\\dir"_s, u"x"_s};
    }
    // What the parser read comes back as a list text that reads back to the same items.
    void readStrListAsText()
    {
        QFETCH(QString, listText);
        QFETCH(QStringList, items);
        const QString xml = listXml(listText);
        QVERIFY2(!xml.isEmpty(), qPrintable(listText));
        ReaderOn on(xml);
        const QString text = ScriptTextUtil::readStrListAsText(on.reader);
        QStringList read;
        QVERIFY2(ScriptTextUtil::isStringList(text, &read), qPrintable(text));
        QCOMPARE(read, items);
    }

    void messages()
    {
        QString error = u"before\n"_s;
        ScriptTextUtil::reportItemNotFound(u":regex"_s, u"header"_s, error);
        QCOMPARE(error, u"before\nCannot find item \":regex\" in widget \"header\"\n"_s);
        QCOMPARE(ScriptTextUtil::whatsThisWithLink(u"help"_s, QString()), u"help"_s);
        QCOMPARE(ScriptTextUtil::whatsThisWithLink(u"help"_s, u"https://x/y"_s), u"<qt>help<br><a href='https://x/y'>More information</a></qt>"_s);
        QCOMPARE(ScriptTextUtil::indentUnit(), u"    "_s);
    }

    void comments_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("lines");
        QTest::newRow("blank") << u"   "_s << QString();
        QTest::newRow("one") << u"a"_s << u" #a"_s;
        QTest::newRow("two") << u"a\nb"_s << u" #a\n #b"_s;
        QTest::newRow("gap") << u"a\n\nb"_s << u" #a\n\n #b"_s;
    }
    void comments()
    {
        QFETCH(QString, comment);
        QFETCH(QString, lines);
        QCOMPARE(ScriptTextUtil::commentLines(comment), lines);
        QCOMPARE(ScriptTextUtil::appendLine(QString(), u"x"_s), u"x"_s);
        QCOMPARE(ScriptTextUtil::appendLine(u"a"_s, u"x"_s), u"a\nx"_s);
    }
};

ZSIEVE_TEST_MAIN(ScriptTextUtilTest)
#include "tst_scripttextutil.moc"
