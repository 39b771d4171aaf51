/*
 * Checks the quoting of strings and lists for Sieve scripts in both directions. The text
 * SieveString produces is compared with a literal, then placed in a header test inside a small
 * script, parsed, and read back from the XML by stringValues(). Because that test starts with the
 * header name, the values read back begin with "subject", followed by the strings under test. The
 * quoting tests also pass the bare header test to sievec.
 */
#include "parsingutil.h"
#include "sievestring.h"
#include "sievetools.h"
#include "ztestmain.h"

#include <QTest>
#include <QXmlStreamReader>

namespace
{
// The values of the str elements of a script's XML form: what the parser read back.
QStringList stringValues(const QString &xml)
{
    // Values come in document order, which the comparisons below rely on.
    QStringList values;
    QXmlStreamReader reader(xml);
    // atEnd() is also true after an XML error, so broken input ends the loop with the values
    // gathered so far.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("str")) {
            // Reads on to the matching end tag, so the next readNext() starts behind the element.
            values << reader.readElementText();
        }
    }
    return values;
}
}

class SieveStringTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << QStringLiteral("abc") << QStringLiteral("\"abc\"");
        // A null string still gives a pair of quotes. The parser's empty string compares equal to
        // it, as QString makes no difference between null and empty in ==.
        QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
        QTest::newRow("double quote") << QStringLiteral("a\"b") << QStringLiteral("\"a\\\"b\"");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("\"a\\\\b\"");
        // Both characters need their own backslash: the two characters \" become four, and six
        // with the outer quotes.
        QTest::newRow("backslash before quote") << QStringLiteral("\\\"") << QStringLiteral("\"\\\\\\\"\"");
        // Left single, the last backslash would escape the closing quote and the string would run
        // on.
        QTest::newRow("trailing backslash") << QStringLiteral("dir\\") << QStringLiteral("\"dir\\\\\"");
        // A quoted Sieve string may span lines, so the line feed needs no escape.
        QTest::newRow("line feed kept") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
    }

    // What the writer quotes, the parser reads back unchanged, and sievec accepts.
    void quotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(ZSieveCore::SieveString::quoted(text), quoted);
        // escaped() gives the same text without the outer quotes, for callers that add their own.
        QCOMPARE(u'"' + ZSieveCore::SieveString::escaped(text) + u'"', quoted);

        const QString test = QStringLiteral("header :is \"subject\" ") + quoted;
        bool parsed = false;
        // A test is no command by itself, so an if with a harmless block is put around it.
        const QString xml = ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if ") + test + QStringLiteral(" { stop; }"), parsed);
        QVERIFY(parsed);
        QCOMPARE(stringValues(xml), QStringList({QStringLiteral("subject"), text}));
        ZSIEVE_VERIFY_ELEMENT_COMPILES(test, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    void quotesLists_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<ZSieveCore::SieveString::ListSpacing>("spacing");
        QTest::addColumn<QString>("quoted");
        using ZSieveCore::SieveString::ListSpacing;
        // Tight and Padded differ in the blanks inside the brackets; the entries are separated by
        // a comma and a blank in both.
        QTest::newRow("one") << QStringList{QStringLiteral("a")} << ListSpacing::Tight << QStringLiteral("[\"a\"]");
        QTest::newRow("two") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << ListSpacing::Tight << QStringLiteral("[\"a\", \"b\"]");
        // Entries are escaped one by one before they are joined, so the quotes and commas of the
        // list itself stay bare.
        QTest::newRow("entries escaped") << QStringList{QStringLiteral("a\"b"), QStringLiteral("c\\")} << ListSpacing::Tight << QStringLiteral("[\"a\\\"b\", \"c\\\\\"]");
        QTest::newRow("padded one") << QStringList{QStringLiteral("a")} << ListSpacing::Padded << QStringLiteral("[ \"a\" ]");
        QTest::newRow("padded two") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << ListSpacing::Padded << QStringLiteral("[ \"a\", \"b\" ]");
        QTest::newRow("padded entries escaped") << QStringList{QStringLiteral("a\"b"), QStringLiteral("c\\")} << ListSpacing::Padded << QStringLiteral("[ \"a\\\"b\", \"c\\\\\" ]");
    }

    // A list the writer joins reads back entry for entry, and sievec accepts it.
    void quotesLists()
    {
        QFETCH(QStringList, list);
        QFETCH(ZSieveCore::SieveString::ListSpacing, spacing);
        QFETCH(QString, quoted);
        QCOMPARE(ZSieveCore::SieveString::quotedList(list, spacing), quoted);

        const QString test = QStringLiteral("header :is \"subject\" ") + quoted;
        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if ") + test + QStringLiteral(" { stop; }"), parsed);
        QVERIFY(parsed);
        QCOMPARE(stringValues(xml), QStringList{QStringLiteral("subject")} + list);
        ZSIEVE_VERIFY_ELEMENT_COMPILES(test, QStringList(), ZSieveTest::SieveTools::Element::Test);
    }

    // Kept backslashes are escapes the text already holds: only the quotes gain one, and the
    // parser reads the escapes as they were meant.
    void keepsBackslashes_data()
    {
        // Here escaped is what the writer gives for text, and value is what the parser makes of
        // escaped.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("value");
        // The two backslashes are one finished escape: they stay two in the script and are read as
        // one. Doubling them again would give four, read as two.
        QTest::newRow("escaped backslash") << QStringLiteral("a\\\\b") << QStringLiteral("a\\\\b") << QStringLiteral("a\\b");
        QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("a\\\"b") << QStringLiteral("a\"b");
        // The parser drops a backslash before an ordinary letter, so \x is read as x.
        QTest::newRow("escaped letter") << QStringLiteral("\\x") << QStringLiteral("\\x") << QStringLiteral("x");
    }
    void keepsBackslashes()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(QString, value);
        using ZSieveCore::SieveString::Backslashes;
        QCOMPARE(ZSieveCore::SieveString::escaped(text, Backslashes::Keep), escaped);
        // The same text twice shows that Keep reaches the second entry of a list as well as the
        // first.
        QCOMPARE(ZSieveCore::SieveString::quotedList({text, text}, ZSieveCore::SieveString::ListSpacing::Padded, Backslashes::Keep),
                 QStringLiteral("[ \"") + escaped + QStringLiteral("\", \"") + escaped + QStringLiteral("\" ]"));
        // The counterpart of Keep: backslashes are doubled and the quote is left alone, so a\b"
        // becomes a\\b".
        QCOMPARE(ZSieveCore::SieveString::doubledBackslashes(QStringLiteral("a\\b\"")), QStringLiteral("a\\\\b\""));

        bool parsed = false;
        const QString xml = ZSieveCore::ParsingUtil::parseScript(QStringLiteral("if header :is \"subject\" \"") + escaped + QStringLiteral("\" { stop; }"), parsed);
        QVERIFY(parsed);
        QCOMPARE(stringValues(xml), QStringList({QStringLiteral("subject"), value}));
    }
};

ZSIEVE_TEST_MAIN(SieveStringTest)
#include "tst_sievestring.moc"
